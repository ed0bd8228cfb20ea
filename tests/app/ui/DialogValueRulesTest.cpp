// The values the rate-equation doping page and the loop dialog refuse, without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "CCrossSection.h"
#include "LoopRules.h"
#include "RateEquationPageRules.h"

namespace lumivo {
namespace {

// The default ytterbium fibre: 2200 kg/m³, 173.04 u, 0.39408 kg/mol, 0.85 ms, 5000 ppm leading.
CDopingValues DefaultDoping() { return {2200.0, 173.04, 0.39408, 0.85, DopingMaster::massPpm, 5000.0}; }

// Each case changes the default doping and names the field that RefuseDoping must blame, so a
// refusal for the wrong reason fails as well. The same number can pass or fail depending on the
// leading quantity, which is why several cases set master together with masterValue.
TEST(DopingRules, ImpossibleHostDataAndConcentrationsAreRefusedByField) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(CDopingValues&);
        // No value means that the doping must be accepted.
        std::optional<DopingField> refused;
    };
    const Case cases[] = {
        {"defaults", [](CDopingValues&) {}, std::nullopt},
        {"ion mass 0 (ion density inf)", [](CDopingValues& v) { v.ionMass = 0.0; }, DopingField::ionMass},
        {"negative host density", [](CDopingValues& v) { v.hostDensity = -2200.0; }, DopingField::hostDensity},
        {"molecule mass 0", [](CDopingValues& v) { v.moleculeMass = 0.0; }, DopingField::moleculeMass},
        {"lifetime 0", [](CDopingValues& v) { v.lifetime = 0.0; }, DopingField::lifetime},
        {"1e300 ppm", [](CDopingValues& v) { v.masterValue = 1e300; }, DopingField::master},
        {"negative ppm", [](CDopingValues& v) { v.masterValue = -5.0; }, DopingField::master},
        {"ppm not a number", [](CDopingValues& v) { v.masterValue = std::nan(""); }, DopingField::master},
        {"0 ppm (undoped)", [](CDopingValues& v) { v.masterValue = 0.0; }, std::nullopt},
        // Inside the ppm range, but more ions than the host can hold as mol %.
        {"950000 ppm", [](CDopingValues& v) { v.masterValue = 950000.0; }, DopingField::master},
        {"mol % leading, 0.0871", [](CDopingValues& v) { v.master = DopingMaster::molPercent; v.masterValue = 0.0871; },
         std::nullopt},
        {"mol % leading, 101", [](CDopingValues& v) { v.master = DopingMaster::molPercent; v.masterValue = 101.0; },
         DopingField::master},
        {"ion density leading, 3.8e25",
         [](CDopingValues& v) { v.master = DopingMaster::ionDensity; v.masterValue = 3.8e25; }, std::nullopt},
        {"ion density leading, negative",
         [](CDopingValues& v) { v.master = DopingMaster::ionDensity; v.masterValue = -1e25; }, DopingField::master},
        {"ion density leading, 1e30",
         [](CDopingValues& v) { v.master = DopingMaster::ionDensity; v.masterValue = 1e30; }, DopingField::master},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from leaking into the next.
        CDopingValues values = DefaultDoping();
        c.change(values);
        const std::optional<CDopingRefusal> refusal = RefuseDoping(values);
        // This has to be an ASSERT: the check below dereferences c.refused, which is only allowed
        // once both optionals are known to agree.
        ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << c.what;
        if (refusal) {
            EXPECT_EQ(refusal->field, *c.refused) << c.what;
            EXPECT_FALSE(refusal->message.empty());
        }
    }
    // The message is read straight from the returned optional, so this line relies on an ion mass
    // of 0 being refused, as the table above has already established.
    EXPECT_EQ(RefuseDoping([] { auto v = DefaultDoping(); v.ionMass = 0; return v; }())->message,
              "Enter a number greater than 0.");
}

// Ties the acceptance rule to the conversions: what RefuseDoping lets through must give a finite
// ion density and at most 100 mol %. Otherwise a value could pass the check and still end in an
// impossible doping.
TEST(DopingRules, EveryAcceptedConcentrationConvertsIntoFiniteQuantities) {
    // The largest accepted mass concentration of the default fibre stays a possible doping.
    CCrossSection fibre;
    // The accepted limit lies between 800000 ppm, the largest value here, and the 950000 ppm
    // refused in the test above. 0 ppm is accepted too but left out, because the checks below ask
    // for results above 0.
    for (double ppm : {1.0, 5000.0, 50000.0, 800000.0}) {
        CDopingValues values = DefaultDoping();
        values.masterValue = ppm;
        ASSERT_FALSE(RefuseDoping(values).has_value()) << ppm;
        // The conversions take their host data from fibre, not from values, so both have to
        // describe the same glass for this check to mean anything.
        const double ionDensity = fibre.IonDensityFromPpm(ppm);
        const double molPercent = fibre.MolPercentFromIonDensity(ionDensity);
        EXPECT_TRUE(std::isfinite(ionDensity) && ionDensity > 0.0) << ppm;
        EXPECT_TRUE(molPercent > 0.0 && molPercent <= 100.0) << ppm;
    }
}

// Some settings count only while their switch is on: the slices need the "consider" flag and the
// minimum average needs "stop if converged". The table therefore holds the same bad value once
// with the switch on, where it is refused, and once with it off, where it passes.
TEST(LoopRules, SettingsTheLoopCannotRunWithAreRefused) {
    struct Case {
        CLoopSettingsValues values;
        std::optional<LoopSetting> refused;
    };
    // Takes plain numbers in the order of the struct's members, so each one becomes a filled
    // optional. The case with empty fields has to spell out the struct.
    const auto settings = [](double loops, bool consider, double slices, bool stop, double level, double average) {
        return CLoopSettingsValues{loops, consider, slices, stop, level, average};
    };
    // The limits differ at zero: 0 loops are refused, while a convergency level of 0 is accepted
    // and only a negative one is refused.
    const Case cases[] = {
        {settings(100, false, 100, true, 1e-6, 100), std::nullopt},
        {settings(-1, false, 100, true, 1e-6, 100), LoopSetting::loops},
        {settings(0, false, 100, true, 1e-6, 100), LoopSetting::loops},
        {settings(100, true, 0, true, 1e-6, 100), LoopSetting::slices},
        // Slices are not used without "consider".
        {settings(100, false, 0, true, 1e-6, 100), std::nullopt},
        {settings(100, false, 100, true, -1, 100), LoopSetting::convergencyLevel},
        {settings(100, false, 100, true, 0, 100), std::nullopt},
        {settings(100, false, 100, true, 1e-6, 0), LoopSetting::minimumAverage},
        // The minimum average is not used without "stop if converged".
        {settings(100, false, 100, false, 1e-6, 0), std::nullopt},
        // A field that holds no number is left to its own exchange.
        {CLoopSettingsValues{std::nullopt, true, std::nullopt, true, std::nullopt, std::nullopt}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<CLoopSettingRefusal> refusal = RefuseLoopSettings(c.values);
        // The case with empty fields has no loop count to print; -99 occurs in no other case and
        // so identifies it in a failure message.
        ASSERT_EQ(refusal.has_value(), c.refused.has_value()) << c.values.loops.value_or(-99);
        if (refusal) {
            EXPECT_EQ(refusal->setting, *c.refused);
        }
    }
}

}  // namespace
}  // namespace lumivo
