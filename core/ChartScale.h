#pragma once
// One axis of a chart as numbers: the range it shows, linear or base-10 logarithmic, how its values
// map to pixels, and its ticks with their labels. GUI-free; the chart window paints what it gives.

#include <string>
#include <vector>

namespace lumivo {

struct ChartRange {
    double min = 0.0;
    double max = 1.0;
    bool operator==(const ChartRange&) const = default;
};

// A range every axis can map and tick. Kept as it is when it already is one; otherwise a range
// with ends that are not finite or in the wrong order gives 0..1 (logarithmic: 1..10), a range of
// (almost) no width gives ±10 % around its value (0..1 around 0), and on a logarithmic axis a
// lower end at or below 0 gives three decades below the upper end.
ChartRange DrawableRange(ChartRange range, bool logarithmic);

// The range an automatic axis shows for data extremes: drawable, with both ends moved outward to
// the next major tick (logarithmic: to whole decades when the data span at least one). A linear
// range also gives the major tick spacing it was widened to (0 otherwise), for ComputeChartTicks.
ChartRange AutomaticRange(ChartRange data, bool logarithmic, double* tickSpacing = nullptr);

// Maps the values of a drawable range linearly or logarithmically onto pixels pixelOfMin ..
// pixelOfMax (either may be the larger).
class ChartScale {
public:
    ChartScale() = default;
    ChartScale(ChartRange range, bool logarithmic, double pixelOfMin, double pixelOfMax);

    // Whether a value has a place on the axis: finite, and above 0 on a logarithmic axis.
    bool Maps(double value) const { return value - value == 0.0 && (!m_log || value > 0.0); }
    // The pixel of a value that Maps (for others the result is meaningless), kept within ±1e9.
    double ToPixel(double value) const;
    // The value at a pixel.
    double FromPixel(double pixel) const;
    // The axis variable: the value, or its base-10 logarithm.
    double Transform(double value) const;
    double Untransform(double t) const;

    const ChartRange& Range() const { return m_range; }
    bool IsLogarithmic() const { return m_log; }

private:
    ChartRange m_range;
    bool m_log = false;
    double m_t0 = 0.0;
    double m_p0 = 0.0;
    double m_pixelsPerUnit = 1.0;
};

struct ChartTick {
    double value = 0.0;
    std::string label;
};

// Major ticks (with labels) and minor tick values inside a drawable range. Linear axes take their
// spacing from the axis scaling of CDataAxis, or the given spacing when it is above 0; logarithmic
// axes tick whole decades with 2..9 times a decade as minor ticks, and fall back to linear ticks
// where the range holds fewer than two decades.
void ComputeChartTicks(ChartRange range, bool logarithmic, std::vector<ChartTick>& major,
                       std::vector<double>& minor, double spacing = 0.0);

}  // namespace lumivo
