/*
 * Turns the result matrices of a gain element into arrays over position, a heat load, gain figures
 * and a chart. Compute copies the inversion, gives the other arrays its size and axes, fills them
 * from the matrices, derives the heat from neighbouring positions and takes the figures last, when
 * the statistics are up to date. BuildChart works from these stored arrays alone, so it needs a
 * successful Compute before it shows any series.
 */
#include "CRateEquationResults.h"

#include <algorithm>
#include <cmath>

#include "CChartModel.h"
#include "CMapBuffer.h"
#include "CNLSEParameter.h"
#include "CommonUtilities.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

// A matrix takes part only with one row (x) per position; otherwise it reads as zeros.
bool HasRowPerPosition(const CMapBuffer& m, int n) { return !m.IsEmpty() && m.m_width == n; }

// Sets the array to zeros on the inversion's axes. The fill functions may return without writing,
// and these zeros are then the result.
void SizeLike(CDataArrayComplex& array, const CDataArrayComplex& inversion) {
    array.SetSize(inversion.GetSize());
    array.sample_axis = inversion.sample_axis;
    array.value_axis = inversion.value_axis;
    array.Clear();
}

// Adds up the columns of the matrix at each position, so the signal is the total over them.
void FillSignal(CDataArrayComplex& signal, const CMapBuffer& m, int n) {
    if (!HasRowPerPosition(m, n)) return;
    for (int i = 0; i < n; ++i) {
        double sum = 0.0;
        for (int k = 0; k < m.m_height; ++k) sum += m.At(i, k);
        signal.SetReal(i, sum);
    }
}

void FillPumps(std::array<CDataArrayComplex, CRateEquationResults::kPumpCount>& pumps, const CMapBuffer& m,
               int n) {
    if (!HasRowPerPosition(m, n)) return;
    // Bounds the columns on both sides: a matrix with three gives pumps 1 to 3 and leaves 4 and 5
    // at zero, one with eight gives its first five.
    const int count = std::min(CRateEquationResults::kPumpCount, m.m_height);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < count; ++k) pumps[static_cast<size_t>(k)].SetReal(i, m.At(i, k));
}

// 10·log10(to/from) per metre, cut to 3 significant digits; 0 when the ratio cannot be formed.
double GainPerMetre(double from, double to, double length) {
    // Written as "not greater than" so that NaN is turned away together with zero and negative
    // powers.
    if (!(from > 0.0) || !(to > 0.0) || length == 0.0 || !std::isfinite(length)) return 0.0;
    // From 1 W to 2 W over 2 m this is 3.0103 / 2 = 1.505, cut to 1.50.
    double gain = 10.0 * std::log10(to / from) / length;
    TruncateToSignificantDigits(gain, 3);
    return gain;
}

// Reads the array's stored extremes, so UpdateStatistics must have run on it. The digits are cut
// on copies and the array keeps its full values.
RateEquationFigures Figures(const CDataArrayComplex& array, double gain) {
    RateEquationFigures figures;
    figures.gain = gain;
    figures.min = array.min_real;
    figures.max = array.max_real;
    TruncateToSignificantDigits(figures.min, 3);
    TruncateToSignificantDigits(figures.max, 3);
    return figures;
}

}  // namespace

