#pragma once
// Reading a chart model in tests: its series by name.

#include <string>

#include "CChartModel.h"

namespace lumivo::test {

// The series of that name; null when the chart has none.
inline const ChartSeries* FindSeries(const CChartModel& chart, const std::string& name) {
    for (int k = 0; k < chart.GetSeriesCount(); ++k)
        if (chart.GetSeries(k).name == name) return &chart.GetSeries(k);
    return nullptr;
}

}  // namespace lumivo::test
