#pragma once
// Fields and parameter sets for the tests of the dialogs' rules.

#include <cmath>

#include "CDataArrayComplex.h"
#include "CFormulaParser.h"
#include "CNLSEParameter.h"
#include "PhysicalConstants.h"

namespace lumivo::test {

// A field of n samples over window (s) centred at lambda (m), a Gaussian of peak power peakPower (W)
// and 1/e half width window/20.
inline CDataArrayComplex MakeGaussianField(int n, double window, double lambda, double peakPower = 1.0) {
    CDataArrayComplex field(n);
    const double dt = field.sample_axis.SetTimeWindow(n, window, kSpeedOfLight / lambda);
    field.sample_axis.SwitchToTime();
    const double t0 = window / 20.0;
    for (int i = 0; i < n; ++i) {
        const double t = (i - n / 2) * dt;
        field.SetValue(i, std::sqrt(peakPower * dt) * std::exp(-0.5 * (t / t0) * (t / t0)), 0.0);
    }
    field.UpdateStatistics();
    return field;
}

// A parameter set that evaluates its expressions with a formula parser of its own.
struct ParsedParameter {
    ParsedParameter() { set.parser = &parser; }
    ~ParsedParameter() { set.parser = nullptr; }
    CNLSEParameter set;
    CFormulaParser parser{&set};
};

}  // namespace lumivo::test
