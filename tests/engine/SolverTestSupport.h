#pragma once
// Fields and fibre elements for the solver tests: pulses on a small grid at 1060 nm, an element whose
// Taylor dispersion is centred on the field, and a loop that runs an element's nominal steps.

#include <cmath>
#include <complex>
#include <functional>

#include "AdaptiveStep.h"
#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "CPropagationPosition.h"
#include "CSolverWorkspace.h"
#include "CThreadInfoStruct.h"
#include "NumberText.h"
#include "PhysicalConstants.h"

namespace lumivo::testing {

constexpr double kCentreWavelength = 1060e-9;

// A field of n samples over the time window (s) at 1060 nm whose power follows power(t) (t = 0 at
// sample n/2); each sample holds sqrt(P·dt), so the samples' |A|² sum to the energy.
inline CDataArrayComplex MakeField(int n, double window, const std::function<double(double)>& power) {
    CDataArrayComplex field(n);
    const double dt = field.sample_axis.SetTimeWindow(n, window, kSpeedOfLight / kCentreWavelength);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < n; ++i) field.SetValue(i, std::sqrt(power((i - n / 2) * dt) * dt), 0.0);
    field.UpdateStatistics();
    return field;
}

inline double Sech(double x) { return 1.0 / std::cosh(x); }

// A fibre of the given length and step count with beta2 in ps²/m (Taylor model at the field's
// centre), no loss or gain, and the local error goal as text.
inline void SetUpFibre(CNLSEParameter& p, double length, int steps, double beta2PsSquared, const char* goal) {
    p.NLSE_TYPE_OF_PROPAGATION = 0;
    p.NLSE_TYPE_OF_DISPERSION = 0;
    p.NLSE_DISPERSION_TAYLOR_WAVELENGTH = kCentreWavelength * 1e9;
    p.SetExpression(3, FormatShortestDouble(length));
    p.SetValue(4, steps);
    p.SetExpression(8, FormatShortestDouble(beta2PsSquared));
    p.SetExpression(10, "0");
    p.SetExpression(11, "0");
    p.SetExpression(24, goal);
}

inline void Prepare(CNLSEParameter& p, const CDataArrayComplex& field) {
    p.PreparePropagation(&field, nullptr, true, true, false, false, true);
}

// Runs every nominal step of the element as the element loop does, starting h at the nominal step.
// Returns the number of accepted trials.
inline double RunElement(CNLSEParameter& p, CDataArrayComplex& field, CThreadInfoStruct& context,
                         CSolverWorkspace& workspace) {
    double h = p.GetStepLength();
    double accepted = 0.0;
    const int steps = p.GetIntValue(4);
    for (int k = 0; k < steps && !context.HasElementFailed(); ++k)
        accepted += AdaptiveStep(h, p, field, nullptr, context, workspace);
    return accepted;
}

inline double Energy(const CDataArrayComplex& field) {
    double sum = 0.0;
    for (int i = 0; i < field.GetSize(); ++i) sum += field.GetIntensity(i);
    return sum;
}

inline double PeakIntensity(const CDataArrayComplex& field) {
    double peak = 0.0;
    for (int i = 0; i < field.GetSize(); ++i) peak = std::max(peak, field.GetIntensity(i));
    return peak;
}

// Largest difference of |A|² between the fields, relative to the peak of the second.
inline double MaxIntensityDeviation(const CDataArrayComplex& a, const CDataArrayComplex& b) {
    double worst = 0.0;
    for (int i = 0; i < a.GetSize(); ++i)
        worst = std::max(worst, std::fabs(a.GetIntensity(i) - b.GetIntensity(i)));
    return worst / PeakIntensity(b);
}

// Rms width of |A|² in samples.
inline double RmsWidth(const CDataArrayComplex& field) {
    double sum = 0.0;
    double first = 0.0;
    double second = 0.0;
    for (int i = 0; i < field.GetSize(); ++i) {
        const double w = field.GetIntensity(i);
        sum += w;
        first += w * i;
        second += w * i * static_cast<double>(i);
    }
    const double mean = first / sum;
    return std::sqrt(second / sum - mean * mean);
}

}  // namespace lumivo::testing
