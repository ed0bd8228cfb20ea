/*
 * Computes the effect of a tool setting on a field. The three Apply functions start from the
 * working copy on every call, so a position is absolute and earlier positions leave no trace;
 * field and working must therefore be separate objects. The parabola fit instead reads the field
 * and writes its curve and results elsewhere.
 */
#include "FieldTools.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CDataArrayComplex.h"
#include "FieldCommandSupport.h"
#include "Numerics.h"
#include "PhysicalConstants.h"
#include "ToolDialogSettings.h"

namespace lumivo {

namespace {

constexpr double kWindowPerStep = 0.001;

}  // namespace

void ApplyConstantPhase(CDataArrayComplex& field, const CDataArrayComplex& working, int position) {
    field = working;
    field.RotatePhase(position * kConstantPhasePerStep);
}

// Multiplying by a window in time convolves the spectrum. The spectral phases are set aside first,
// so the window acts on the pulse of the bare spectral amplitudes, and are put back afterwards.
// Position 0 makes every factor 1.
void ApplyConvolution(CDataArrayComplex& field, const CDataArrayComplex& working, int position) {
    field = working;
    field.UpdateStatistics();
    const double energy = field.power_sum;
    const int n = field.GetSize();

    field.TimeToFrequency(false);
    std::vector<double> phases(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double re = field.GetReal(k);
        phases[k] = re == 0.0 ? 0.5 * kPi : std::atan2(field.GetImag(k), re);
        field.SetValue(k, field.GetAmplitude(k), 0.0);
    }
    field.FrequencyToTime(false);
    field.UpdateStatistics();
    const double magnitudeEnergy = field.power_sum;

    for (int j = 0; j < n / 2; ++j) {
        // The window is 1 at both ends of the array and falls towards the middle: position 10
        // gives exp(-1), about 0.37, at j = 100.
        const double factor = std::exp(-kWindowPerStep * position * j);
        field.ScaleSample(j, factor);
        field.ScaleSample(n - 1 - j, factor);
    }
    field.ScaleToPowerSum(magnitudeEnergy);

    field.TimeToFrequency(false);
    for (int k = 0; k < n; ++k) field.SetPolar(k, field.GetAmplitude(k), phases[k]);
    field.FrequencyToTime(false);
    field.ScaleToPowerSum(energy);
}

void ApplyTimeShift(CDataArrayComplex& field, const CDataArrayComplex& working, int position) {
    field = working;
    CDataAxisTimeFrequency& axis = field.sample_axis;
    axis.SwitchToTime();
    const double t0 = axis.GetValue(0);
    const double t1 = axis.GetValue(field.GetSize() - 1);
    // Position -100 gives the first time, 0 the middle and 100 the last; on an axis from -2 to 2
    // ps, 50 gives 1 ps.
    field.ShiftInTime(t0 + (t1 - t0) * (0.5 + 0.005 * position), false);
    axis.SwitchToTime();
}

void FitParabolicIntensity(CDataArrayComplex& field, CDataArrayComplex& fit,
                           CFitParabolicSettings& settings) {
    CDataAxisTimeFrequency& axis = field.sample_axis;
    axis.SwitchToTime();
    const int n = field.GetSize();
    const double dt = n > 1 ? std::fabs(axis.GetValue(1) - axis.GetValue(0)) : 1.0;
    std::vector<double> x(static_cast<size_t>(n));
    std::vector<double> y(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Picoseconds keep the squares in the fit near 1 instead of about 1e-24, so settings.a is
        // per ps².
        x[i] = axis.GetValue(i) * 1e12;
        y[i] = field.GetIntensity(i) / dt;
    }
    fit = ZeroCopy(field);
    FitParabola(x.data(), y.data(), n, settings.a, settings.b);
    for (int i = 0; i < n; ++i) fit.SetReal(i, std::max(settings.a * x[i] * x[i] + settings.b, 0.0));
    fit.UpdateStatistics();

    // Both intensities normalised by the field's energy.
    field.UpdateStatistics();
    const double energy = field.power_sum;
    double chi2 = 0.0;
    if (energy > 0.0) {
        for (int i = 0; i < n; ++i) {
            // The real part of fit holds the curve itself, not an amplitude, so it is multiplied
            // by dt rather than squared to match the sample intensity.
            const double d = field.GetIntensity(i) / energy - fit.GetReal(i) * dt / energy;
            chi2 += d * d;
        }
    }
    settings.chi2 = chi2;
}

}  // namespace lumivo
