#pragma once
// What the measured-graph pane shows, free of any window: one recorded measured value against
// another over the last run (the y row's samples against the x row's, 0 where the x row is
// shorter), the marks of the y row (1 drawn, 0 left out), axis titles from the rows' names and
// units, each axis exactly over its row's range, and the text copy of the pairs.

#include <cstdint>
#include <string>

#include "CChartModel.h"

namespace lumivo {

class CIntSeries;
class CValueSeries;

// Rows of the measured-value table at the pane's start: x is M1, y is M0.
inline constexpr int kGraphDefaultRowX = 1;
inline constexpr int kGraphDefaultRowY = 0;

struct MeasuredGraphLook {
    uint32_t seriesColour = 0xB06020;
    uint32_t plotAreaFill = 0xFFFFFF;
    uint32_t chartAreaFill = 0xF0F0F0;
};

// The axis title of a row: its name, and " / " with its unit when it has one.
std::string MeasuredGraphTitle(int row);

// Rebuilds chart from the recorded series (one per table row) and writes the y row's marks (one mark
// series per row). The ranges of both rows are recomputed (UpdateMinMax); a point that is not finite
// in x or y is left out. The zoom is undone; the log flags of the axes stay as they are.
void BuildMeasuredGraph(int rowX, int rowY, CValueSeries* series, CIntSeries* marks,
                        const MeasuredGraphLook& look, CChartModel& chart);

// Copies the pairs as text through the field's clipboard copy: one "x\ty\r\n" line ("%.16g") for
// each sample of the x row, y 0 beyond the y row, with the decimal point or a comma.
void CopyMeasuredGraph(int rowX, int rowY, const CValueSeries* series, bool decimalPoint);

}  // namespace lumivo
