/*
 * Derives the pane's display state from a parameter set and hands it back as plain values, without
 * touching a control. Six conditions built from the element type and a few switches decide which
 * groups of controls are shown. Step size and term icons are computed separately from the same
 * set.
 */
#include "ParameterPaneRules.h"

#include <cmath>

#include "CNLSEParameter.h"
#include "ParameterRows.h"

namespace lumivo {

std::vector<PaneControlState> ParameterPaneControlStates(const CNLSEParameter& set, bool secondFieldUsed) {
    const int t = set.NLSE_TYPE_OF_PROPAGATION;
    const bool a = t == 0 || t == 4 || t == 9;
    const bool b = t == 0 || t == 9 || (t == 4 && (set.NLSE_RE_NLSE_FW || set.NLSE_RE_NLSE_BW));
    // With type 4, Raman power gain on and both NLSE directions off, b is false and c true: the
    // effects group and the Raman button show while the loss, gamma and step controls stay hidden.
    const bool c = b || (t == 4 && set.NLSE_RE_USE_RAMAN_POWER_GAIN);
    const bool d = b && secondFieldUsed;
    const bool e = b && !set.NLSE_USE_GAIN_FILE;
    // Narrower than a: type 9 shows the mode diameter's button and unit but not its edit field.
    const bool f = (t == 0 && !set.NLSE_USE_BPM) || t == 4;

    std::vector<PaneControlState> states;
    // Matches the 34 entries added below; a further control only costs a reallocation.
    states.reserve(34);
    auto add = [&states](bool shown, std::initializer_list<int> ids) {
        for (int id : ids) states.push_back({id, shown, true, {}});
    };
    add(a, {kIdWaveguideGroup, kIdModeDiameterUnit, kIdDistance, kIdDistanceLabel, kIdDistanceUnit,
            kIdNumericsGroup});
    states.push_back(
        {kIdModeDiameterButton, a, true, t == 0 && set.NLSE_USE_BPM ? "using BPM" : "mode diameter"});
    add(b, {kIdLossLabel,      kIdLoss,         kIdLossUnit,        kIdGainButton, kIdGammaLabel,
            kIdGamma,          kIdGammaUnit,    kIdDispersion,      kIdSpm,        kIdSelfSteepening,
            kIdGainSaturation, kIdLle,          kIdStepsLabel,      kIdSteps,      kIdStepSizeLabel,
            kIdStepSize,       kIdStepSizeUnit, kIdLocalErrorLabel, kIdLocalError, kIdPresets});
    add(c, {kIdEffectsGroup, kIdRaman});
    add(d, {kIdCoupling});
    add(e, {kIdGain});
    states.push_back({kIdGainUnit, e, true, e ? set.GetUnit(kRowGain) : std::string()});
    add(f, {kIdModeDiameter});
    states.push_back({kIdSetup, true, t != 0, {}});
    return states;
}

double ShownStepSize(CNLSEParameter& set) {
    // A length of 2 in 100 steps gives 0.02. With 0 steps the floating-point division gives
    // infinity, or NaN once multiplied by a length of 0, and both end as 0.
    const double size = set.GetValue(kRowFiberLength) * (1.0 / set.GetIntValue(kRowSteps));
    return std::isfinite(size) ? size : 0.0;
}

std::array<TermButtonState, 7> TermButtonStates(const CNLSEParameter& set) {
    return {{{kIdDispersion, set.NLSE_DISPERSION},
             {kIdRaman, set.NLSE_RAMAN_RESPONSE},
             {kIdSpm, set.NLSE_SPM},
             {kIdSelfSteepening, set.NLSE_SELF_STEEPENING},
             {kIdGainSaturation, set.NLSE_TEMP_GAIN_SATURATION},
             {kIdCoupling, set.NLSE_NO_COUPLING},
             {kIdLle, set.NLSE_LLE}}};
}

}  // namespace lumivo
