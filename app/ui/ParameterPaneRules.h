#pragma once
// What the element-parameter pane shows apart from its window: the control ids, the entries of its
// two lists, which controls a parameter set shows or enables (checked at idle time), the texts of its
// two changing buttons, the shown step size and the icons of the term buttons.

#include <array>
#include <string>
#include <vector>

namespace lumivo {

class CNLSEParameter;

// The controls of the pane (template 102).
enum ParameterPaneId : int {
    kIdPaneLoad = 2125,
    kIdPaneSave = 2128,
    kIdElementType = 1753,
    kIdSetup = 1755,
    kIdGeneralGroup = 1760,
    kIdFreeParameters = 2004,
    kIdMeasureAndParse = 1292,
    kIdWriteFile = 1452,
    kIdFramesToWrite = 1985,
    kIdEditFrames = 1806,
    kIdWaveguideGroup = 1759,
    kIdLossLabel = 1113,
    kIdLoss = 1043,
    kIdLossUnit = 1763,
    kIdGainButton = 1766,
    kIdGain = 1038,
    kIdGainUnit = 2030,
    kIdModeDiameterButton = 1826,
    kIdModeDiameter = 1022,
    kIdModeDiameterUnit = 1225,
    kIdGammaLabel = 1226,
    kIdGamma = 1037,
    kIdGammaUnit = 1227,
    kIdEffectsGroup = 2082,
    kIdDispersion = 2002,
    kIdSpm = 1464,
    kIdRaman = 1994,
    kIdSelfSteepening = 1999,
    kIdGainSaturation = 1996,
    kIdLle = 1807,
    kIdCoupling = 1451,
    kIdNumericsGroup = 2086,
    kIdStepsLabel = 1230,
    kIdSteps = 1040,
    kIdStepSizeLabel = 1231,
    kIdStepSize = 1058,
    kIdStepSizeUnit = 1234,
    kIdDistanceLabel = 1232,
    kIdDistance = 1061,
    kIdDistanceUnit = 1233,
    kIdLocalErrorLabel = 1235,
    kIdLocalError = 1502,
    kIdPresets = 1467,
    // Commands of the pane that no control carries.
    kIdTakePaneEdits = 1210,
    kIdPaneNoOp = 1320,
    // The "user defined measurements >>" button of the measured-values pane.
    kIdUserDefinedMeasurements = 1405,
};

// The element types the list offers, item index = type; types 8 and 9 have no entry.
inline constexpr std::array<const char*, 8> kElementTypeNames = {
    "standard propagation", "saturable absorber", "pulse injection",      "custom filter",
    "rate equation gain",   "pulse manipulation", "polarization element", "nonlinear loop mirror"};

// The accuracy presets; item 0 ("presets:") changes nothing.
struct AccuracyPreset {
    const char* text;
    double localError;
};
inline constexpr std::array<AccuracyPreset, 10> kAccuracyPresets = {{{"presets:", 0.0},
                                                                     {"no adaption", 0.0},
                                                                     {"rough    (1e-4)", 1e-4},
                                                                     {"detailed (1e-5)", 1e-5},
                                                                     {"normal   (1e-6)", 1e-6},
                                                                     {"accurate (8e-7)", 8e-7},
                                                                     {"fine     (6e-7)", 6e-7},
                                                                     {"specific (4e-7)", 4e-7},
                                                                     {"precise  (2e-7)", 2e-7},
                                                                     {"exact    (1e-7)", 1e-7}}};

// How one control of the pane stands for a parameter set. text is empty for controls whose text
// does not change.
struct PaneControlState {
    int id;
    bool shown;
    bool enabled;
    std::string text;
};

// The state of every control with a rule, for the set and whether the document's field pair uses
// its second field:
//   A: type 0, 4 or 9;  B: type 0 or 9, or type 4 with a forward or backward NLSE;
//   C: B, or type 4 with Raman power gain;  D: B and the second field in use;
//   E: B without a gain file (2030 then names the gain's unit);  F: type 0 without BPM, or type 4.
// "Setup >" is enabled for every type but 0; 1826 reads "using BPM" for type 0 with BPM.
std::vector<PaneControlState> ParameterPaneControlStates(const CNLSEParameter& set, bool secondFieldUsed);

// Length / steps; 0 when that is not a finite number (0 steps, a length that does not evaluate).
double ShownStepSize(CNLSEParameter& set);

// The term buttons with the flag each shows by its icon.
struct TermButtonState {
    int id;
    bool on;
};
std::array<TermButtonState, 7> TermButtonStates(const CNLSEParameter& set);

}  // namespace lumivo
