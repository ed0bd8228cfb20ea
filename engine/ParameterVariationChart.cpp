/*
 * Turns the results of a parameter variation into a line chart, a colour map and tab-separated
 * text. BuildResultChart reads the settings' parsers, fills the chart model with curves and, for a
 * variation with several rows, collects the done points as cells of the surface. The surface then
 * works in two steps: FrameModel sets axes that hold every cell, and CellRects uses the frame laid
 * out from them to place the cells in pixels. Numbers taken from the parsers pass through Finite,
 * so a NaN or infinity is shown as 0.
 */
#include "ParameterVariationChart.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CParameterVariationSettings.h"
#include "CommonUtilities.h"
#include "NumberText.h"

namespace lumivo {

namespace {

constexpr uint32_t kBlack = 0x000000;

double Finite(double value) { return std::isfinite(value) ? value : 0.0; }

std::string AxisTitle(const CDataAxisTimeFrequency& axis) { return axis.title + " (" + axis.unit_str + ")"; }

// The extent of the points' x-display values; false when no point has a parser.
struct Extent {
    double min = 0.0;
    double max = 0.0;
    bool any = false;
    // The first value sets both ends, so the initial zeros never count as part of the extent.
    void Widen(double value) {
        if (!any) {
            min = max = value;
            any = true;
        } else {
            min = std::min(min, value);
            max = std::max(max, value);
        }
    }
};

// Cell edges along one axis: halfway between neighbouring centres, the outer ones as far again.
// A single centre fills lo .. hi.
std::vector<double> Edges(const std::vector<double>& centres, double lo, double hi) {
    // Needs at least one centre. Centres 10, 20 and 40 give the edges 5, 15, 30 and 50. Falling
    // centres work as well, which the rows need because their pixels run upwards.
    std::vector<double> edges(centres.size() + 1);
    if (centres.size() == 1) {
        edges[0] = lo;
        edges[1] = hi;
        return edges;
    }
    for (size_t k = 1; k < centres.size(); ++k) edges[k] = 0.5 * (centres[k - 1] + centres[k]);
    edges.front() = centres.front() - (edges[1] - centres.front());
    edges.back() = centres.back() + (centres.back() - edges[centres.size() - 1]);
    return edges;
}

// The range that holds every cell whole: the centres' extent and half a step beyond each end (on a
// logarithmic axis in decades, when every centre is positive).
ChartRange CellExtent(std::vector<double> centres, bool logarithmic) {
    // Takes its own copy because it sorts. Centres 1, 2 and 4 give 0.5 to 5; on a logarithmic axis
    // 1, 10 and 100 become 0, 1 and 2 decades, so the range runs from 10^-0.5 to 10^2.5.
    if (centres.empty()) return ChartRange{};
    std::sort(centres.begin(), centres.end());
    // Each column or row usually supplies its centre once per cell. Left in, the repeats would
    // make the outer steps 0 and cut the outer cells in half.
    centres.erase(std::unique(centres.begin(), centres.end()), centres.end());
    // After sorting, the first centre is the smallest, so testing it is enough to know that every
    // logarithm exists.
    const bool log = logarithmic && centres.front() > 0.0;
    if (log)
        for (double& c : centres) c = std::log10(c);
    ChartRange range{centres.front(), centres.back()};
    if (centres.size() >= 2) {
        range.min -= 0.5 * (centres[1] - centres[0]);
        range.max += 0.5 * (centres.back() - centres[centres.size() - 2]);
    }
    if (log) range = {std::pow(10.0, range.min), std::pow(10.0, range.max)};
    return range;
}

}  // namespace

// Divides the range from minValue to maxValue into equal bands. The maximum itself would fall one
// past the last band and is clamped into it. A map with a single value has no span and uses level
// 0, as does a value that is not finite.
int ParameterVariationSurface::Level(double value) const {
    const double span = maxValue - minValue;
    if (!(span > 0.0) || !std::isfinite(value)) return 0;
    const int level = static_cast<int>(std::floor((value - minValue) / span * kSurfaceLevelCount));
    return std::clamp(level, 0, kSurfaceLevelCount - 1);
}

uint32_t ParameterVariationSurface::LevelColour(int level) {
    // Takes the colour at the middle of the band, so neither end of the colour scale is reached
    // exactly.
    return JetColor((level + 0.5) / kSurfaceLevelCount);
}

// Prepares a model that draws the frame alone. The cells are not series, so the model cannot find
// their range by itself.
void ParameterVariationSurface::FrameModel(CChartModel& model) const {
    model.RemoveAllSeries();
    model.Axis(ChartAxisId::kX) = xAxis;
    model.Axis(ChartAxisId::kLeftY) = zAxis;
    model.SetLegend(ChartLegendPlace::kNone, false);
    std::vector<double> xs;
    std::vector<double> zs;
    for (const SurfaceCell& cell : cells) {
        xs.push_back(cell.x);
        zs.push_back(cell.z);
    }
    // There are no series to scale the axes: both are fixed to the cells, the outer ones whole.
    ChartAxis& xa = model.Axis(ChartAxisId::kX);
    ChartAxis& za = model.Axis(ChartAxisId::kLeftY);
    xa.automatic = za.automatic = false;
    xa.fixedRange = CellExtent(xs, xa.logarithmic);
    za.fixedRange = CellExtent(zs, za.logarithmic);
}

// Returns one rectangle per cell in the order of cells, so the caller can match them by index.
// Each cell's ix and iy must lie below columns and rows, since they index the pixel lists
// unchecked.
std::vector<DeviceRect> ParameterVariationSurface::CellRects(const ChartFrame& frame) const {
    std::vector<DeviceRect> rects(cells.size());
    if (cells.empty() || columns < 1 || rows < 1) return rects;
    const ChartScale& xs = frame.Axis(ChartAxisId::kX).scale;
    const ChartScale& zs = frame.Axis(ChartAxisId::kLeftY).scale;
    // Pixel centres per column (from the first cell of that column) and per row.
    std::vector<double> columnPixel(static_cast<size_t>(columns), NAN);
    // NaN marks a column or row whose pixel position is still unknown.
    std::vector<double> rowPixel(static_cast<size_t>(rows), NAN);
    // The first cell whose value the scale can map fixes the position of its whole column or row;
    // later cells do not move it. This keeps the map a regular grid even if the display value
    // varies within a column.
    for (const SurfaceCell& cell : cells) {
        if (std::isnan(columnPixel[cell.ix]) && xs.Maps(cell.x)) columnPixel[cell.ix] = xs.ToPixel(cell.x);
        if (std::isnan(rowPixel[cell.iy]) && zs.Maps(cell.z)) rowPixel[cell.iy] = zs.ToPixel(cell.z);
    }
    const auto fill = [](std::vector<double>& pixels, double lo, double hi) {
        // Columns or rows without a done point get places spread evenly where none are known.
        const size_t n = pixels.size();
        // With five columns on a plot from 100 to 500, an unknown column 1 is put at 200. The case
        // n == 1 avoids dividing by 0.
        for (size_t k = 0; k < n; ++k)
            if (std::isnan(pixels[k])) pixels[k] = n == 1 ? 0.5 * (lo + hi) : lo + (hi - lo) * k / (n - 1);
    };
    fill(columnPixel, frame.plot.left, frame.plot.right);
    // Passing the bottom first spreads unknown rows upwards, with row 0 lowest.
    fill(rowPixel, frame.plot.bottom, frame.plot.top);
    const std::vector<double> xEdges = Edges(columnPixel, frame.plot.left, frame.plot.right);
    const std::vector<double> zEdges = Edges(rowPixel, frame.plot.bottom, frame.plot.top);
    for (size_t k = 0; k < cells.size(); ++k) {
        const SurfaceCell& cell = cells[k];
        DeviceRect r;
        // Neighbouring cells round the same edge value, so they meet without a gap or an overlap.
        r.left = static_cast<int>(std::lround(xEdges[cell.ix]));
        r.right = static_cast<int>(std::lround(xEdges[cell.ix + 1]));
        r.top = static_cast<int>(std::lround(zEdges[cell.iy]));
        r.bottom = static_cast<int>(std::lround(zEdges[cell.iy + 1]));
        // Rows normally run upwards while pixels count downwards, so top and bottom can arrive
        // swapped.
        r.Normalize();
        // Inside the plot area only.
        r.left = std::clamp(r.left, frame.plot.left, frame.plot.right);
        r.right = std::clamp(r.right, frame.plot.left, frame.plot.right);
        r.top = std::clamp(r.top, frame.plot.top, frame.plot.bottom);
        r.bottom = std::clamp(r.bottom, frame.plot.top, frame.plot.bottom);
        rects[k] = r;
    }
    return rects;
}

std::string ResultChartXTitle(const CParameterVariationSettings& s) {
    return s.auto_x != 0 ? AxisTitle(s.Axis1) : s.XAxisTitle;
}

std::string ResultChartValueTitle(const CParameterVariationSettings& s) {
    return s.auto_y != 0 ? std::string("result") : s.YAxisTitle;
}

// Runs of separators count as one, so "1, 2 3" gives 1, 2 and 3. Text that is empty or holds
// separators alone gives an empty list.
std::vector<double> ParseAdditionalValues(const std::string& text) {
    std::vector<double> values;
    size_t position = 0;
    const char* separators = " ,\t\n";
    while (position < text.size()) {
        position = text.find_first_not_of(separators, position);
        if (position == std::string::npos) break;
        size_t end = text.find_first_of(separators, position);
        if (end == std::string::npos) end = text.size();
        values.push_back(Finite(ParseDoubleC(std::string_view(text).substr(position, end - position))));
        position = end;
    }
    return values;
}

// Rebuilds both outputs from scratch; the returned controls are taken from the settings. The
// surface copies the horizontal axis and the value title, so the line chart's axes must be set up
// first.
ParameterVariationControls BuildResultChart(CParameterVariationSettings& s, CChartModel& model,
                                            ParameterVariationSurface& surface) {
    const std::vector<double> extra = ParseAdditionalValues(s.strAdditionalValues);
    ParameterVariationControls controls;
    controls.multiElement = s.bMultiElementVariation;
    controls.baseFile = s.bUseBaseFile != 0;

    const int nx = std::max(s.GetResultColumns(), 0);
    const int ny = s.GetResultRows();
    int t = ny;
    // A one-dimensional variation may report no rows, yet its points are in row 0. A
    // two-dimensional one without rows keeps t at 0 or below, and nothing is drawn.
    if (s.b2DVariation == 0 && t <= 0) t = 1;

    model.RemoveAllSeries();
    // The outer range of an earlier chart would otherwise remain when this one has no points to
    // set a new one.
    model.ClearOuterRange(ChartAxisId::kX);
    surface = ParameterVariationSurface();

    ChartAxis& value = model.Axis(ChartAxisId::kLeftY);
    value.title = ResultChartValueTitle(s);
    value.showTitle = true;
    value.logarithmic = s.bShowLogY != 0;
    value.automatic = true;
    ChartAxis& horizontal = model.Axis(ChartAxisId::kX);
    horizontal.title = ResultChartXTitle(s);
    horizontal.showTitle = true;
    horizontal.logarithmic = s.bShowLogX != 0;
    horizontal.automatic = true;
    model.SetLegend(ChartLegendPlace::kNone, false);

    const auto xDisplay = [&s](int ix, int iy) { return Finite(s.DisplayXParsers.Evaluate(ix, iy)); };
    const auto yDisplay = [&s](int ix, int iy) { return Finite(s.DisplayYParsers.Evaluate(ix, iy)); };

    // A single row is drawn as curves even when series are switched off.
    if (s.bSeries != 0 || t == 1) {
        // The extent starts at the first point that exists, so a chart without results sets no range.
        Extent extent;
        // Points count here whether done or not, so the range from the variation itself does not
        // grow as results come in.
        for (int ix = 0; ix < nx; ++ix)
            for (int iy = 0; iy < t; ++iy)
                if (s.DisplayXParsers.Get(ix, iy) != nullptr) extent.Widen(xDisplay(ix, iy));
        if (s.bLegend != 0 && t > 1) model.SetLegend(ChartLegendPlace::kRight, false);

        // The number of results at the first point decides how many curves each row gets; without
        // any, no series are added.
        const size_t m = nx >= 1 && t >= 1 ? s.EvaluateResultList(0, 0).size() : 0;
        if (m >= 1) {
            // The lists of the done points, once each.
            std::vector<std::vector<double>> lists(static_cast<size_t>(nx) * t);
            for (int ix = 0; ix < nx; ++ix)
                for (int r = 0; r < t; ++r)
                    if (s.IsPointDone(ix, r))
                        lists[static_cast<size_t>(ix) * t + r] = s.EvaluateResultList(ix, r);
            // Keeps the setting within the range 0 to 5 before it is cast to a curve type.
            const int curve = std::clamp(s.LineType, 0, 5);
            // Two result expressions and three rows give six series, ordered by expression and
            // then by row. Curves of the same row share their name and colour.
            for (size_t k = 0; k < m; ++k) {
                for (int r = 0; r < t; ++r) {
                    ChartSeries series;
                    series.name = FormatC("%g ", yDisplay(0, r)) + s.Axis2.unit_str;
                    series.showMarkers = s.bShowMarker != 0;
                    series.curve = static_cast<ChartCurve>(curve);
                    series.lineWidth = 1.0;
                    // Three rows take the colours at 0, 0.5 and 1. A single row is black, which
                    // also avoids dividing by 0.
                    series.lineColour = t < 2 ? kBlack : JetColor(static_cast<double>(r) / (t - 1));
                    series.markerFill = kChartWhite;
                    series.markerOutline = kBlack;
                    for (int ix = 0; ix < nx; ++ix) {
                        const std::vector<double>& list = lists[static_cast<size_t>(ix) * t + r];
                        // Points not yet done are left out, as are those with fewer results than
                        // the first point, so a curve joins the neighbours that remain.
                        if (!s.IsPointDone(ix, r) || list.size() <= k) continue;
                        series.x.push_back(xDisplay(ix, r));
                        series.y.push_back(Finite(list[k]));
                    }
                    model.AddSeries(std::move(series));
                }
            }
            // The additional values are x and y pairs: "1 5 2 7" marks (1, 5) and (2, 7). An odd
            // count draws none of them.
            if (extra.size() >= 2 && extra.size() % 2 == 0) {
                ChartSeries values;
                values.name = "values";
                values.showMarkers = true;
                values.curve = ChartCurve::kNoLine;
                values.markerFill = kChartWhite;
                values.markerOutline = kBlack;
                for (size_t k = 0; k + 1 < extra.size(); k += 2) {
                    values.x.push_back(extra[k]);
                    values.y.push_back(extra[k + 1]);
                    // The horizontal range is fixed below, so it must grow to include these
                    // points.
                    extent.Widen(extra[k]);
                }
                model.AddSeries(std::move(values));
            }
        }
        if (extent.any) {
            horizontal.automatic = false;
            horizontal.fixedRange = {extent.min, extent.max};
            model.SetOuterRange(ChartAxisId::kX, {extent.min, extent.max});
            // The zoom limit grows with the width of the range: a width of 5 allows 500. It stays
            // between 1 and 100000.
            model.SetMaxZoomFactor(std::clamp((extent.max - extent.min) * 100.0, 1.0, 100000.0));
        }
    }

    // The map needs more than one row and can be built alongside the curves.
    if (s.bSurface != 0 && t > 1) {
        surface.shown = true;
        surface.columns = nx;
        surface.rows = t;
        surface.xAxis = horizontal;
        // The copied axis may carry the fixed range of the curves, which ends at the outer
        // centres; FrameModel replaces it with one that holds whole cells.
        surface.xAxis.automatic = true;
        surface.zAxis = ChartAxis();
        surface.zAxis.title = s.auto_x != 0 ? AxisTitle(s.Axis2) : s.YAxisTitle;
        surface.zAxis.logarithmic = s.bShowLogY != 0;
        surface.valueTitle = value.title;
        surface.legend = s.bLegend != 0;
        bool first = true;
        for (int iy = 0; iy < t; ++iy) {
            for (int ix = 0; ix < nx; ++ix) {
                // Points not done get no cell, so cells may be fewer than columns times rows; ix
                // and iy keep each one's place.
                if (!s.IsPointDone(ix, iy)) continue;
                const std::vector<double> list = s.EvaluateResultList(ix, iy);
                // A map has one colour per point: the first result expression gives it.
                if (list.empty()) continue;
                SurfaceCell cell{ix, iy, xDisplay(ix, iy), yDisplay(ix, iy), Finite(list.front())};
                // The first cell starts both limits, so the default values do not stretch the
                // colour range.
                if (first) {
                    surface.minValue = surface.maxValue = cell.value;
                    first = false;
                }
                surface.minValue = std::min(surface.minValue, cell.value);
                surface.maxValue = std::max(surface.maxValue, cell.value);
                surface.cells.push_back(cell);
            }
        }
    }
    return controls;
}

// Several rows become a table with x across and y down; otherwise each done point gets a line with
// its x and result. Both forms use tabs between the columns.
std::string BuildResultText(CParameterVariationSettings& s) {
    const int nx = std::max(s.GetResultColumns(), 0);
    const int ny = s.GetResultRows();
    std::string text;
    if (ny > 1) {
        text = "x/y\t";
        // Column headings come from row 0 and row headings from column 0, even where the display
        // values differ between rows or columns.
        for (int ix = 0; ix < nx; ++ix) text += FormatC("%g\t", Finite(s.DisplayXParsers.Evaluate(ix, 0)));
        text += "\n";
        for (int iy = 0; iy < ny; ++iy) {
            text += FormatC("%g", Finite(s.DisplayYParsers.Evaluate(0, iy)));
            // A point not yet done becomes "-", which keeps the later columns under their
            // headings.
            for (int ix = 0; ix < nx; ++ix)
                text +=
                    s.IsPointDone(ix, iy) ? FormatC("\t%g", Finite(s.ResultParsers.Evaluate(ix, iy))) : "\t-";
            text += "\n";
        }
        return text;
    }
    // No placeholder is needed here, because each line carries its own x value.
    for (int ix = 0; ix < nx; ++ix) {
        if (!s.IsPointDone(ix, 0)) continue;
        text += FormatC("%g\t%g\n", Finite(s.DisplayXParsers.Evaluate(ix, 0)),
                        Finite(s.ResultParsers.Evaluate(ix, 0)));
    }
    return text;
}

}  // namespace lumivo
