#pragma once
// What the plotter draws, free of any window: the seven data sets evaluated sample by sample over
// the recorded series (a y expression and the shared x expression per sample), their ranges written
// back into the settings for every automatic axis, the chart model built from them, and the text
// copy of the numbers. Each expression is parsed once per set and reads the samples through bound
// variables. The presets of the plotter's list and its opening font defaults live here too.

#include <array>
#include <string>
#include <vector>

#include "CChartModel.h"
#include "CPlotterSettings.h"

namespace lumivo {

class CValueSeries;

// The points of one data set in sample order; a value that is not a finite number is stored as 0.
struct PlotterSetPoints {
    bool shown = false;
    std::vector<double> x;
    std::vector<double> y;
};

class CPlotterData {
public:
    // The ranges before any set is evaluated: minimum 3e100, maximum -3e100.
    static constexpr double kEmptyRangeMin = 3e100;
    static constexpr double kEmptyRangeMax = -3e100;

    // Puts every set's sample window in order for n samples (OrderPlotterWindow).
    static void OrderWindows(CPlotterSettings& settings, int n);

    // Evaluates the shown sets over series (one per measured-value row, 205; n is the count of the
    // first) and writes the data ranges into the settings of every automatic axis. A set is skipped
    // when n < 2, its window holds fewer than two samples or it is not shown. Expects ordered windows.
    void Evaluate(CPlotterSettings& settings, const CValueSeries* series);

    // The chart of the last evaluation: one series per shown set, the axes, fonts, grids, legend and
    // fills of the settings; the chart area takes chartAreaFill. Every earlier series is removed.
    void FillChart(const CPlotterSettings& settings, CChartModel& chart, uint32_t chartAreaFill) const;

    // The text copy: for each set k "\ndata k+1\n", then for a shown set one "x\ty\n" line per point
    // ("%g", decimal dot).
    std::string CopyText() const;

    const PlotterSetPoints& Set(int k) const { return m_sets.at(static_cast<size_t>(k)); }
    ChartRange xRange{kEmptyRangeMin, kEmptyRangeMax};
    ChartRange leftRange{kEmptyRangeMin, kEmptyRangeMax};
    ChartRange rightRange{kEmptyRangeMin, kEmptyRangeMax};

private:
    std::array<PlotterSetPoints, kPlotterDataSetCount> m_sets;
};

// The items of the presets list: "preset variables" (changes nothing), "simple graph",
// "Rate/Power Equation Evaluation".
const std::vector<std::string>& PlotterPresetItems();
// Applies preset item for n recorded samples; item 0 and unknown items change nothing.
void ApplyPlotterPreset(CPlotterSettings& settings, int item, int n);

// The plotter's opening: every font size and weight that is 0 takes the size or weight of font,
// the chart's own font of the x axis labels.
void SetDefaultPlotterFonts(CPlotterSettings& settings, const ChartFont& font);

}  // namespace lumivo
