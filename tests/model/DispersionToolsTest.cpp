/*
 * Checks the dispersion tools by numbers: grating-pair coefficients against closed formulas and
 * finite differences, the glass table against catalogue indices, sampled curves against known
 * points, and photonic crystal fibre tables against direct model calls. The grating tests write
 * public fields, trigger a calculation and read the results from the same object. The curve tests
 * fill a parameter set and get back wavelengths, values and extremes. The table tests pass hole
 * diameter and pitch as text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "IoTestSupport.h"
#include "CDispersionModel.h"
#include "CNLSEParameter.h"
#include "DispersionCurves.h"
#include "DispersionPresets.h"
#include "GratingPairDispersion.h"
#include "NumberText.h"

namespace lumivo {
namespace {

constexpr double kSpeedOfLight = 299792458.0;
constexpr double kTwoPiC = 1883651567.3088531;
constexpr double kPi = 3.141592653589793;

// ---- Grating pair

TEST(GratingPair, DefaultsGiveTheKnownCompressor) {
    const CGratingPairDispersion grating;
    EXPECT_NEAR(grating.m_dDiffraction, 41.4908, 1e-3);
    EXPECT_NEAR(grating.m_dBeta2, -7.8409, 1e-4);
    EXPECT_NEAR(grating.m_dBeta3, 0.033946, 1e-6);
    EXPECT_NEAR(grating.m_dBeta4, -2.3749e-4, 1e-8);
    EXPECT_TRUE(grating.HasDiffractedBeam());
}

TEST(GratingPair, AgreesWithTreacysFormulasAndItsOwnDerivatives) {
    struct Case {
        double wavelength, period, incidence;
        int order;
    };
    for (const Case& c : {Case{1060, 800, 41.4908, 1}, Case{800, 833.333, 30, 1}, Case{1550, 1100, 50, 1},
                          Case{515, 600, 60, 2}}) {
        SCOPED_TRACE(c.wavelength);
        CGratingPairDispersion grating;
        grating.m_dWavelength = c.wavelength;
        grating.m_dPeriod = c.period;
        grating.m_dIncidence = c.incidence;
        grating.m_nOrder = c.order;
        grating.Calculate();
        ASSERT_TRUE(grating.HasDiffractedBeam());

        // Treacy: GDD per separation along the normal -m²λ³/(2πc²Λ²cos³θd), and
        // TOD = -GDD · 3λ/(2πc) · (1 + mλ sinθd / (Λ cos²θd)).
        const double lambda = c.wavelength * 1e-9, period = c.period * 1e-9;
        const double theta = grating.m_dDiffraction * kPi / 180.0;
        // The grating equation, sin θd = mλ/Λ - sin θi. For 800 nm, 833.333 nm and 30° it gives
        // 0.96 - 0.5 = 0.46, so θd is about 27.4°.
        EXPECT_NEAR(std::sin(theta), c.order * lambda / period - std::sin(c.incidence * kPi / 180.0), 1e-12);
        const double gdd = -c.order * c.order * lambda * lambda * lambda /
                           (2 * kPi * kSpeedOfLight * kSpeedOfLight * period * period * std::pow(std::cos(theta), 3));
        // The formula is in s²/m and the member in ps²/m, hence 1e24; the third order needs 1e36.
        // The tolerance is relative because the cases differ in size.
        EXPECT_NEAR(grating.m_dBeta2, gdd * 1e24, 1e-10 * std::fabs(gdd * 1e24));
        const double tod = -gdd * 3 * lambda / (2 * kPi * kSpeedOfLight) *
                           (1 + c.order * lambda * std::sin(theta) / (period * std::cos(theta) * std::cos(theta)));
        EXPECT_NEAR(grating.m_dBeta3, tod * 1e36, 1e-10 * std::fabs(tod * 1e36));

        // beta3 = dbeta2/dω and beta4 = dbeta3/dω (ps units), by central differences in ω.
        const double w = kTwoPiC / lambda, dw = 1e-5 * w;
        // Each shifted copy keeps period, incidence and order, so only ω varies while the
        // diffraction angle is recalculated: the derivative is taken at fixed incidence.
        const auto at = [&](double omega) {
            CGratingPairDispersion shifted = grating;
            shifted.m_dWavelength = kTwoPiC / omega * 1e9;
            shifted.Calculate();
            return shifted;
        };
        const CGratingPairDispersion up = at(w + dw), down = at(w - dw);
        // The factor 1e-12 turns the step from rad/s into rad/ps, to match beta2 in ps²/m. At a
        // relative step of 1e-5 the error of the central difference is far below the tolerance of
        // 1e-6.
        EXPECT_NEAR(grating.m_dBeta3, (up.m_dBeta2 - down.m_dBeta2) / (2 * dw * 1e-12), 1e-6 * std::fabs(grating.m_dBeta3));
        EXPECT_NEAR(grating.m_dBeta4, (up.m_dBeta3 - down.m_dBeta3) / (2 * dw * 1e-12), 1e-6 * std::fabs(grating.m_dBeta4));
    }
}

TEST(GratingPair, PeriodGroovesAndLittrow) {
    CGratingPairDispersion grating;
    grating.m_dPeriod = 833.0;
    // TakePeriod derives whole grooves per millimetre: 1e6/833 = 1200.48 becomes 1200. The
    // opposite call below does not round the period.
    grating.TakePeriod();
    EXPECT_EQ(grating.m_dGrooveFrequency, 1200.0);
    grating.m_dPeriod = 1e6 / 1250.5;  // a half goes up
    grating.TakePeriod();
    EXPECT_EQ(grating.m_dGrooveFrequency, 1251.0);
    grating.m_dGrooveFrequency = 1200.0;
    grating.TakeGrooveFrequency();
    EXPECT_DOUBLE_EQ(grating.m_dPeriod, 833.3333333333334);

    grating.m_dWavelength = 1060.0;
    grating.m_dPeriod = 800.0;
    grating.m_dIncidence = 10.0;
    // With equal angles the grating equation becomes sin θ = mλ/(2Λ) = 1060/1600 = 0.6625. The
    // call overwrites the 10° and also refreshes the results, as the diffraction angle is read
    // right after it.
    grating.SetLittrow();
    EXPECT_NEAR(grating.m_dIncidence, 41.4908, 1e-4);
    EXPECT_NEAR(grating.m_dDiffraction, grating.m_dIncidence, 1e-9);

    grating.m_dWavelength = 1700.0;  // beyond twice the period
    // Here 1700/1600 = 1.0625 is no sine, so the incidence keeps its former value. With it the
    // diffracted sine would be 2.125 - 0.6625 = 1.4625, so no beam exists and the results become
    // NaN instead of keeping old numbers.
    grating.SetLittrow();
    EXPECT_NEAR(grating.m_dIncidence, 41.4908, 1e-4);
    EXPECT_FALSE(grating.HasDiffractedBeam());
    EXPECT_TRUE(std::isnan(grating.m_dDiffraction));
    EXPECT_TRUE(std::isnan(grating.m_dBeta2));
}

// ---- Glasses

TEST(SellmeierGlasses, BothListsOfferAllElevenGlasses) {
    ASSERT_EQ(SellmeierGlasses().size(), 11u);
    const char* sellmeierOrder[] = {"fused silica", "CaF2", "Schott BK7", "Schott SF6", "Zerodur",
                                    "Si (crystaline silicon)", "Diamond", "Germanium", "LiNbO3 (o)",
                                    "LiNbO3 (e)", "Si3N4"};
    // This list puts Si3N4 seventh, not last, which shifts diamond and the rest by one. An item
    // number is thus meaningful only together with the list it came from.
    const char* pcfOrder[] = {"fused silica", "CaF2", "Schott BK7", "Schott SF6", "Zerodur",
                              "Si (crystaline silicon)", "Si3N4", "Diamond", "Germanium", "LiNbO3 (o)",
                              "LiNbO3 (e)"};
    for (int item = 1; item <= 11; ++item) {
        EXPECT_STREQ(SellmeierGlassOfItem(item, false)->name, sellmeierOrder[item - 1]);
        EXPECT_STREQ(SellmeierGlassOfItem(item, true)->name, pcfOrder[item - 1]);
    }
    for (int item : {0, 12, -1}) {
        EXPECT_EQ(SellmeierGlassOfItem(item, false), nullptr);
        EXPECT_EQ(SellmeierGlassOfItem(item, true), nullptr);
    }
    const CSellmeierGlass* nitride = SellmeierGlassOfItem(7, true);
    EXPECT_EQ(nitride->c[0], 0.01831707800836);
    EXPECT_EQ(nitride->c[1], 1537208.184964);
    const CSellmeierGlass* germanium = SellmeierGlassOfItem(8, false);
    EXPECT_EQ(germanium->a, 9.28156);
    EXPECT_EQ(germanium->b[2], 0.0);
    EXPECT_EQ(germanium->c[2], 0.0);
}

TEST(SellmeierGlasses, KnownRefractiveIndices) {
    struct Case {
        int item;
        double lambdaUm, index, tolerance;
    };
    // Catalogue values: fused silica and BK7 at the helium d line, fused silica at 1.06 µm, CaF2 at 1 µm.
    for (const Case& c : {Case{1, 0.5876, 1.4585, 1e-4}, Case{1, 1.06, 1.4496, 1e-4}, Case{3, 0.5876, 1.5168, 1e-4},
                          Case{2, 1.0, 1.4288, 1e-4}}) {
        const CSellmeierGlass* glass = SellmeierGlassOfItem(c.item, false);
        CDispersionModel model;
        model.SetPcfParameters(0, 0, glass->a, glass->b[0], glass->b[1], glass->b[2], glass->c[0], glass->c[1],
                               glass->c[2]);
        EXPECT_NEAR(model.SellmeierIndex(kTwoPiC / (c.lambdaUm * 1e-6)), c.index, c.tolerance) << glass->name;
    }
}

// ---- Curves

TEST(DispersionCurve, SilicaChangesSignAtItsZeroDispersionWavelength) {
    CNLSEParameter parameter;
    parameter.NLSE_TYPE_OF_DISPERSION = CDispersionModel::kSellmeier;  // fused silica by default
    // The sample count defaults to 1000 and both ends are included, so the step is 2150/999 = 2.15
    // nm.
    const CDispersionCurve curve = ComputeDispersionCurve(parameter, DispersionQuantity::D, 250.0, 2400.0, 0.0);
    ASSERT_EQ(curve.wavelength.size(), 1000u);
    EXPECT_EQ(curve.wavelength.front(), 250.0);
    EXPECT_EQ(curve.wavelength.back(), 2400.0);
    EXPECT_STREQ(DispersionQuantityTitle(DispersionQuantity::D), "D (ps/nm/km)");
    // Stays -1 if D never turns from negative to non-negative; the ASSERT then stops the test
    // before it is used as an index.
    int zero = -1;
    for (int i = 1; i < 1000; ++i)
        if (curve.value[i - 1] < 0.0 && curve.value[i] >= 0.0) zero = i;
    ASSERT_GE(zero, 0);
    EXPECT_NEAR(curve.wavelength[zero], 1272.0, 5.0);
    // D at 1550 nm of bulk silica is about 22 ps/(nm km).
    const int at1550 = static_cast<int>(std::lround((1550.0 - 250.0) / (2150.0 / 999.0)));
    EXPECT_NEAR(curve.value[at1550], 21.9, 0.5);
    EXPECT_LE(curve.minimum, curve.value[0]);
    EXPECT_GE(curve.maximum, curve.value[at1550]);

    // beta1 of the glass is its group index over c, in ps/m.
    const CDispersionCurve delay = ComputeDispersionCurve(parameter, DispersionQuantity::Beta1, 1060.0, 1060.0, 0.0, 1);
    EXPECT_NEAR(delay.value[0], 1.4624 / kSpeedOfLight * 1e12, 1e-3 * delay.value[0]);
}

TEST(DispersionCurve, OutsideTheTrustRegionOnlyBeta0Remains) {
    CNLSEParameter parameter;
    parameter.NLSE_TYPE_OF_DISPERSION = CDispersionModel::kTaylor;
    parameter.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
    // The limits are in metres, whereas the curve range and the Taylor wavelength are in
    // nanometres.
    parameter.NLSE_DISPERSION_LIMIT_BLUE = 1000e-9;
    parameter.NLSE_DISPERSION_LIMIT_RED = 1100e-9;
    parameter.NLSE_BETA1 = 5.0;
    parameter.SetExpression(8, "0.02");
    parameter.SetExpression(9, "4e-5");
    parameter.NLSE_FORCE_RETARDED_TIME_FRAME = 0;
    for (DispersionQuantity quantity : {DispersionQuantity::Beta0, DispersionQuantity::Beta1,
                                        DispersionQuantity::Beta2, DispersionQuantity::D}) {
        const CDispersionCurve curve = ComputeDispersionCurve(parameter, quantity, 900.0, 1200.0, 0.0, 4);
        SCOPED_TRACE(DispersionQuantityTitle(quantity));
        // 900 and 1200 nm lie outside, 1000 and 1100 nm on its edges.
        if (quantity == DispersionQuantity::Beta0) {
            EXPECT_NE(curve.value[0], 0.0);
            EXPECT_NE(curve.value[3], 0.0);
        } else {
            EXPECT_EQ(curve.value[0], 0.0);
            EXPECT_EQ(curve.value[3], 0.0);
            // A sample on the blue edge still counts as inside.
            EXPECT_NE(curve.value[1], 0.0);
        }
    }
    // At the Taylor wavelength itself the frequency offset is zero, so the higher orders drop out
    // and beta2 alone remains.
    const CDispersionCurve beta2 = ComputeDispersionCurve(parameter, DispersionQuantity::Beta2, 1060.0, 1060.0, 0.0, 1);
    EXPECT_NEAR(beta2.value[0], 0.02, 1e-12);
    const CDispersionCurve d = ComputeDispersionCurve(parameter, DispersionQuantity::D, 1060.0, 1060.0, 0.0, 1);
    // D = -2πc·beta2/λ². The powers of ten of the units cancel, so nanometres go in directly:
    // -1.88365e9 × 0.02/1123600 = about -33.53 ps/(nm km).
    EXPECT_NEAR(d.value[0], -kTwoPiC * 0.02 / (1060.0 * 1060.0), 1e-9);
    const CDispersionCurve none = ComputeDispersionCurve(parameter, DispersionQuantity::None, 900.0, 1200.0, 0.0, 3);
    EXPECT_EQ(none.value, std::vector<double>(3, 0.0));
}

// ---- Photonic crystal fibre tables

TEST(PcfTables, BandFollowsThePitch) {
    const CSellmeierCoefficients silica{1, 0.6961663, 0.4079426, 0.8974794, 0.00467914826, 0.0135120631, 97.9340025};
    std::vector<double> wavelengths;
    // Hole diameter 2 and pitch 5. The samples span 0.1 to 2 times the pitch, here 0.5 to 10 µm.
    const CDataArrayComplex table = BuildPcfTable(PcfTable::VW, "2", "5", silica, wavelengths);
    ASSERT_EQ(wavelengths.size(), 1000u);
    EXPECT_DOUBLE_EQ(wavelengths.front(), 0.5);
    EXPECT_DOUBLE_EQ(wavelengths.back(), 10.0);
    CDispersionModel model;
    // The model gets other glass constants than the table, yet the values must match exactly, so V
    // (real part) and W (imaginary part) may not depend on the glass.
    model.SetPcfParameters(2, 5, 1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(table.GetReal(500), model.PcfVParameter(wavelengths[500]));
    EXPECT_EQ(table.GetImag(500), model.PcfWParameter(wavelengths[500]));

    // With a zero pitch there is no band, and the wavelengths of the previous call must be
    // overwritten with zeros. ASSERT stops at the first mismatch rather than reporting up to a
    // thousand.
    BuildPcfTable(PcfTable::Dispersion, "2", "0", silica, wavelengths);
    for (double lambda : wavelengths) ASSERT_EQ(lambda, 0.0);

    EXPECT_DOUBLE_EQ(PcfHoleRatio("2", "5"), 0.4);
    // A pitch that is zero or no number gives 0 instead of a division by zero. Trailing units and
    // leading blanks are ignored, as 1.5/3 = 0.5 shows.
    EXPECT_EQ(PcfHoleRatio("2", "0"), 0.0);
    EXPECT_EQ(PcfHoleRatio("2", "pitch"), 0.0);
    EXPECT_DOUBLE_EQ(PcfHoleRatio("1.5um", " 3"), 0.5);
}

TEST(PcfTables, CopiesCarryTheirTitles) {
    test::CRecordingUi ui;
    const CSellmeierCoefficients silica{1, 0.6961663, 0.4079426, 0.8974794, 0.00467914826, 0.0135120631, 97.9340025};
    struct Case {
        PcfTable kind;
        const char* message;
        size_t tabs;
    };
    for (const Case& c : {Case{PcfTable::Dispersion, "2 column(s) copied to clipboard containing [lambda (um), D (ps/nm/km)].", 1},
                          Case{PcfTable::VW, "3 column(s) copied to clipboard containing [lambda (um), V, W].", 2},
                          Case{PcfTable::EffectiveIndex, "2 column(s) copied to clipboard containing [lambda (um), n_eff].", 1}}) {
        CopyPcfTable(c.kind, "2", "5", silica, true);
        EXPECT_EQ(ui.messages.back(), c.message);
        const std::string& text = ui.clipboard.back();
        // There is no header row: the first line already holds the smallest wavelength, 0.1 × 5.
        // Tabs separate the columns, so three columns give two tabs.
        const std::string first = text.substr(0, text.find("\r\n"));
        EXPECT_EQ(static_cast<size_t>(std::count(first.begin(), first.end(), '\t')), c.tabs);
        EXPECT_EQ(first.substr(0, 4), "0.5\t");
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1000);
    }
}

}  // namespace
}  // namespace lumivo
