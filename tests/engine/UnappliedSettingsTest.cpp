// Which settings of the elements a run goes through are left out by the propagation, and the one line
// that says so.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CDispersionModel.h"
#include "CNLSEParameter.h"
#include "ElementActions.h"
#include "ParameterFileLoader.h"
#include "ParameterRows.h"
#include "RunTestSupport.h"
#include "UnappliedSettings.h"

namespace lumivo::testing {
namespace {

using Settings = std::vector<std::string>;

TEST(UnappliedSettings, EachSettingAloneNoneAndSeveral) {
    struct Case {
        const char* name;
        std::function<void(CNLSEParameter&)> change;
        Settings expected;
    };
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
             p.SetExpression(kRowBeta3, "1e-4");
         },
         {}},
        {"a fibre integrated frame by frame",
         [](CNLSEParameter& p) {
             p.NLSE_TYPE_OF_PROPAGATION = kElementFibreOneFramePerStep;
             p.NLSE_SELF_STEEPENING = true;
         },
         {kUnappliedSelfSteepening}},
        {"everything",
         [](CNLSEParameter& p) {
             p.NLSE_RAMAN_RESPONSE = true;
             p.NLSE_SELF_STEEPENING = true;
             p.NLSE_HR = "0";
             p.SetExpression(kRowTwoPhotonAbsorption, "1e-11");
             p.NLSE_BETA10 = 1e-20;
         },
         {kUnappliedRaman, kUnappliedRamanText, kUnappliedSelfSteepening, kUnappliedTwoPhotonAbsorption,
          kUnappliedHigherTaylorOrders}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    for (const Case c : {Case{CDispersionModel::kTaylor, true}, Case{CDispersionModel::kSellmeier, false},
                         Case{CDispersionModel::kPhotonicCrystalFiber, false},
                         Case{CDispersionModel::kHollowCore, false}, Case{3, true}}) {
        SCOPED_TRACE(c.type);
        CNLSEParameter p;
        p.NLSE_TYPE_OF_DISPERSION = c.type;
        p.SetExpression(kRowBeta3, "1e-4");
        p.NLSE_BETA6 = 1e-12;
        EXPECT_EQ(UnappliedSettings(p), c.counts ? Settings{kUnappliedHigherTaylorOrders} : Settings{});
    }
}

// A parameter variation writes its values into the rows before every point: a varied TPA or beta3
// counts even when the set starts at 0; other varied rows add nothing.
TEST(UnappliedSettings, VariedRowsCountAsSet) {
    CNLSEParameter p;
    EXPECT_EQ(UnappliedSettings(p, {kRowTwoPhotonAbsorption}), Settings{kUnappliedTwoPhotonAbsorption});
    EXPECT_EQ(UnappliedSettings(p, {kRowBeta3}), Settings{kUnappliedHigherTaylorOrders});
    EXPECT_EQ(UnappliedSettings(p, {kRowBeta2, kRowFiberLength, kRowPulseScaleAveragePower}), Settings{});
}

TEST(UnappliedSettingsText, OneLineNamingEachSettingOnce) {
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
        EXPECT_EQ(UnappliedSettingsText(c.elements), c.expected);
    }
}

// A loop mirror's sub-elements run too: they are read from their files and named by their slot.
TEST(UnappliedSettingsText, LoopMirrorSubElementsAreReadFromTheirFiles) {
    CTempFolder folder;
    CNLSEParameter fibre;
    fibre.NLSE_RAMAN_RESPONSE = true;
    ASSERT_TRUE(SaveParameterFile(folder.File("fibre.ppfx"), fibre));
    CNLSEParameter gain;
    gain.NLSE_TYPE_OF_PROPAGATION = kElementRateEquationGain;
    ASSERT_TRUE(SaveParameterFile(folder.File("gain.ppfx"), gain));

    CNLSEParameter mirror;
    mirror.NLSE_TYPE_OF_PROPAGATION = kElementLoopMirror;
    // The mirror's own term switches are no term of its action.
    mirror.NLSE_SELF_STEEPENING = true;
    mirror.NolmFile(1) = folder.File("fibre.ppfx");
    mirror.NolmFile(3) = folder.File("gain.ppfx");
    mirror.NolmFile(4) = folder.File("missing.ppfx");
    EXPECT_EQ(
        UnappliedSettingsText({{&mirror, 0, {}}}),
        "not part of this propagation: Raman response (sub-element 2), rate-equation gain (sub-element 4 "
        "passes the field unchanged)");
    EXPECT_EQ(UnappliedSettingsText({{&fibre, 1, {}}, {&mirror, 2, {}}}),
              "not part of this propagation: Raman response (element 1, element 2 sub-element 2), "
              "rate-equation gain (element 2 sub-element 4 passes the field unchanged)");
    // A sub-element that names its own mirror file nests as deep as the run lets it, and no deeper.
    mirror.NolmFile(3).clear();
    ASSERT_TRUE(SaveParameterFile(folder.File("mirror.ppfx"), mirror));
    mirror.NolmFile(2) = folder.File("mirror.ppfx");
    ASSERT_TRUE(SaveParameterFile(folder.File("mirror.ppfx"), mirror));
    EXPECT_EQ(UnappliedSettingsText({{&mirror, 0, {}}}),
              "not part of this propagation: Raman response (sub-element 2, sub-element 3 sub-element 2)");
}

}  // namespace
}  // namespace lumivo::testing