bool CRateEquationResults::Compute(CNLSEParameter* source) {
    // Lowered before the checks: after a failed call the old arrays are still there, but
    // HasResults and BuildChart treat them as no results.
    m_hasResults = false;
    if (source == nullptr) return false;
    const CDataArrayComplex& inversion = source->inversion;
    const int n = inversion.GetSize();
    // Only the backward-pump matrix is required; the other three may lack a row per position and
    // then count as zeros.
    if (n <= 0 || !HasRowPerPosition(source->pump_power_backward, n)) return false;

    m_inversion = inversion;
    // All sizing comes before the filling, since it clears what an array held from an earlier
    // call.
    for (CDataArrayComplex& pump : m_forwardPumps) SizeLike(pump, inversion);
    for (CDataArrayComplex& pump : m_backwardPumps) SizeLike(pump, inversion);
    SizeLike(m_forwardSignal, inversion);
    SizeLike(m_backwardSignal, inversion);
    SizeLike(m_heat, inversion);

    CDataAxisTimeFrequency axis = inversion.sample_axis;
    m_positions.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // An axis of one sample has no step and answers NaN: such a position counts by its number.
        const double x = axis.GetValue(i);
        m_positions[static_cast<size_t>(i)] = std::isfinite(x) ? x : i;
    }
    // The first step stands for the whole axis, so the heat load is right only for evenly spaced
    // positions.
    double dz = n >= 2 ? m_positions[1] - m_positions[0] : 1.0;
    // The negated test catches zero, negative and NaN steps alike and keeps the division below
    // defined.
    if (!(dz > 0.0)) dz = 1.0;

    FillSignal(m_forwardSignal, source->re_result_first, n);
    FillSignal(m_backwardSignal, source->re_result_second, n);
    FillPumps(m_forwardPumps, source->pump_power_forward, n);
    FillPumps(m_backwardPumps, source->pump_power_backward, n);

    // The power the pumps give up between two positions less the power the signals gain, per metre.
    for (int i = 1; i < n; ++i) {
        // Forward pumps lose power towards higher positions, backward pumps towards lower ones,
        // hence the opposite signs of the two differences.
        double pump = 0.0;
        for (int k = 0; k < kPumpCount; ++k) {
            const CDataArrayComplex& forward = m_forwardPumps[static_cast<size_t>(k)];
            const CDataArrayComplex& backward = m_backwardPumps[static_cast<size_t>(k)];
            pump +=
                forward.GetReal(i - 1) - forward.GetReal(i) + backward.GetReal(i) - backward.GetReal(i - 1);
        }
        const double signal = (m_forwardSignal.GetReal(i) - m_forwardSignal.GetReal(i - 1)) +
                              (m_backwardSignal.GetReal(i - 1) - m_backwardSignal.GetReal(i));
        // Example: a forward pump falling from 10 to 9 W and a backward pump rising from 4 to 4.5
        // W give up 1.5 W. Signals S+ from 1 to 1.8 W and S- from 0.5 to 0.3 W gain 1.0 W. With dz
        // = 0.1 m the heat load is 0.5 / 0.1 = 5 W/m.
        m_heat.SetReal(i, (pump - signal) / dz);
    }

    // Must follow the filling and the heat loop and come before the figures, which take their
    // minimum and maximum from these statistics.
    for (CDataArrayComplex* array : {&m_forwardSignal, &m_backwardSignal, &m_heat, &m_inversion})
        array->UpdateStatistics();
    for (CDataArrayComplex& pump : m_forwardPumps) pump.UpdateStatistics();
    for (CDataArrayComplex& pump : m_backwardPumps) pump.UpdateStatistics();

    const double length = source->GetValue(kRowFiberLength);
    const CDataArrayComplex& p1 = m_forwardPumps[0];
    const CDataArrayComplex& m1 = m_backwardPumps[0];
    m_forwardPumpFigures = Figures(p1, GainPerMetre(p1.GetReal(0), p1.GetReal(n - 1), length));
    // Backward light enters at the last position and leaves at the first, so the ends are swapped;
    // a positive gain means growth along the light's own direction in all four figures.
    m_backwardPumpFigures = Figures(m1, GainPerMetre(m1.GetReal(n - 1), m1.GetReal(0), length));
    m_forwardSignalFigures = Figures(
        m_forwardSignal, GainPerMetre(m_forwardSignal.GetReal(0), m_forwardSignal.GetReal(n - 1), length));
    m_backwardSignalFigures = Figures(
        m_backwardSignal, GainPerMetre(m_backwardSignal.GetReal(n - 1), m_backwardSignal.GetReal(0), length));
    // Raised last, when arrays, positions and figures belong together.
    m_hasResults = true;
    return true;
}

