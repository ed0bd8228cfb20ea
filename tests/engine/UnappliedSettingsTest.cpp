// Which settings of the elements a run goes through are left out by the propagation, and the one line
// that says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CDispersionModel.h"
#include "CFormulaParser.h"
#include "CNLSEParameter.h"
#include "ElementActions.h"
#include "ParameterFileLoader.h"
#include "ParameterRows.h"
#include "RunTestSupport.h"
#include "UnappliedSettings.h"

namespace lumivo::testing {
namespace {

using Settings = std::vector<std::string>;
using Rows = std::vector<int>;

// Each row of the table changes a fresh parameter set and gives the full list of names expected
// back. The lists are compared as vectors, so order and number of entries count as well: a name
// reported twice, or in another place, fails just like a missing one.
TEST(UnappliedSettings, EachSettingAloneNoneAndSeveral) {
    struct Case {
        const char* name;
        std::function<void(CNLSEParameter&)> change;
        Settings expected;
    };
    // The first case is the baseline for the others: a new set reports nothing, so whatever a
    // later case reports comes from its own change and not from a default.
    const std::vector<Case> cases = {
        {"a new set", [](CNLSEParameter&) {}, {}},
        // The switches the step does apply, and the coefficients of switched-off terms, say nothing.
        {"Kerr, beta2, loss, fR and tau_shock",
         [](CNLSEParameter& p) {
             p.SetExpression(kRowBeta2, "-0.02");
             p.SetExpression(kRowLoss, "0.1");
             p.SetExpression(kRowRamanFraction, "0.18");
             p.SetExpression(kRowTauShock, "1e-15");
         },
         {}},
        {"Raman", [](CNLSEParameter& p) { p.NLSE_RAMAN_RESPONSE = true; }, {kUnappliedRaman}},
        {"another Raman response",
         [](CNLSEParameter& p) { p.NLSE_HR = "StepT(t)*exp(-t/32.0)"; },
         {kUnappliedRamanText}},
        {"self-steepening",
         [](CNLSEParameter& p) { p.NLSE_SELF_STEEPENING = true; },
         {kUnappliedSelfSteepening}},
        {"TPA",
         [](CNLSEParameter& p) { p.SetExpression(kRowTwoPhotonAbsorption, "1e-11"); },
         {kUnappliedTwoPhotonAbsorption}},
        {"TPA as an expression",
         [](CNLSEParameter& p) { p.SetExpression(kRowTwoPhotonAbsorption, "2e-12*5"); },
         {kUnappliedTwoPhotonAbsorption}},
        {"beta3",
         [](CNLSEParameter& p) { p.SetExpression(kRowBeta3, "1e-4"); },
         {kUnappliedHigherTaylorOrders}},
        {"beta4", [](CNLSEParameter& p) { p.NLSE_BETA4 = -1e-7; }, {kUnappliedHigherTaylorOrders}},
        {"beta14", [](CNLSEParameter& p) { p.NLSE_BETA14 = 1e-30; }, {kUnappliedHigherTaylorOrders}},
        {"beta3 with dispersion off",
         [](CNLSEParameter& p) {
             // The same beta3 gives a report in the case above that leaves dispersion on. With the
             // whole term switched off there is no dispersion for the higher orders to be missing
             // from, so the coefficient stays silent.
             p.SetExpression(kRowBeta3, "1e-4");
             p.NLSE_DISPERSION = false;
         },
         {}},
        {"a rate-equation gain element",
         [](CNLSEParameter& p) { p.NLSE_TYPE_OF_PROPAGATION = kElementRateEquationGain; },
         {kUnappliedRateEquationGain}},
        // A lumped element carries the term switches without meaning: they are no term of its action.
        {"Raman in a saturable absorber",
         [](CNLSEParameter& p) {
             p.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber;
             p.NLSE_RAMAN_RESPONSE = true;
             // On a fibre this value is reported, as the beta3 case shows; here the kind of
             // element alone silences it, together with the Raman switch.
             p.SetExpression(kRowBeta3, "1e-4");
         },
         {}},
        {"a fibre integrated frame by frame",
         [](CNLSEParameter& p) {
             // This kind differs from the default one but still integrates a fibre, so the term
             // switches keep their meaning and are reported, unlike those of the absorber above.
             p.NLSE_TYPE_OF_PROPAGATION = kElementFibreOneFramePerStep;
             p.NLSE_SELF_STEEPENING = true;
         },
         {kUnappliedSelfSteepening}},
        {"everything",
         [](CNLSEParameter& p) {
             // The changes are made in another order than the names are expected: the response
             // text is set after self-steepening but listed before it. The order of the report is
             // therefore fixed and does not follow the order in which a set was edited. A new
             // setting needs its place in this list too.
             p.NLSE_RAMAN_RESPONSE = true;
             p.NLSE_SELF_STEEPENING = true;
             p.NLSE_HR = "0";
             p.SetExpression(kRowTwoPhotonAbsorption, "1e-11");
             // Any one of the higher coefficients is enough for the shared name; beta3 itself
             // stays at its default here.
             p.NLSE_BETA10 = 1e-20;
         },
         {kUnappliedRaman, kUnappliedRamanText, kUnappliedSelfSteepening, kUnappliedTwoPhotonAbsorption,
          kUnappliedHigherTaylorOrders}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new set per case keeps one case's switches from leaking into the next.
        CNLSEParameter p;
        c.change(p);
        EXPECT_EQ(UnappliedSettings(p), c.expected);
    }
}

// beta3 and above count only where the propagation builds a Taylor model, which it does for every
// dispersion type but the Sellmeier glass, the photonic crystal fibre and the hollow core.
TEST(UnappliedSettings, HigherOrdersCountOnlyForTheTaylorModel) {
    struct Case {
        int type;
        bool counts;
    };
    // The last entry is given as a bare number to cover a type other than the three exceptions; it
    // must count just as the Taylor constant does.
    for (const Case c : {Case{CDispersionModel::kTaylor, true}, Case{CDispersionModel::kSellmeier, false},
                         Case{CDispersionModel::kPhotonicCrystalFiber, false},
                         Case{CDispersionModel::kHollowCore, false}, Case{3, true}}) {
        SCOPED_TRACE(c.type);
        CNLSEParameter p;
        p.NLSE_TYPE_OF_DISPERSION = c.type;
        p.SetExpression(kRowBeta3, "1e-4");
        // Two higher orders are non-zero, one set through its row and one directly in its field,
        // yet a single entry is expected: the orders share one name and are not counted
        // separately.
        p.NLSE_BETA6 = 1e-12;
        EXPECT_EQ(UnappliedSettings(p), c.counts ? Settings{kUnappliedHigherTaylorOrders} : Settings{});
    }
}

// A parameter variation writes its values into the rows before every point: a varied TPA or beta3
// counts even when the set starts at 0; other varied rows add nothing.
TEST(UnappliedSettings, VariedRowsCountAsSet) {
    // The set is never changed in this test, so the row list passed as second argument is the only
    // possible source of a report.
    CNLSEParameter p;
    EXPECT_EQ(UnappliedSettings(p, {kRowTwoPhotonAbsorption}), Settings{kUnappliedTwoPhotonAbsorption});
    EXPECT_EQ(UnappliedSettings(p, {kRowBeta3}), Settings{kUnappliedHigherTaylorOrders});
    // Varied rows that the propagation does apply must not be reported merely because they vary.
    EXPECT_EQ(UnappliedSettings(p, {kRowBeta2, kRowFiberLength, kRowPulseScaleAveragePower}), Settings{});
}

// Each element is given as the address of its set, its number and its varied rows. The text is
// grouped by setting and not by element: a setting found in several elements appears once,
// followed by their numbers in brackets.
TEST(UnappliedSettingsText, OneLineNamingEachSettingOnce) {
    // The table below takes the addresses of these sets, so they are declared first and left alone
    // while it is in use. One set can stand for several elements, as ramanAndShock does for
    // elements 1 and 3 of the cavity.
    CNLSEParameter plain;
    CNLSEParameter raman;
    raman.NLSE_RAMAN_RESPONSE = true;
    CNLSEParameter ramanAndShock;
    ramanAndShock.NLSE_RAMAN_RESPONSE = true;
    ramanAndShock.NLSE_SELF_STEEPENING = true;
    CNLSEParameter beta3;
    beta3.SetExpression(kRowBeta3, "1e-4");
    CNLSEParameter gain;
    gain.NLSE_TYPE_OF_PROPAGATION = kElementRateEquationGain;

    struct Case {
        const char* name;
        std::vector<CRunElement> elements;
        std::string expected;
    };
    // Number 0 marks an element that runs alone, and the text then has no element in brackets.
    // Other numbers are printed as given, not counted from the position in the list: elements 1
    // and 3 with Raman on, the second also with self-steepening, give "(elements 1, 3)" for the
    // first setting and "(element 3)" for the other. The gain entry also has to switch between
    // "passes" and "pass" with the number of elements.
    const std::vector<Case> cases = {
        {"nothing to say", {{&plain, 0, {}}}, ""},
        {"no element", {}, ""},
        {"one element",
         {{&ramanAndShock, 0, {}}},
         "not part of this propagation: Raman response, self-steepening"},
        {"one gain element",
         {{&gain, 0, {}}},
         "not part of this propagation: rate-equation gain (the element passes the field unchanged)"},
        {"a loop whose two elements both have Raman on",
         {{&raman, 1, {}}, {&ramanAndShock, 3, {}}},
         "not part of this propagation: Raman response (elements 1, 3), self-steepening (element 3)"},
        {"a loop with a plain element",
         {{&plain, 1, {}}, {&beta3, 2, {}}, {&plain, 4, {}}},
         "not part of this propagation: beta3 to beta14 of the Taylor dispersion (element 2)"},
        {"a laser cavity",
         {{&ramanAndShock, 1, {}}, {&gain, 2, {}}, {&ramanAndShock, 3, {}}, {&plain, 4, {}}},
         "not part of this propagation: Raman response (elements 1, 3), self-steepening (elements 1, 3), "
         "rate-equation gain (element 2 passes the field unchanged)"},
        {"two gain elements",
         {{&gain, 2, {}}, {&gain, 5, {}}},
         "not part of this propagation: rate-equation gain (elements 2, 5 pass the field unchanged)"},
        {"a variation of TPA",
         {{&plain, 0, {kRowTwoPhotonAbsorption}}},
         "not part of this propagation: two-photon absorption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole line is compared, so separators, brackets and singular or plural forms are
        // part of what is fixed here.
        EXPECT_EQ(UnappliedSettingsText(c.elements), c.expected);
    }
}

// A loop mirror's sub-elements run too: they are read from their files and named by their slot.
TEST(UnappliedSettingsText, LoopMirrorSubElementsAreReadFromTheirFiles) {
    CTempFolder folder;
    CNLSEParameter fibre;
    fibre.NLSE_RAMAN_RESPONSE = true;
    // The mirror refers to its sub-elements by path only, so the expectations further down mean
    // nothing unless the files were written; hence the assertion, which ends the test at once.
    ASSERT_TRUE(SaveParameterFile(folder.File("fibre.ppfx"), fibre));
    CNLSEParameter gain;
    gain.NLSE_TYPE_OF_PROPAGATION = kElementRateEquationGain;
    ASSERT_TRUE(SaveParameterFile(folder.File("gain.ppfx"), gain));

    CNLSEParameter mirror;
    mirror.NLSE_TYPE_OF_PROPAGATION = kElementLoopMirror;
    // The mirror's own term switches are no term of its action.
    mirror.NLSE_SELF_STEEPENING = true;
    // The slot index counts from 0 while the text counts from 1: slot 1 is reported as sub-element
    // 2 and slot 3 as sub-element 4.
    mirror.NolmFile(1) = folder.File("fibre.ppfx");
    mirror.NolmFile(3) = folder.File("gain.ppfx");
    // No file of this name is written. The expected texts show that such a slot adds nothing and
    // does not keep the other slots from being reported.
    mirror.NolmFile(4) = folder.File("missing.ppfx");
    // The mirror has number 0 here, so its sub-elements are named without an element in front of
    // them.
    EXPECT_EQ(
        UnappliedSettingsText({{&mirror, 0, {}}}),
        "not part of this propagation: Raman response (sub-element 2), rate-equation gain (sub-element 4 "
        "passes the field unchanged)");
    // The same fibre now runs twice, directly as element 1 and from its file inside element 2.
    // Both places are gathered under one Raman entry, and with a non-zero number the sub-element
    // is preceded by its element.
    EXPECT_EQ(UnappliedSettingsText({{&fibre, 1, {}}, {&mirror, 2, {}}}),
              "not part of this propagation: Raman response (element 1, element 2 sub-element 2), "
              "rate-equation gain (element 2 sub-element 4 passes the field unchanged)");
    // A sub-element that names its own mirror file nests as deep as the run lets it, and no deeper.
    mirror.NolmFile(3).clear();
    // This first save writes the mirror without a reference to itself. The second one, after slot
    // 2 has been set, overwrites it, so that the file on disk names itself as well.
    ASSERT_TRUE(SaveParameterFile(folder.File("mirror.ppfx"), mirror));
    mirror.NolmFile(2) = folder.File("mirror.ppfx");
    ASSERT_TRUE(SaveParameterFile(folder.File("mirror.ppfx"), mirror));
    // Slot 1 gives sub-element 2. Slot 2 opens the mirror file, whose own slot 1 gives
    // "sub-element 3 sub-element 2". That file's slot 2 names the mirror once more and is not
    // followed; otherwise a third place would appear, or the reading would never end. The gain is
    // gone because slot 3 was cleared.
    EXPECT_EQ(UnappliedSettingsText({{&mirror, 0, {}}}),
              "not part of this propagation: Raman response (sub-element 2, sub-element 3 sub-element 2)");
}

// What each kind reads of its rows, by the switches of its terms.
TEST(RowsTheRunReads, ByKindAndSwitch) {
    // The cases mostly work by difference: one switch or kind is changed, and the list shows which
    // rows come in or drop out against the plain fibre.
    struct Case {
        const char* name;
        std::function<void(CNLSEParameter&)> change;
        Rows expected;
    };
    const Rows injected = {kRowInjectWavelength, kRowInjectEnergy, kRowInjectDuration, kRowInjectShift,
                           kRowInjectChirp};
    // The first list is taken by value, so injected and fibre stay unchanged for the other cases.
    // Sorting is needed because the comparison is by position. Duplicates are not removed, so the
    // lists joined here must not share a row: the driven cavity joins 7 fibre rows, 4 of its own
    // and 5 injection rows to 16 different ones.
    const auto with = [](Rows rows, const Rows& more) {
        rows.insert(rows.end(), more.begin(), more.end());
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // The rows for beta3 and two-photon absorption are absent although they belong to a fibre: the
    // step does not apply them, so it does not read them either.
    const Rows fibre = {kRowFiberLength, kRowN2,   kRowModeFieldDiameter, kRowBeta2,
                        kRowLoss,        kRowGain, kRowLocalError};
    const std::vector<Case> cases = {
        {"a new set: a fibre with Kerr term and Taylor dispersion", [](CNLSEParameter&) {}, fibre},
        {"frame by frame",
         [](CNLSEParameter& p) { p.NLSE_TYPE_OF_PROPAGATION = kElementFibreOneFramePerStep; }, fibre},
        {"no Kerr term",
         [](CNLSEParameter& p) { p.NLSE_SPM = false; },
         {kRowFiberLength, kRowBeta2, kRowLoss, kRowGain, kRowLocalError}},
        {"no Kerr term but temporal gain saturation",
         [](CNLSEParameter& p) {
             // Without the Kerr term both n2 and the mode field diameter drop out, as in the case
             // above. Temporal gain saturation brings back the diameter alone, so the two rows
             // cannot be tied to one condition.
             p.NLSE_SPM = false;
             p.NLSE_TEMP_GAIN_SATURATION = true;
         },
         {kRowFiberLength, kRowModeFieldDiameter, kRowBeta2, kRowLoss, kRowGain, kRowLocalError}},
        {"no dispersion, a gain file, saturable gain",
         [](CNLSEParameter& p) {
             // Against the plain fibre, the beta2 and gain rows drop out and the gain saturation
             // row comes in; n2 and the mode field diameter stay, since the Kerr term is still on.
             p.NLSE_DISPERSION = false;
             p.NLSE_USE_GAIN_FILE = true;
             p.NLSE_SATURABLE_GAIN = true;
         },
         {kRowFiberLength, kRowN2, kRowModeFieldDiameter, kRowLoss, kRowGainSaturation, kRowLocalError}},
        {"a photonic crystal fibre",
         [](CNLSEParameter& p) { p.NLSE_TYPE_OF_DISPERSION = CDispersionModel::kPhotonicCrystalFiber; },
         {kRowFiberLength, kRowN2, kRowModeFieldDiameter, kRowLoss, kRowGain, kRowPcfPitch,
          kRowPcfHoleDiameter, kRowLocalError}},
        {"a Sellmeier glass",
         [](CNLSEParameter& p) { p.NLSE_TYPE_OF_DISPERSION = CDispersionModel::kSellmeier; },
         {kRowFiberLength, kRowN2, kRowModeFieldDiameter, kRowLoss, kRowGain, kRowLocalError}},
        {"a driven cavity", [](CNLSEParameter& p) { p.NLSE_LLE = true; },
         with(fibre, with({kRowLleIndex, kRowLleTransmission, kRowLleDetuning, kRowLleScaling}, injected))},
        // The beam gives the length and the Kerr term's area: no length or diameter row.
        {"a beam path",
         [](CNLSEParameter& p) { p.NLSE_USE_BPM = true; },
         {kRowN2, kRowBeta2, kRowLoss, kRowGain, kRowLocalError, kRowBpmInitialBeamDiameter,
          kRowBpmInitialPhaseFrontRadius, kRowBpmFocalLength, kRowBpmDistance, kRowBpmPasses}},
        {"a beam path with initial focusing, nonlinear focusing and no Kerr term",
         [](CNLSEParameter& p) {
             p.NLSE_USE_BPM = true;
             p.NLSE_USE_BPM_INITIAL_FOCUSING = true;
             p.NLSE_USE_BPM_NONLINEAR_FOCUSING = true;
             // Switching the Kerr term off removes n2 from an ordinary fibre, but here the row
             // stays because nonlinear focusing needs it. Initial focusing adds its own focal
             // length and distance to the rows of the plain beam path.
             p.NLSE_SPM = false;
         },
         {kRowN2, kRowBeta2, kRowLoss, kRowGain, kRowLocalError, kRowBpmInitialBeamDiameter,
          kRowBpmInitialPhaseFrontRadius, kRowBpmInitialFocalLength, kRowBpmInitialDistance,
          kRowBpmFocalLength, kRowBpmDistance, kRowBpmPasses}},
        {"an absorber with recovery",
         [](CNLSEParameter& p) { p.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber; },
         {kRowSamUnsaturatedReflectivity, kRowSamSaturableReflectivity, kRowSamSaturationFluence,
          kRowSamFocalSpot, kRowSamTau}},
        {"an instantaneous absorber",
         [](CNLSEParameter& p) {
             p.NLSE_TYPE_OF_PROPAGATION = kElementSaturableAbsorber;
             // The case above leaves both of these flags at their defaults and reads five rows;
             // with the two set this way the same kind of element reads none.
             p.NLSE_BSAMWTB = false;
             p.NLSE_BSAMWOTB = true;
         },
         {}},
        {"a pulse injection", [](CNLSEParameter& p) { p.NLSE_TYPE_OF_PROPAGATION = kElementPulseInjection; },
         with(injected, {kRowInjectTransmission, kRowInjectPhase})},
        {"a custom filter", [](CNLSEParameter& p) { p.NLSE_TYPE_OF_PROPAGATION = kElementCustomFilter; }, {}},
        {"a rate-equation gain element",
         [](CNLSEParameter& p) { p.NLSE_TYPE_OF_PROPAGATION = kElementRateEquationGain; },
         {}},
        {"a polarisation element",
         [](CNLSEParameter& p) { p.NLSE_TYPE_OF_PROPAGATION = kElementPolarization; },
         {}},
        {"a manipulation that does nothing",
         [](CNLSEParameter& p) { p.NLSE_TYPE_OF_PROPAGATION = kElementPulseManipulation; },
         {}},
        {"a manipulation that creates a pulse of the given energy and doubles it",
         [](CNLSEParameter& p) {
             p.NLSE_TYPE_OF_PROPAGATION = kElementPulseManipulation;
             p.NLSE_CREATE_PULSE = true;
             // Doubling adds the delay row to the rows of the created pulse. The flag that chooses
             // between energy and average power is left at its default, which selects the energy
             // row.
             p.NLSE_MANIPULATION_DOUBLE_PULSES = true;
         },
         {kRowManipulationDoublePulseDelay, kRowPulseArrayWavelength, kRowPulseDuration,
          kRowPulseRepetitionRate, kRowPulseEnergy, kRowPulseChirp, kRowPulseCubicChirp, kRowPulseWavelength,
          kRowPulseShift, kRowPulsePhase, kRowPulseSeparation, kRowPulseRelativeMagnitude}},
        {"a manipulation that creates a pulse of the given average power",
         [](CNLSEParameter& p) {
             p.NLSE_TYPE_OF_PROPAGATION = kElementPulseManipulation;
             p.NLSE_CREATE_PULSE = true;
             // Only one of the two rows is read: with the flag off the average power takes the
             // place of the energy. The delay row is missing because this case does not double the
             // pulse.
             p.NLSE_RE_USE_ENERGY_AS_MASTER = false;
         },
         {kRowPulseArrayWavelength, kRowPulseDuration, kRowPulseRepetitionRate, kRowPulseAveragePower,
          kRowPulseChirp, kRowPulseCubicChirp, kRowPulseWavelength, kRowPulseShift, kRowPulsePhase,
          kRowPulseSeparation, kRowPulseRelativeMagnitude}},
        {"a loop mirror",
         [](CNLSEParameter& p) { p.NLSE_TYPE_OF_PROPAGATION = kElementLoopMirror; },
         {kRowNolmSplittingRatio}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNLSEParameter p;
        c.change(p);
        EXPECT_EQ(RowsTheRunReads(p), c.expected);
    }
}

// A parameter set with the program's formula parser, as a run has it.
struct CParsedSet {
    // The two members point at each other. The parser receives the address of the set when it is
    // built, and the set can be given the parser's address only once both exist, which is the case
    // in the constructor body. Both addresses hold only while the object stays where it is.
    CParsedSet() { set.parser = &parser; }
    // Declared before the parser because members are built in order of declaration, and the parser
    // is handed this set's address.
    CNLSEParameter set;
    CFormulaParser parser{&set};
};

// Only rows the run reads are named, and only texts that are no written 0.
TEST(UnevaluatedRowsText, NamesTheRowsTheRunReadsThatDoNotEvaluate) {
    struct Case {
        const char* name;
        std::function<void(CNLSEParameter&)> change;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a new set", [](CNLSEParameter&) {}, ""},
        {"expressions over the free parameters, with functions and constants",
         [](CNLSEParameter& p) {
             // With a at 2 the length comes to 2*0.5 = 1, and the loss to sqrt(4)/100 = 0.02. Such
             // texts have to pass as evaluated, although they are not plain numbers.
             p.SetExpression(kRowFreeA, "2");
             p.SetExpression(kRowFiberLength, "a*0.5");
             p.SetExpression(kRowLoss, "sqrt(4)/100");
             p.SetExpression(kRowGain, "_pi/1e3");
         },
         ""},
        {"nothing, blanks and inf are a written 0",
         [](CNLSEParameter& p) {
             p.SetExpression(kRowLoss, "");
             p.SetExpression(kRowGain, "  ");
             p.SetExpression(kRowBeta2, "inf");
         },
         ""},
        {"one row", [](CNLSEParameter& p) { p.SetExpression(kRowModeFieldDiameter, "q10.0"); },
         "does not evaluate, taken as 0: NLSE.mode_field_diameter \"q10.0\""},
        {"several rows in row order",
         [](CNLSEParameter& p) {
             // The rows are filled in another order than they are expected, so the line follows
             // the row order and not the order of the calls. A text that merely starts with a
             // number, such as "1 m" or "1e-5,", fails as a whole and its leading number is not
             // used. The root of -1 is well formed but has no real value, and counts as not
             // evaluating too.
             p.SetExpression(kRowLocalError, "1e-5,");
             p.SetExpression(kRowFiberLength, "1 m");
             p.SetExpression(kRowGain, "sqrt(-1)");
         },
         "does not evaluate, taken as 0: NLSE.propagation_length \"1 m\", NLSE.gain \"sqrt(-1)\", "
         "NLSE.adaptive_local_error \"1e-5,\""},
        // Rows the step leaves out, rows of switched-off terms and of other kinds are not read.
        {"rows the run does not read",
         [](CNLSEParameter& p) {
             p.SetExpression(kRowBeta3, "x");
             p.SetExpression(kRowTwoPhotonAbsorption, "x");
             p.SetExpression(kRowSamTau, "x");
             p.SetExpression(kRowGainSaturation, "x");
             p.SetExpression(kRowBpmDistance, "x");
             // This switch is what silences the mode field diameter set next; with the Kerr term
             // on, a bad text in that row is reported, as in the case with one row.
             p.NLSE_SPM = false;
             p.SetExpression(kRowModeFieldDiameter, "x");
         },
         ""},
        {"a row of another kind",
         [](CNLSEParameter& p) {
             // Changing the kind changes which rows matter: the fibre length is ignored although
             // it does not evaluate, while the injection's own row is named with its own prefix
             // and its text quoted as typed.
             p.NLSE_TYPE_OF_PROPAGATION = kElementPulseInjection;
             p.SetExpression(kRowFiberLength, "x");
             p.SetExpression(kRowInjectTransmission, "50%");
         },
         "does not evaluate, taken as 0: Pulse_Inject.transmission \"50%\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A bare parameter set would not do here: without a parser it is not checked, and the
        // cases that expect a message would get an empty text.
        CParsedSet p;
        c.change(p.set);
        EXPECT_EQ(UnevaluatedRowsText({{&p.set, 0, {}}}), c.expected);
    }

    // A varied row gets a number before each point; a set without the parser the run reads with is not
    // checked.
    CParsedSet varied;
    varied.set.SetExpression(kRowLoss, "x");
    EXPECT_EQ(UnevaluatedRowsText({{&varied.set, 0, {kRowLoss}}}), "");
    CNLSEParameter unparsed;
    unparsed.SetExpression(kRowLoss, "x");
    EXPECT_EQ(UnevaluatedRowsText({{&unparsed, 0, {}}}), "");
}

// In a loop each row and text is named once, with the elements that carry it.
TEST(UnevaluatedRowsText, NamesTheElementsOfALoop) {
    // Entries are merged only when both row and text agree. Elements 1 and 4 share the loss "0.1x"
    // and become one entry, while "0.2x" of element 2 is the same row with another text and gets
    // its own. Entries stand in the order of the first element that carries them, so beta2 of
    // element 4 comes last.
    CParsedSet first, second, third;
    first.set.SetExpression(kRowLoss, "0.1x");
    third.set.SetExpression(kRowLoss, "0.1x");
    second.set.SetExpression(kRowLoss, "0.2x");
    third.set.SetExpression(kRowBeta2, "b2");
    EXPECT_EQ(
        UnevaluatedRowsText({{&first.set, 1, {}}, {&second.set, 2, {}}, {&third.set, 4, {}}}),
        "does not evaluate, taken as 0: NLSE.loss \"0.1x\" (elements 1, 4), NLSE.loss \"0.2x\" (element 2), "
        "NLSE.beta2 \"b2\" (element 4)");
    // The element is named even though it is the only one in the list: its non-zero number decides
    // that, not the length of the list.
    EXPECT_EQ(UnevaluatedRowsText({{&second.set, 2, {}}}),
              "does not evaluate, taken as 0: NLSE.loss \"0.2x\" (element 2)");
    // Varied rows belong to the element they are listed with. The loss of element 1 is passed
    // over, but the same row of element 2 is still checked.
    EXPECT_EQ(UnevaluatedRowsText({{&first.set, 1, {kRowLoss}}, {&second.set, 2, {}}}),
              "does not evaluate, taken as 0: NLSE.loss \"0.2x\" (element 2)");
}

// A loop mirror's sub-elements are read from their files with the mirror's parser and named by slot.
TEST(UnevaluatedRowsText, LoopMirrorSubElementsAreReadFromTheirFiles) {
    CTempFolder folder;
    CNLSEParameter fibre;
    // This set has no parser of its own. Its bad length can be found only because the file is
    // evaluated with the parser of the mirror that names it.
    fibre.SetExpression(kRowFiberLength, "0.5q");
    ASSERT_TRUE(SaveParameterFile(folder.File("fibre.ppfx"), fibre));
    CParsedSet mirror;
    mirror.set.NLSE_TYPE_OF_PROPAGATION = kElementLoopMirror;
    // The mirror's own row is checked as well, and is expected ahead of those of its sub-elements.
    mirror.set.SetExpression(kRowNolmSplittingRatio, "0.5.5");
    mirror.set.NolmFile(2) = folder.File("fibre.ppfx");
    EXPECT_EQ(UnevaluatedRowsText({{&mirror.set, 3, {}}}),
              "does not evaluate, taken as 0: NOLM.splitting_ratio_R \"0.5.5\" (element 3), "
              "NLSE.propagation_length \"0.5q\" (element 3 sub-element 3)");
}

// Both lines, the settings left out first, and nothing when there is nothing to say.
TEST(ReportUnappliedSettings, WritesBothLinesBeforeTheRun) {
    // The recorder is not passed to the calls below, so it has to exist before the first of them.
    // Its output accumulates over the test.
    test::CRecordingUi ui;
    CParsedSet p;
    ReportUnappliedSettings({{&p.set, 0, {}}});
    // Nothing to say means that no line is written at all, not that an empty one is.
    EXPECT_TRUE(ui.output.empty());
    p.set.NLSE_RAMAN_RESPONSE = true;
    p.set.SetExpression(kRowLoss, "x");
    ReportUnappliedSettings({{&p.set, 0, {}}});
    // The first call added nothing, so these two lines are the entire output of the second, each
    // text written as a line of its own.
    EXPECT_EQ(ui.output, (std::vector<std::string>{"not part of this propagation: Raman response",
                                                   "does not evaluate, taken as 0: NLSE.loss \"x\""}));
}

}  // namespace
}  // namespace lumivo::testing
