/*
 * Supplies the plotter's property pages with list texts, colours and decisions as plain functions
 * over the settings structs. The fixed lists and the palette are built on their first call and
 * handed out by reference afterwards, while the measured-value list is built anew for each call.
 * The other functions read, or correct in place, the data set or settings they are given and keep
 * no state between calls.
 */
#include "PlotterPageRules.h"

#include <algorithm>
#include <utility>

#include "CMeasuredValueTable.h"
#include "NumberText.h"
#include "ShadePalette.h"

namespace lumivo {

namespace {

// Red, green, blue, teal, purple, gold, orange, brown, lime, rose, violet, azure, salmon, sea green
// and grey: no two of their shades are the same colour.
constexpr uint32_t kBaseColours[15] = {
    0x0000FF, 0x00A000, 0xFF0000, 0xC8C800, 0xC800C8, 0x00C8E6, 0x0080FF, 0x285A96,
    0x28C878, 0x8000FF, 0xFF0080, 0xFF7828, 0x6464FF, 0x78AA00, 0x808080,
};

}  // namespace

const std::vector<std::string>& PlotterLineWidthItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> texts;
        // Counting from 1 puts "0.5 px" at index 0 and "5.0 px" at index 9. PlotterLineWidthPixels
        // repeats this step, so change both together.
        for (int i = 1; i <= 10; ++i) texts.push_back(FormatC("%.1f px", 0.5 * i));
        return texts;
    }();
    return items;
}

const std::vector<std::string>& PlotterMarkerSizeItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> texts;
        for (int i = 1; i <= 10; ++i) texts.push_back(FormatC("%dpx", i));
        return texts;
    }();
    return items;
}

const std::vector<std::string>& PlotterLineStyleItems() {
    static const std::vector<std::string> items = {"No Line", "Line", "Spline", "Spline Hermite", "Step",
                                                   "Reversed Step"};
    return items;
}

// Clamping keeps a stored index outside the list drawable: 3 gives 0.5 * 4 = 2.0, -3 gives 0.5 and
// 42 gives 5.0.
double PlotterLineWidthPixels(int index) { return 0.5 * (std::clamp(index, 0, 9) + 1); }

std::vector<std::string> MeasuredValueReferenceItems() {
    const CMeasuredValueTable table;
    std::vector<std::string> items;
    items.reserve(table.id.size());
    // The row count comes from id alone, so name needs at least as many entries.
    for (size_t row = 0; row < table.id.size(); ++row) items.push_back(table.id[row] + " - " + table.name[row]);
    return items;
}

const std::vector<uint32_t>& PlotterLinePalette() {
    static const std::vector<uint32_t> palette = [] {
        std::vector<uint32_t> colours;
        // Shades run inside bases, so entry 8 * b + k is shade k of base b, 120 entries in all.
        for (uint32_t base : kBaseColours)
            for (int k = 0; k < kPlotterPaletteColumns; ++k) colours.push_back(ShadeOf(base, k));
        return colours;
    }();
    return palette;
}

void SetPlotterWindow(CPlotterDataSet& set, PlotterWindow window, int n) {
    // With n = 1025, m is 512: forward covers 0 .. 511, backward 512 .. 1023, and sample 1024
    // belongs to neither. With n below 3, m is 0 and both end at -1.
    const int m = (n - 1) / 2;
    switch (window) {
        case PlotterWindow::kAll:
            set.data_from = 0;
            set.data_to = n - 1;
            break;
        case PlotterWindow::kForward:
            set.data_from = 0;
            set.data_to = m - 1;
            break;
        case PlotterWindow::kBackward:
            set.data_from = m;
            set.data_to = 2 * m - 1;
            break;
    }
}

void OrderPlotterWindow(CPlotterDataSet& set, int n) {
    // Swapping before clamping keeps the overlap with the data: 900 .. -5 with n = 100 becomes -5
    // .. 900, then 0 .. 99.
    if (set.data_from > set.data_to) std::swap(set.data_from, set.data_to);
    auto keep = [n](int& bound) {
        if (bound < 0) bound = 0;
        if (bound > n - 1) bound = n - 1;
    };
    keep(set.data_from);
    keep(set.data_to);
    if (set.data_from > set.data_to) std::swap(set.data_from, set.data_to);
}

bool IsPlotterDataControlShown(int controlId, const CPlotterDataSet& set) {
    if (controlId == kIdPlotterShowData) return true;
    if (controlId == kIdPlotterShowDataText) return !set.bShowData;
    return set.bShowData;
}

void CorrectPlotterFonts(CPlotterSettings& settings) {
    for (int32_t* weight : {&settings.fontweight_of_labels, &settings.fontweight_of_names})
        if (*weight < 100 || *weight > 800) *weight = 400;
    // The negated comparison also catches NaN, which a plain "less than 4.0" would let through.
    for (double* size : {&settings.fontsize_of_axis_labels, &settings.fontsize_of_axis_name})
        if (!(*size >= 4.0)) *size = 4.0;
}

int PlotterLegendBoxChecked(const CPlotterSettings& settings) {
    // The type indexes a table of six, so it is checked first; 7 or -1 falls back to entry 0.
    const int type = settings.LegendType >= 0 && settings.LegendType <= 5 ? settings.LegendType : 0;
    return kPlotterLegendBoxIds[type];
}

int PlotterLegendValueOf(int controlId) {
    for (int value = 0; value < 6; ++value)
        if (kPlotterLegendBoxIds[value] == controlId) return value;
    return -1;
}

}  // namespace lumivo