void CRateEquationResults::BuildChart(const RateEquationChartOptions& options, CChartModel& chart) const {
    chart.RemoveAllSeries();
    if (m_hasResults) {
        const int n = GetPositionCount();
        // Leaves out the positions before first in x and y alike, so both stay the same length; y
        // is therefore indexed by i - first.
        const auto add = [&](const char* name, const CDataArrayComplex& array, std::uint32_t colour,
                             bool secondAxis, double scale, int first) {
            ChartSeries series;
            series.name = name;
            series.lineColour = colour;
            series.markerFill = colour;
            series.onRightAxis = secondAxis;
            series.x.assign(m_positions.begin() + first, m_positions.end());
            series.y.resize(static_cast<size_t>(n - first));
            for (int i = first; i < n; ++i)
                series.y[static_cast<size_t>(i - first)] = scale * array.GetReal(i);
            chart.AddSeries(std::move(series));
        };
        if (options.forwardSignal) add("S+", m_forwardSignal, options.forwardSignalColour, false, 1.0, 0);
        if (options.backwardSignal) add("S-", m_backwardSignal, options.backwardSignalColour, false, 1.0, 0);
        // Each of the five pumps gets its own series under the same name, including those that are
        // zero throughout.
        if (options.forwardPumps)
            for (const CDataArrayComplex& pump : m_forwardPumps)
                add("P+", pump, options.forwardPumpColour, false, 1.0, 0);
        if (options.backwardPumps)
            for (const CDataArrayComplex& pump : m_backwardPumps)
                add("P-", pump, options.backwardPumpColour, false, 1.0, 0);
        // The heat load is the power lost between a position and the one before: none at the first.
        if (options.inversion)
            add("Inv", m_inversion, options.secondAxisColour, true, 100.0, 0);
        else
            add("Heat", m_heat, options.secondAxisColour, true, 1.0, 1);
        ChartSeries empty;
        empty.name = "UD0";
        chart.AddSeries(std::move(empty));

        chart.Axis(ChartAxisId::kLeftY).title = "power (W)";
        chart.Axis(ChartAxisId::kRightY).title = options.inversion ? "inversion (%)" : "heat load (W/m)";
        ChartAxis& x = chart.Axis(ChartAxisId::kX);
        x.title = "position (m)";
        ChartRange range{m_positions.front(), m_positions.back()};
        // A single position or an axis that does not ascend has no usable span, so sample numbers
        // take over: five positions give 0 to 4.
        if (!(range.max > range.min)) range = {0.0, static_cast<double>(n - 1)};
        x.automatic = false;
        x.fixedRange = range;
        chart.SetOuterRange(ChartAxisId::kX, range);
        // The zoom limit grows with the span: 2.5 m allows a factor of 250, while 0.005 m would
        // give 0.5 and is raised to 1.
        chart.SetMaxZoomFactor(std::clamp(100.0 * (range.max - range.min), 1.0, 100000.0));
    }
    chart.SetLegend(options.legend ? ChartLegendPlace::kRight : ChartLegendPlace::kNone, options.overlay);
    // Runs after the series have been added so that it reaches them all, the empty one included;
    // without results there are none and the loop does nothing.
    for (int i = 0; i < chart.GetSeriesCount(); ++i) {
        chart.GetSeries(i).showMarkers = options.markers;
        chart.GetSeries(i).showDataLabels = options.labels;
    }
}

void CRateEquationResults::CopyAsText(CDataArrayComplex& array, bool decimalPoint) {
    // Sample-axis values as they stand (mode 3), the real part alone, no conversion.
    array.CopyToClipboard(3, false, false, 0, 0, true, true, decimalPoint, true, false, "?", false);
}

}  // namespace lumivo
