/*
 * Turns the plotter's settings and the recorded series into points, axis ranges, a chart model and
 * a text copy. Evaluate fills the point sets and the three ranges and writes the limits of
 * automatic axes back into the settings; FillChart and CopyText then read those points as they
 * stand, so both show the state of the last Evaluate. Inside Evaluate two bound expressions, y and
 * x, read one shared buffer that is loaded with a sample's values before they are computed.
 * Presets and font defaults change the settings alone, so new expressions give new points only
 * after another Evaluate.
 */
#include "CPlotterData.h"

#include <algorithm>
#include <climits>

#include "CFormulaParser.h"
#include "CMeasuredValueTable.h"
#include "CValueSeries.h"
#include "NumberText.h"
#include "PlotterPageRules.h"

namespace lumivo {

namespace {

// The table row a variable name stands for ("M5" row 5, "P3" row 96), or -1: the names the
// per-sample binding of the series gives, exactly.
int RowOfVariable(const std::string& name) {
    if (name.size() < 2 || (name[0] != 'M' && name[0] != 'P')) return -1;
    // The letter is dropped and the rest read as a number; spellings the parse accepts too
    // generously are caught by the comparison further down.
    const long long number = ParseIntegerC(std::string_view(name).substr(1));
    const bool measured = name[0] == 'M';
    // The upper limit depends on the letter, and checking it in the wide type keeps the later
    // casts to int from cutting a huge number down to a valid row.
    if (number < 0 || number >= (measured ? kMeasuredRowCount : kParameterRowCount)) return -1;
    // Only the canonical spelling is bound: no sign, blank or leading zero, nothing after the digits.
    if (FormatC("%c%lld", name[0], number) != name) return -1;
    // Parameter rows follow at an offset: "P3" gives kFirstParameterRow + 3, which is 96.
    return measured ? static_cast<int>(number) : kFirstParameterRow + static_cast<int>(number);
}

// One expression bound to the plotter's sample values: parsed once, evaluated per sample.
class CBoundExpression {
public:
    // Binds the rows the expression uses to values[row] and notes them in rows (no duplicates).
    void Prepare(const std::string& text, double* values, const CValueSeries* series,
                 std::vector<int>& rows) {
        // The same object serves one set after another, so the bindings of the previous expression
        // have to go first.
        m_parser.ClearVariables();
        m_parser.SetExpression(text);
        // A row whose series is too short for a sample is not bound for it, so the expression fails
        // there as an unknown name does: below this count every used row holds the sample.
        m_validBelow = INT_MAX;
        // Names that stand for no table row are passed over here and stay unbound.
        for (const std::string& name : m_parser.GetUsedVariables()) {
            const int row = RowOfVariable(name);
            if (row < 0) continue;
            // The parser gets the address of the cell, not its value, so the buffer must neither
            // be resized nor go away while the expression is in use.
            m_parser.DefineVariable(name, &values[row]);
            // The shortest series decides: with rows of 100 and 80 samples the expression counts
            // up to sample 79 and gives 0 from sample 80 on.
            m_validBelow = std::min(m_validBelow, series[row].count);
            // The y and x expressions share this list, so a row used by both is loaded once per
            // sample.
            if (std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
        }
    }
    // An expression without table rows keeps the limit INT_MAX and is therefore computed at every
    // sample, as a constant is.
    double Evaluate(int sample) { return sample < m_validBelow ? m_parser.Evaluate() : 0.0; }

private:
    CFormulaParser m_parser;
    int m_validBelow = INT_MAX;
};

// Starting from the empty range (3e100, -3e100), the first data range replaces both ends; later
// ones can only push them outwards.
void Widen(ChartRange& range, const ChartRange& data) {
    range.min = std::min(range.min, data.min);
    range.max = std::max(range.max, data.max);
}

// Needs at least one value, since both iterators are dereferenced; Evaluate ensures this by
// skipping windows of fewer than two samples.
ChartRange Extremes(const std::vector<double>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, *high};
}

// Carries one axis's settings over, turning the integer flags into booleans. The limits are handed
// on for an automatic axis too, where they are the ones Evaluate wrote back.
void SetAxis(ChartAxis& axis, const std::string& title, int automatic, double min, double max,
             int logarithmic, int grid, int minorGrid, int interlacing, const CPlotterSettings& settings) {
    axis.title = title;
    axis.showTitle = true;
    axis.automatic = automatic != 0;
    axis.fixedRange = {min, max};
    axis.logarithmic = logarithmic != 0;
    axis.majorGrid = grid != 0;
    axis.minorGrid = minorGrid != 0;
    axis.interlacing = interlacing != 0;
    axis.labelFont = {settings.fontsize_of_axis_labels, static_cast<int>(settings.fontweight_of_labels)};
    axis.titleFont = {settings.fontsize_of_axis_name, static_cast<int>(settings.fontweight_of_names)};
}

}  // namespace

// Has to run before Evaluate, which takes data_from and data_to as they are and compares sample
// numbers only with the series lengths.
void CPlotterData::OrderWindows(CPlotterSettings& settings, int n) {
    for (CPlotterDataSet& set : settings.data) OrderPlotterWindow(set, n);
}

void CPlotterData::Evaluate(CPlotterSettings& settings, const CValueSeries* series) {
    // Ranges and points start afresh, so a set that is hidden or skipped this time leaves nothing
    // of an earlier evaluation for the chart or the text copy.
    xRange = leftRange = rightRange = {kEmptyRangeMin, kEmptyRangeMax};
    for (PlotterSetPoints& points : m_sets) {
        points.shown = false;
        points.x.clear();
        points.y.clear();
    }
    // Without series the count is 0, so the loop below skips each set and the ranges stay empty.
    const int n = series != nullptr ? series[0].count : 0;

    // One cell per table row, sized once and not resized afterwards because the parsers hold
    // addresses into it.
    std::vector<double> values(kMeasuredValueRowCount, 0.0);
    CBoundExpression y;
    CBoundExpression x;
    std::vector<int> rows;
    for (int k = 0; k < kPlotterDataSetCount; ++k) {
        const CPlotterDataSet& set = settings.data[static_cast<size_t>(k)];
        // The window includes both ends: 4 to 5 holds two samples and is drawn, 4 to 4 holds one
        // and is skipped.
        if (n < 2 || set.data_to - set.data_from < 1 || !set.bShowData) continue;
        PlotterSetPoints& points = m_sets[static_cast<size_t>(k)];
        points.shown = true;
        // Cleared once per set and filled by both Prepare calls, so the sample loop loads just the
        // rows this set needs.
        rows.clear();
        y.Prepare(set.y_str_to_parse, values.data(), series, rows);
        x.Prepare(settings.str_x, values.data(), series, rows);
        const size_t count = static_cast<size_t>(set.data_to - set.data_from + 1);
        points.x.reserve(count);
        points.y.reserve(count);
        for (int i = set.data_from; i <= set.data_to; ++i) {
            // The cells must be loaded before either expression is computed. A series that has
            // ended leaves its old value in the cell, which does no harm because Evaluate then
            // answers 0 without reading it.
            for (int row : rows)
                if (i < series[row].count) values[static_cast<size_t>(row)] = series[row].data[i];
            // Evaluate answers 0 for anything that is not a finite number.
            points.y.push_back(y.Evaluate(i));
            points.x.push_back(x.Evaluate(i));
        }
        // The x expression is computed over each set's own window, so the x range spans the
        // windows of the shown sets and not the whole recording.
        Widen(xRange, Extremes(points.x));
        Widen(set.bIsLeft ? leftRange : rightRange, Extremes(points.y));
    }

    // Only automatic axes are written back; limits the user fixed stay. If no shown set belongs to
    // an automatic axis, its settings receive the empty range.
    if (settings.auto_scale_x) {
        settings.range_x_min = xRange.min;
        settings.range_x_max = xRange.max;
    }
    if (settings.auto_scale_y) {
        settings.m_range_y_min = leftRange.min;
        settings.m_range_y_max = leftRange.max;
    }
    if (settings.auto_scale_yr) {
        settings.range_yr_min = rightRange.min;
        settings.range_yr_max = rightRange.max;
    }
}

void CPlotterData::FillChart(const CPlotterSettings& settings, CChartModel& chart,
                             uint32_t chartAreaFill) const {
    chart.RemoveAllSeries();
    for (int k = 0; k < kPlotterDataSetCount; ++k) {
        const PlotterSetPoints& points = m_sets[static_cast<size_t>(k)];
        if (!points.shown) continue;
        const CPlotterDataSet& set = settings.data[static_cast<size_t>(k)];
        ChartSeries series;
        series.name = set.y_label;
        series.x = points.x;
        series.y = points.y;
        // Clamped so that the cast stays within 0 to 5: a stored 7 becomes 5, a stored -2 becomes
        // 0.
        series.curve = static_cast<ChartCurve>(std::clamp(set.LineType, 0, 5));
        series.lineWidth = PlotterLineWidthPixels(set.linewidth_y);
        series.lineColour = set.color;
        series.markerFill = set.marker_color;
        series.markerOutline = set.marker_line_color;
        series.markerSize = set.marker_size + 1;
        series.showMarkers = set.bShowMarker;
        series.onRightAxis = !set.bIsLeft;
        chart.AddSeries(std::move(series));
    }

    const CPlotterSettings& s = settings;
    // The limits come from the settings and not from the range members, so fixed and automatic
    // axes take the same path.
    SetAxis(chart.Axis(ChartAxisId::kX), s.x_axis_title, s.auto_scale_x, s.range_x_min, s.range_x_max,
            s.bShowLogX, s.bGridX, s.bminorGridX, s.bIntervalInterlacingX, s);
    SetAxis(chart.Axis(ChartAxisId::kLeftY), s.m_yl_axis_title, s.auto_scale_y, s.m_range_y_min,
            s.m_range_y_max, s.bShowLogY, s.bGridY, s.bminorGridY, s.bIntervalInterlacingY, s);
    SetAxis(chart.Axis(ChartAxisId::kRightY), s.yr_axis_title, s.auto_scale_yr, s.range_yr_min,
            s.range_yr_max, s.bShowLogYr, s.bGridYr, s.bminorGridYr, s.bIntervalInterlacingYr, s);

    chart.chartAreaFill = chartAreaFill;
    chart.plotAreaFill = s.chart_bk_clr;
    // Unlike the line type, a legend type outside 0 to 5 is not moved to the nearest end but falls
    // back to 0: a stored 7 gives 0.
    const int legend = s.LegendType >= 0 && s.LegendType <= 5 ? s.LegendType : 0;
    chart.SetLegend(static_cast<ChartLegendPlace>(legend), s.bLegendOverlay != 0);
    chart.legendFont = {s.fontsize_of_axis_labels, static_cast<int>(s.fontweight_of_labels)};
}

std::string CPlotterData::CopyText() const {
    std::string text;
    for (int k = 0; k < kPlotterDataSetCount; ++k) {
        // The heading is written for hidden sets as well, so the block number matches the set's
        // place in the settings.
        text += FormatC("\ndata %d\n", k + 1);
        const PlotterSetPoints& points = m_sets[static_cast<size_t>(k)];
        if (!points.shown) continue;
        // "%g" keeps six significant digits: 1234567 is written as 1.23457e+06.
        for (size_t i = 0; i < points.x.size(); ++i) text += FormatC("%g\t%g\n", points.x[i], points.y[i]);
    }
    return text;
}

// ---- Presets -----------------------------------------------------------------------------------

const std::vector<std::string>& PlotterPresetItems() {
    // Built at the first call and kept, so the returned reference stays valid. The position in
    // this list is the item number ApplyPlotterPreset takes.
    static const std::vector<std::string> items = {"preset variables", "simple graph",
                                                   "Rate/Power Equation Evaluation"};
    return items;
}

namespace {

// One data set of a preset; the window is named by kind and becomes sample numbers only when it is
// applied for a given sample count.
struct PresetSet {
    const char* y;
    const char* label;
    int width;
    uint32_t colour;
    bool left;
    PlotterWindow window;
};

// Sets from count on are hidden and lose their markers but keep their expression, label and style,
// so showing one again brings back what it held.
void ApplyPresetSets(CPlotterSettings& settings, const PresetSet* sets, int count, int n) {
    for (int k = 0; k < kPlotterDataSetCount; ++k) {
        CPlotterDataSet& set = settings.data[static_cast<size_t>(k)];
        set.bShowData = k < count;
        set.bShowMarker = false;
        if (k >= count) continue;
        const PresetSet& preset = sets[k];
        set.y_str_to_parse = preset.y;
        set.y_label = preset.label;
        set.linewidth_y = preset.width;
        set.LineType = 1;
        set.color = preset.colour;
        set.bIsLeft = preset.left;
        SetPlotterWindow(set, preset.window, n);
    }
}

// Red sits in the low byte: Rgb(0, 0, 196) gives 0xC40000.
constexpr uint32_t Rgb(unsigned r, unsigned g, unsigned b) { return r | g << 8 | b << 16; }

// What a preset sets beyond its data sets.
struct PresetLook {
    int autoRight;
    int majorGrids;  // of the x and the left axis; every other grid, interlacing and log scale is off
    double labelSize;
    int labelWeight;
    double nameSize;
    int nameWeight;
    const char* xTitle;
    const char* leftTitle;
    const char* rightTitle;
};

void ApplyPresetLook(CPlotterSettings& s, const PresetLook& look) {
    s.str_x = "M1";
    s.auto_scale_x = 1;
    s.auto_scale_y = 1;
    // With 0 here Evaluate leaves the right axis's limits alone, so the caller has to supply them.
    s.auto_scale_yr = look.autoRight;
    s.bGridX = s.bGridY = look.majorGrids;
    s.bGridYr = 0;
    s.bminorGridX = s.bminorGridY = s.bminorGridYr = 0;
    s.bIntervalInterlacingX = s.bIntervalInterlacingY = s.bIntervalInterlacingYr = 0;
    s.bShowLogX = s.bShowLogY = s.bShowLogYr = 0;
    s.chart_bk_clr = Rgb(255, 255, 255);
    s.fontsize_of_axis_labels = look.labelSize;
    s.fontweight_of_labels = look.labelWeight;
    s.fontsize_of_axis_name = look.nameSize;
    s.fontweight_of_names = look.nameWeight;
    s.x_axis_title = look.xTitle;
    s.m_yl_axis_title = look.leftTitle;
    s.yr_axis_title = look.rightTitle;
}

}  // namespace

// The sample count n matters only for the windows of the sets; the look of a preset does not
// depend on it.
void ApplyPlotterPreset(CPlotterSettings& settings, int item, int n) {
    if (item == 1) {
        static constexpr PresetSet kSets[] = {{"M4", "data", 2, Rgb(0, 0, 0), true, PlotterWindow::kAll}};
        ApplyPresetSets(settings, kSets, 1, n);
        ApplyPresetLook(settings, {1, 0, 24.0, 400, 24.0, 400, "x (a.u.)", "value (a.u.)", ""});
    } else if (item == 2) {
        static constexpr PresetSet kSets[] = {
            {"M29", "L+", 2, Rgb(0, 0, 196), true, PlotterWindow::kForward},
            {"M30", "L-", 2, Rgb(64, 64, 196), true, PlotterWindow::kBackward},
            {"M31", "P+", 2, Rgb(196, 0, 0), true, PlotterWindow::kForward},
            {"M32", "P-", 2, Rgb(196, 64, 0), true, PlotterWindow::kBackward},
            {"M47 * 100", "Inv", 3, Rgb(0, 0, 0), false, PlotterWindow::kForward},
        };
        ApplyPresetSets(settings, kSets, 5, n);
        ApplyPresetLook(settings, {0, 1, 36.0, 200, 32.0, 800, "Position (m)", "Power (W)", "Inversion (%)"});
        // This preset's right axis is not automatic, so it gets fixed limits in percent, matching
        // "M47 * 100", which turns 0.25 into 25.
        settings.range_yr_min = 0.0;
        settings.range_yr_max = 100.0;
    }
}

// Each field is tested by itself: a stored size of 18 with weight 0 keeps the 18 and takes just
// the weight from font.
void SetDefaultPlotterFonts(CPlotterSettings& settings, const ChartFont& font) {
    if (settings.fontsize_of_axis_labels == 0.0) settings.fontsize_of_axis_labels = font.size;
    if (settings.fontweight_of_labels == 0) settings.fontweight_of_labels = font.weight;
    if (settings.fontsize_of_axis_name == 0.0) settings.fontsize_of_axis_name = font.size;
    if (settings.fontweight_of_names == 0) settings.fontweight_of_names = font.weight;
}

}  // namespace lumivo
