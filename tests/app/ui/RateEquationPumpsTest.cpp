// The small-signal absorption that the doped core presents to each pump.
#include <gtest/gtest.h>

#include <cmath>

#include "CNLSEParameter.h"
#include "ParameterRows.h"
#include "RateEquationPumps.h"

namespace lumivo {
namespace {

constexpr PumpDirection kDirections[] = {PumpDirection::forward, PumpDirection::backward};

// The default set: ytterbium, 5000 ppm in silica (2200 kg/m³, 173.04 u), doped core 20 µm in pump
// cores of 400 µm. The figures are the fibre's known small-signal absorption at the two pump bands.
TEST(RateEquationPumps, TheDefaultFibreAbsorbsAtBothPumpBands) {
    CNLSEParameter set;
    for (PumpDirection direction : kDirections)
        for (int k = 0; k < kRateEquationPumpCount; ++k) {
            EXPECT_NEAR(PumpSmallSignalAbsorption(set, direction, k), 0.906, 0.0005);
            set.SetExpression(PumpWavelengthRow(direction, k), "915");
            EXPECT_NEAR(PumpSmallSignalAbsorption(set, direction, k), 0.261, 0.0005);
        }
}

TEST(RateEquationPumps, TheFormulaInItsParts) {
    CNLSEParameter set;
    set.SetExpression(kRowPumpWavelengthBackward1 + 4, "976");
    const CCrossSection& cs = set.cross_section;
    const double expected = 10.0 / std::log(10.0) * cs.GetAbsorption(976.0, -1) *
                            cs.IonDensityFromPpm(5000.0) * (20.0 / 400.0) * (20.0 / 400.0);
    EXPECT_NEAR(PumpSmallSignalAbsorption(set, PumpDirection::backward, 2), expected, expected * 1e-14);
}

TEST(RateEquationPumps, APumpCoreOfHalfTheDiameterQuadruplesOnlyItsDirection) {
    CNLSEParameter set;
    const double before = PumpSmallSignalAbsorption(set, PumpDirection::forward, 0);
    set.SetExpression(kRowPumpCoreForward, "200");
    for (int k = 0; k < kRateEquationPumpCount; ++k) {
        EXPECT_DOUBLE_EQ(PumpSmallSignalAbsorption(set, PumpDirection::forward, k), 4.0 * before);
        EXPECT_DOUBLE_EQ(PumpSmallSignalAbsorption(set, PumpDirection::backward, k), before);
    }
}

// A pump core of 0 has no absorption to show: the page shows no text rather than "inf".
TEST(RateEquationPumps, APumpCoreOfZeroShowsNoAbsorption) {
    CNLSEParameter set;
    set.SetExpression(kRowPumpCoreForward, "0");
    EXPECT_FALSE(std::isfinite(PumpSmallSignalAbsorption(set, PumpDirection::forward, 0)));
    EXPECT_EQ(PumpAbsorptionText(PumpSmallSignalAbsorption(set, PumpDirection::forward, 0)), "");
    EXPECT_EQ(PumpAbsorptionText(PumpSmallSignalAbsorption(set, PumpDirection::backward, 0)).substr(0, 5), "0.906");
    EXPECT_EQ(PumpAbsorptionText(std::nan("")), "");
    EXPECT_EQ(PumpAbsorptionText(0.0), "0");
}

// The ion density follows whichever doping quantity leads.
TEST(RateEquationPumps, TheIonDensityLeadsWhenItIsTheMaster) {
    CNLSEParameter set;
    set.NLSE_RE_USE_CONCENTRATION_MASS_PPM = false;
    set.NLSE_RE_USE_CONCENTRATION_ION_DENSITY = true;
    set.SetExpression(kRowDopingIonDensity, "2e25");
    const double a = PumpSmallSignalAbsorption(set, PumpDirection::forward, 0);
    set.SetExpression(kRowDopingIonDensity, "4e25");
    EXPECT_NEAR(PumpSmallSignalAbsorption(set, PumpDirection::forward, 0), 2.0 * a, 2.0 * a * 1e-12);
}

}  // namespace
}  // namespace lumivo
