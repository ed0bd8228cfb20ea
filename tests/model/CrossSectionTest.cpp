#include <gtest/gtest.h>

#include <cmath>

#include "CCrossSection.h"
#include "PhysicalConstants.h"

namespace lumivo {
namespace {

// One Gaussian absorption peak and nothing else.
CCrossSection SinglePeak(double height, double centre, double fwhm, int slot = 0) {
    CCrossSection cs;
    cs.abs_height.fill(0.0);
    cs.abs_center.fill(0.0);
    cs.abs_fwhm.fill(0.0);
    cs.abs_height[slot] = height;
    cs.abs_center[slot] = centre;
    cs.abs_fwhm[slot] = fwhm;
    return cs;
}

TEST(CrossSection, DefaultYtterbiumPeaks) {
    const CCrossSection cs;
    EXPECT_DOUBLE_EQ(cs.GetAbsorption(975.0, 4), 2.325e-24);
    const double all = cs.GetAbsorption(975.0, -1);
    EXPECT_GT(all, 2.325e-24);  // the tails of the other peaks add a little
    EXPECT_LT(all, 1.15 * 2.325e-24);
    EXPECT_DOUBLE_EQ(cs.GetEmission(975.0, 0), 2.325e-24);
    EXPECT_FALSE(cs.mccumber);

    // The sum over all peaks is the sum of the single peaks.
    double sum = 0.0;
    for (int j = 0; j < CCrossSection::kPeakCount; ++j) sum += cs.GetEmission(1030.0, j);
    EXPECT_NEAR(cs.GetEmission(1030.0, -1), sum, 1e-15 * sum);

    for (double lambda : {900.0, 975.0, 1030.0}) {
        EXPECT_EQ(cs.GetAbsorption(lambda, 7), 0.0);   // unused slot
        EXPECT_EQ(cs.GetAbsorption(lambda, 15), 0.0);  // no such peak
        EXPECT_EQ(cs.GetEmission(lambda, 15), 0.0);
    }
    // Wavelength 0 lies infinitely far from every peak.
    EXPECT_EQ(cs.GetAbsorption(0.0, -1), 0.0);
}

// A peak is Gaussian in frequency with the FWHM converted from wavelength: at half that frequency
// width from the centre it has fallen to exactly half its height.
TEST(CrossSection, GaussianPeakHalfMaximum) {
    struct Case {
        double height, centre, fwhm;
    };
    const Case cases[] = {{100.0, 1000.0, 40.0}, {2325.0, 975.0, 4.0}, {1.0, 1550.0, 300.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre);
        const CCrossSection cs = SinglePeak(c.height, c.centre, c.fwhm, 3);
        const double peakFrequency = kSpeedOfLight / c.centre;
        const double frequencyFwhm =
            kSpeedOfLight / (c.centre - c.fwhm / 2) - kSpeedOfLight / (c.centre + c.fwhm / 2);
        EXPECT_DOUBLE_EQ(cs.GetAbsorption(c.centre, -1), c.height * 1e-27);
        for (double side : {-0.5, 0.5}) {
            const double lambda = kSpeedOfLight / (peakFrequency + side * frequencyFwhm);
            EXPECT_NEAR(cs.GetAbsorption(lambda, 3), 0.5 * c.height * 1e-27, 1e-6 * c.height * 1e-27);
        }
        EXPECT_EQ(cs.GetAbsorption(c.centre, 2), 0.0);
    }
}

TEST(CrossSection, PeaksAtTheirCentresAddUp) {
    CCrossSection cs = SinglePeak(100.0, 900.0, 10.0, 0);
    cs.abs_height[1] = 50.0;
    cs.abs_center[1] = 1100.0;
    cs.abs_fwhm[1] = 10.0;
    // 200 nm apart at 10 nm width: each peak is negligible at the other's centre.
    EXPECT_DOUBLE_EQ(cs.GetAbsorption(900.0, -1), 100e-27);
    EXPECT_DOUBLE_EQ(cs.GetAbsorption(1100.0, -1), 50e-27);
    // Overlapping: the sum at the shared centre is the sum of heights.
    cs.abs_center[1] = 900.0;
    EXPECT_DOUBLE_EQ(cs.GetAbsorption(900.0, -1), 150e-27);
}

TEST(CrossSection, InvalidPeaksAreIgnored) {
    struct Case {
        double centre, fwhm;
    };
    const Case cases[] = {{900.0, 900.0}, {900.0, 1200.0}, {0.0, 10.0}, {-900.0, 10.0}, {900.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre << " / " << c.fwhm);
        const CCrossSection cs = SinglePeak(100.0, c.centre, c.fwhm);
        EXPECT_EQ(cs.GetAbsorption(std::fabs(c.centre) + 1.0, -1), 0.0);
        EXPECT_EQ(cs.GetAbsorption(std::fabs(c.centre) + 1.0, 0), 0.0);
    }
}

// McCumber: sigma_e/sigma_a = exp((E0 - h nu)/kT); the fixed constants stand for T = 300 K and a
// zero-line wavelength of 977 nm.
TEST(CrossSection, McCumberEmission) {
    CCrossSection cs;
    cs.mccumber = true;
    const double hcOverK = 1.438776877e-2;  // m·K
    const double temperature = 300.0;
    const double zeroLine = 977e-9;
    for (double lambdaNm : {920.0, 977.0, 1030.0, 1064.0}) {
        SCOPED_TRACE(lambdaNm);
        const double absorption = cs.GetAbsorption(lambdaNm, -1);
        const double ratio = std::exp(hcOverK / temperature * (1.0 / zeroLine - 1.0 / (lambdaNm * 1e-9)));
        EXPECT_NEAR(cs.GetEmission(lambdaNm, -1) / absorption, ratio, 1e-4 * ratio);
        EXPECT_DOUBLE_EQ(
            cs.GetEmission(lambdaNm, 4),
            cs.GetAbsorption(lambdaNm, 4) * std::exp(49.0882600258046 - 47959.230045211094 / lambdaNm));
    }
    EXPECT_LT(cs.GetEmission(920.0, -1), cs.GetAbsorption(920.0, -1));
    EXPECT_GT(cs.GetEmission(1030.0, -1), cs.GetAbsorption(1030.0, -1));
    EXPECT_EQ(cs.GetEmission(0.0, -1), 0.0);
}

TEST(CrossSection, DopingConversions) {
    const CCrossSection cs;
    EXPECT_NEAR(cs.IonDensityFromPpm(1000.0), 7.66e24, 0.01e24);
    for (double ppm : {1.0, 1000.0, 5e4})
        EXPECT_NEAR(cs.PpmFromIonDensity(cs.IonDensityFromPpm(ppm)), ppm, 1e-12 * ppm);
    for (double mol : {0.01, 0.5, 3.0}) {
        const double n = cs.IonDensityFromMolPercent(mol);
        EXPECT_GT(n, 0.0);
        EXPECT_NEAR(cs.MolPercentFromIonDensity(n), mol, 1e-12 * mol);
    }
    // Mol percent does not depend on the host density setting; ppm does.
    CCrossSection denser;
    denser.host_density = 4400.0;
    EXPECT_EQ(denser.IonDensityFromMolPercent(1.0), cs.IonDensityFromMolPercent(1.0));
    EXPECT_DOUBLE_EQ(denser.IonDensityFromPpm(1000.0), 2.0 * cs.IonDensityFromPpm(1000.0));
}

}  // namespace
}  // namespace lumivo
