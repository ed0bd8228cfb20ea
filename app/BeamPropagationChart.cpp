/*
 * Turns beam settings into diameter curves along the propagation path, and computes start values
 * for a beam that repeats itself from pass to pass. The chart keeps one Gaussian beam per curve
 * and advances it step by step, so each point builds on the state the previous one left. The
 * eigenmode function writes the same two parameter rows from which the linear curve starts.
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

double DiameterMicrons(const CGaussianBeam& beam) { return 2e6 * beam.GetBeamRadius(); }

// The largest squared magnitude of the interleaved real and imaginary parts, divided by the time
// step; an empty field has a peak of 0.
double PeakPower(const CDataArrayComplex& field) {
    double peak = 0.0;
    const double* samples = field.GetSamples();
    for (int i = 0; i < field.GetSize(); ++i)
        peak = std::max(peak, samples[2 * i] * samples[2 * i] + samples[2 * i + 1] * samples[2 * i + 1]);
    return peak / field.sample_axis.GetTimeStep();
}

}  // namespace

CChartData BuildBeamPropagationChart(CNLSEParameter& parameter, const CDataArrayComplex& field) {
    CChartData chart;
    chart.xTitle = "position (m)";
    chart.yTitle = "beam diameter (µm)";
    chart.legend = true;
    chart.maxZoom = 100.0;
    const bool nonlinear = parameter.NLSE_USE_BPM_NONLINEAR_FOCUSING;
    chart.series.push_back({"linear", 0x000080, {}, {}});
    if (nonlinear) chart.series.push_back({"nonlinear (approx.)", 0x800000, {}, {}});

    const double lambda = field.sample_axis.GetCenterWavelength();
    const double diameter = parameter.GetValue(kRowBpmInitialBeamDiameter);

    CGaussianBeam linear;
    linear.Start(lambda, diameter, parameter.GetValue(kRowBpmInitialPhaseFrontRadius));
    // The nonlinear estimate starts at a waist of the input diameter.
    CGaussianBeam kerr;
    kerr.wavelength = lambda;
    kerr.radius = diameter / 2.0;
    // A zero real part means a flat phase front, so the phase front radius row does not affect
    // this curve. The imaginary part is the Rayleigh range, about 0.785 m for a radius of 0.5 mm
    // at 1 µm.
    kerr.q_real = 0.0;
    kerr.q_imag = kPi * kerr.radius * kerr.radius / lambda;

    const bool initialFocusing = parameter.NLSE_USE_BPM_INITIAL_FOCUSING;
    const double distance = parameter.GetValue(kRowBpmDistance);
    const double passes = parameter.GetValue(kRowBpmPasses);
    const double initialDistance = initialFocusing ? parameter.GetValue(kRowBpmInitialDistance) : 0.0;
    const double initialFocal = parameter.GetValue(kRowBpmInitialFocalLength);
    const double focal = parameter.GetValue(kRowBpmFocalLength);
    const double length = passes * distance + initialDistance;
    const int steps = parameter.GetIntValue(kRowSteps);
    const double n2 = nonlinear ? parameter.GetValue(kRowN2) : 0.0;
    const double power = nonlinear ? PeakPower(field) : 0.0;

    chart.series[0].Add(0.0, DiameterMicrons(linear));
    if (nonlinear) chart.series[1].Add(0.0, DiameterMicrons(kerr));
    if (steps >= 2) {
        for (CChartSeries& s : chart.series) {
            s.x.reserve(steps + 1);
            s.y.reserve(steps + 1);
        }
        double previous = 0.0;
        for (int i = 1; i <= steps; ++i) {
            // Computed from i instead of summed up, so rounding does not accumulate and the last
            // point falls on length.
            const double x = static_cast<double>(i) / steps * length;
            const double step = x - previous;
            previous = x;
            linear.Propagate(step, initialFocusing, initialDistance, distance, passes, initialFocal, focal, 0.0, 0.0);
            chart.series[0].Add(x, DiameterMicrons(linear));
            if (nonlinear) {
                kerr.Propagate(step, initialFocusing, initialDistance, distance, passes, initialFocal, focal, n2, power);
                chart.series[1].Add(x, DiameterMicrons(kerr));
            }
        }
    }
    chart.xMin = 0.0;
    chart.xMax = length;
    return chart;
}

bool ApplyCavityEigenmode(CNLSEParameter& parameter, double lambda) {
    const double L = parameter.GetValue(kRowBpmDistance);
    const double f = parameter.GetValue(kRowBpmFocalLength);
    const double x = L / (2.0 * f);
    const double stability = (1.0 - x) * (1.0 - x);
    // Holds for 0 < x < 2, which for a positive f means L between 0 and 4f. The negated form also
    // rejects NaN, and returning here leaves both rows untouched.
    if (!(stability >= 0.0 && stability < 1.0)) return false;

    const double w0 = std::pow(0.25 * (2.0 - x) / x, 0.25) * std::sqrt(lambda * L / kPi);
    const double zR = kPi * w0 * w0 / lambda;
    const double half = L / 2.0;
    // Both values are taken L/2 away from the waist: L = 1 m and f = 0.5 m give x = 1, zR = 0.5 m
    // and a phase front radius of 1 m.
    parameter.SetValue(kRowBpmInitialBeamDiameter, 2.0 * std::sqrt(lambda * (half * half + zR * zR) / (kPi * zR)));
    parameter.SetValue(kRowBpmInitialPhaseFrontRadius, (half * half + zR * zR) / half);
    return true;
}

}  // namespace lumivo
