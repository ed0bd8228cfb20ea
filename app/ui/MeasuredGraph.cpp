/*
 * Turns two rows of recorded measured values into one chart series with titled axes, or into a
 * text copy of the pairs. Both paths index the series array by table row, so it needs an entry for
 * both chosen rows. Building runs over the y row's samples and also changes its inputs: it
 * refreshes both rows' ranges and writes the marks. Copying runs over the x row's samples and
 * leaves the series as they are.
 */
#include "MeasuredGraph.h"

#include <cmath>

#include "CDataArrayComplex.h"
#include "CIntSeries.h"
#include "CMeasuredValueTable.h"
#include "CValueSeries.h"

namespace lumivo {

namespace {

bool ValidRow(int row) { return row >= 0 && row < kMeasuredValueRowCount; }

}  // namespace

std::string MeasuredGraphTitle(int row) {
    static const CMeasuredValueTable table;
    if (!ValidRow(row)) return std::string();
    const size_t r = static_cast<size_t>(row);
    return table.unit[r].empty() ? table.name[r] : table.name[r] + " / " + table.unit[r];
}

void BuildMeasuredGraph(int rowX, int rowY, CValueSeries* series, CIntSeries* marks,
                        const MeasuredGraphLook& look, CChartModel& chart) {
    chart.RemoveAllSeries();
    ChartSeries data;
    data.name = "data";
    data.lineColour = look.seriesColour;
    data.markerFill = look.seriesColour;
    data.markerOutline = look.seriesColour;
    // Here the chart gets an empty "data" series; its axes, fills and zoom and the marks keep
    // their earlier values.
    if (!ValidRow(rowX) || !ValidRow(rowY) || series == nullptr) {
        chart.AddSeries(std::move(data));
        return;
    }
    CValueSeries& xs = series[rowX];
    CValueSeries& ys = series[rowY];
    for (int i = 0; i < ys.count; ++i) {
        const double y = ys.data[i];
        // With 3 x samples and 5 y samples, points 3 and 4 are drawn at x = 0.
        const double x = i < xs.count ? xs.data[i] : 0.0;
        const bool drawn = std::isfinite(x) && std::isfinite(y);
        if (drawn) {
            data.x.push_back(x);
            data.y.push_back(y);
        }
        // The mark row may be shorter than the y row; marks past the last y sample keep their old
        // values.
        if (marks != nullptr && i < marks[rowY].count) marks[rowY].data[i] = drawn ? 1 : 0;
    }
    chart.AddSeries(std::move(data));

    ChartAxis& xAxis = chart.Axis(ChartAxisId::kX);
    ChartAxis& yAxis = chart.Axis(ChartAxisId::kLeftY);
    xAxis.title = MeasuredGraphTitle(rowX);
    yAxis.title = MeasuredGraphTitle(rowY);
    // Each axis shows exactly its row's range; the chart widens a range of no width when it draws.
    xs.UpdateMinMax();
    ys.UpdateMinMax();
    xAxis.automatic = false;
    xAxis.fixedRange = {xs.min, xs.max};
    yAxis.automatic = false;
    yAxis.fixedRange = {ys.min, ys.max};
    chart.ZoomOut();
    chart.plotAreaFill = look.plotAreaFill;
    chart.chartAreaFill = look.chartAreaFill;
}

void CopyMeasuredGraph(int rowX, int rowY, const CValueSeries* series, bool decimalPoint) {
    if (!ValidRow(rowX) || !ValidRow(rowY) || series == nullptr) return;
    const CValueSeries& xs = series[rowX];
    const CValueSeries& ys = series[rowY];
    CDataArrayComplex pairs(xs.count);
    for (int i = 0; i < xs.count; ++i) {
        pairs.SetReal(i, xs.data[i]);
        pairs.SetImag(i, i < ys.count ? ys.data[i] : 0.0);
    }
    pairs.CopyToClipboard(4, false, false, 0, 0, true, true, decimalPoint, true, true, "?", false);
}

}  // namespace lumivo
