/*
 * Follows a Gaussian beam through the free-space element in equal steps and charts its diameter,
 * and finds the input beam that fits a stable cell. The beam objects carry the state, so each step
 * continues where the last one ended and the steps must be taken in order. The eigenmode is
 * written to the same parameter rows the chart reads its input beam from, so a chart built
 * afterwards starts with it.
 */
#include "BeamPropagationChart.h"

#include <algorithm>
#include <cmath>

#include "CDataArrayComplex.h"
#include "CGaussianBeam.h"
#include "CNLSEParameter.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"

namespace lumivo {

namespace {

// From a radius in m to a diameter in µm: 0.5 mm, or 0.0005 m, gives 1000.
double DiameterMicrons(const CGaussianBeam& beam) { return 2e6 * beam.GetBeamRadius(); }

// The squared magnitude of a sample divided by the time step is its power. Samples are stored as
// pairs of real and imaginary part.
double PeakPower(const CDataArrayComplex& field) {
    double peak = 0.0;
    const double* samples = field.GetSamples();
    for (int i = 0; i < field.GetSize(); ++i)
        peak = std::max(peak, samples[2 * i] * samples[2 * i] + samples[2 * i + 1] * samples[2 * i + 1]);
    return peak / field.sample_axis.GetTimeStep();
}

}  // namespace

void BuildBeamPropagationChart(CNLSEParameter& parameter, const CDataArrayComplex& field, CChartModel& chart) {
    const bool nonlinear = parameter.NLSE_USE_BPM_NONLINEAR_FOCUSING;
    ChartSeries linearSeries;
    linearSeries.name = "linear";
    linearSeries.lineColour = 0x800000;  // dark blue, 0x00BBGGRR
    ChartSeries kerrSeries;
    kerrSeries.name = "nonlinear (approx.)";
    kerrSeries.lineColour = 0x000080;  // dark red

    const double lambda = field.sample_axis.GetCenterWavelength();
    const double diameter = parameter.GetValue(kRowBpmInitialBeamDiameter);

    CGaussianBeam linear;
    linear.Start(lambda, diameter, parameter.GetValue(kRowBpmInitialPhaseFrontRadius));
    // The nonlinear estimate starts at a waist of the input diameter.
    CGaussianBeam kerr;
    // At a waist the phase front is flat, so q has no real part and its imaginary part is the
    // Rayleigh length. A radius of 0.5 mm at a wavelength of 1 µm gives about 0.785 m.
    kerr.wavelength = lambda;
    kerr.radius = diameter / 2.0;
    kerr.q_real = 0.0;
    kerr.q_imag = kPi * kerr.radius * kerr.radius / lambda;

    const bool initialFocusing = parameter.NLSE_USE_BPM_INITIAL_FOCUSING;
    const double distance = parameter.GetValue(kRowBpmDistance);
    const double passes = parameter.GetValue(kRowBpmPasses);
    const double initialDistance = initialFocusing ? parameter.GetValue(kRowBpmInitialDistance) : 0.0;
    const double initialFocal = parameter.GetValue(kRowBpmInitialFocalLength);
    const double focal = parameter.GetValue(kRowBpmFocalLength);
    // Ten passes of 0.5 m after an initial 0.2 m make 5.2 m; without initial focusing the initial
    // distance is 0 and the length is 5 m.
    const double length = passes * distance + initialDistance;
    const int steps = parameter.GetIntValue(kRowSteps);
    const double n2 = nonlinear ? parameter.GetValue(kRowN2) : 0.0;
    const double power = nonlinear ? PeakPower(field) : 0.0;

    // A beam without a diameter (an input diameter of 0 or a beam that cannot be) has no point.
    const auto add = [](ChartSeries& series, double x, const CGaussianBeam& beam) {
        // x and y are added together or not at all, which keeps both lists the same length.
        if (!std::isfinite(DiameterMicrons(beam))) return;
        series.x.push_back(x);
        series.y.push_back(DiameterMicrons(beam));
    };
    add(linearSeries, 0.0, linear);
    add(kerrSeries, 0.0, kerr);
    if (steps >= 2) {
        for (ChartSeries* series : {&linearSeries, &kerrSeries}) {
            series->x.reserve(steps + 1);
            series->y.reserve(steps + 1);
        }
        double previous = 0.0;
        for (int i = 1; i <= steps; ++i) {
            // Each position comes from the index instead of a running sum, so rounding errors do
            // not pile up and the last position is exactly the length.
            const double x = static_cast<double>(i) / steps * length;
            const double step = x - previous;
            previous = x;
            linear.Propagate(step, initialFocusing, initialDistance, distance, passes, initialFocal, focal, 0.0, 0.0);
            add(linearSeries, x, linear);
            if (nonlinear) {
                kerr.Propagate(step, initialFocusing, initialDistance, distance, passes, initialFocal, focal, n2, power);
                add(kerrSeries, x, kerr);
            }
        }
    }

    // The old series go first, so rebuilding the chart does not pile up curves.
    chart.RemoveAllSeries();
    chart.AddSeries(std::move(linearSeries));
    if (nonlinear) chart.AddSeries(std::move(kerrSeries));
    ChartAxis& y = chart.Axis(ChartAxisId::kLeftY);
    y.title = "beam diameter (µm)";
    y.showTitle = true;
    ChartAxis& x = chart.Axis(ChartAxisId::kX);
    x.title = "position (m)";
    x.showTitle = true;
    x.automatic = false;
    x.fixedRange = {0.0, length};
    chart.SetOuterRange(ChartAxisId::kX, x.fixedRange);
    chart.SetMaxZoomFactor(100.0);
    chart.SetLegend(ChartLegendPlace::kTopRight, false);
}

bool ApplyCavityEigenmode(CNLSEParameter& parameter, double lambda) {
    const double L = parameter.GetValue(kRowBpmDistance);
    const double f = parameter.GetValue(kRowBpmFocalLength);
    const double x = L / (2.0 * f);
    const double stability = (1.0 - x) * (1.0 - x);
    // Stable means that x lies strictly between 0 and 2. With L = f = 0.5 m, x is 0.5 and the
    // value 0.25; with L = 4f, x is 2 and the value 1, which is refused. The negated test also
    // refuses the NaN that L = f = 0 produces.
    if (!(stability >= 0.0 && stability < 1.0)) return false;

    // The stability test keeps the base of the power positive. For L = f = 0.5 m it is 0.75, which
    // makes the Rayleigh length zR about 0.433 m.
    const double w0 = std::pow(0.25 * (2.0 - x) / x, 0.25) * std::sqrt(lambda * L / kPi);
    const double zR = kPi * w0 * w0 / lambda;
    const double half = L / 2.0;
    // The waist lies midway between two optics, so the beam is carried half the distance to reach
    // one. In the same example the phase-front radius is (0.0625 + 0.1875) / 0.25 = 1 m, twice the
    // focal length.
    parameter.SetValue(kRowBpmInitialBeamDiameter, 2.0 * std::sqrt(lambda * (half * half + zR * zR) / (kPi * zR)));
    parameter.SetValue(kRowBpmInitialPhaseFrontRadius, (half * half + zR * zR) / half);
    return true;
}

}  // namespace lumivo
