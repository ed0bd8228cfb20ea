// The sampled cross sections of the cross-section plot.
#include <gtest/gtest.h>

#include <cmath>

#include "CrossSectionPlotData.h"
#include "CrossSectionPresets.h"

namespace lumivo {
namespace {

// These tests build a CCrossSectionPlotData from a CCrossSection and check the sampled curves,
// their maxima and the wavelength axis. The real part of a sample holds absorption and the
// imaginary part emission, so one complex array carries both curves. Expected values come from the
// cross section's own getters where a table applies, and from the ratio of the two parts under the
// McCumber relation. The last tests push the range to its extremes, where it shrinks to one
// wavelength or would turn negative.
constexpr int kN = CCrossSectionPlotData::kSampleCount;

// Both ends of the range are samples, hence the division by kN - 1: for 810 to 1210 nm, j = 0
// gives 810 and j = kN - 1 gives 1210.
double Lambda(const CCrossSectionPlotData& plot, int j) {
    return plot.m_lambdaMinNm + j * (plot.m_lambdaMaxNm - plot.m_lambdaMinNm) / (kN - 1);
}

void ExpectAllFinite(const CCrossSectionPlotData& plot) {
    const auto finite = [](const CDataArrayComplex& a) {
        for (int j = 0; j < a.GetSize(); ++j)
            if (!std::isfinite(a.GetReal(j)) || !std::isfinite(a.GetImag(j))) return false;
        return std::isfinite(a.max_component) && std::isfinite(a.max_abs);
    };
    for (const CDataArrayComplex& row : plot.m_rows) EXPECT_TRUE(finite(row));
    EXPECT_TRUE(finite(plot.m_sum));
    EXPECT_TRUE(finite(plot.m_totalEmission));
    EXPECT_TRUE(std::isfinite(plot.m_axis.dMin) && std::isfinite(plot.m_axis.dMax));
}

// Default ytterbium peaks: absorption (950 ± 70) reaches lowest, emission (1030 ± 90) highest.
TEST(CrossSectionPlotData, TheRangeSpansTwoWidthsAroundEveryPeak) {
    CCrossSectionPlotData plot;
    plot.Build(CCrossSection());
    // Two widths below the absorption peak: 950 - 2 * 70 = 810. The upper end is 1030 + 2 * 90 =
    // 1210.
    EXPECT_EQ(plot.m_lambdaMinNm, 810.0);
    EXPECT_EQ(plot.m_lambdaMaxNm, 1210.0);
    EXPECT_EQ(plot.m_axis.title, "Wavelength");
    EXPECT_EQ(plot.m_axis.pow, -6);  // in µm
    EXPECT_DOUBLE_EQ(plot.m_axis.dMin, 0.81);
    EXPECT_DOUBLE_EQ(plot.m_axis.dMax, 1.21);
}

TEST(CrossSectionPlotData, RowsSumToTheTotalAndAreDrawnOnItsScale) {
    CCrossSection cs;
    ApplyCrossSectionPreset(cs, 3);
    CCrossSectionPlotData plot;
    plot.Build(cs);
    for (int j : {0, 300, 511, 1023}) {
        const double lambda = Lambda(plot, j);
        // Index -1 asks for the sum over the peaks, while a peak index such as 2 below gives one
        // row.
        EXPECT_NEAR(plot.m_sum.GetReal(j), cs.GetAbsorption(lambda, -1),
                    1e-12 * cs.GetAbsorption(lambda, -1));
        EXPECT_NEAR(plot.m_totalEmission.GetImag(j), cs.GetEmission(lambda, -1), 1e-36);
        EXPECT_EQ(plot.m_totalEmission.GetReal(j), 0.0);
        EXPECT_EQ(plot.m_rows[2].GetReal(j), cs.GetAbsorption(lambda, 2));
    }
    // A single row carries the maxima of the total emission instead of its own; the absorption sum
    // keeps a different maximum.
    EXPECT_EQ(plot.m_rows[4].max_component, plot.m_totalEmission.max_component);
    EXPECT_EQ(plot.m_rows[4].max_abs, plot.m_totalEmission.max_abs);
    EXPECT_NE(plot.m_sum.max_component, plot.m_totalEmission.max_component);
}

// With the McCumber relation the emission table is not read at all.
TEST(CrossSectionPlotData, McCumberScalesEveryEmissionCurveFromItsAbsorption) {
    CCrossSection cs;
    cs.mccumber = true;
    cs.em_height.fill(1e6);
    CCrossSectionPlotData plot;
    plot.Build(cs);
    int compared = 0;
    for (int j = 0; j < kN; j += 50) {
        // Far from the peaks the absorption underflows and the ratio below would be meaningless.
        // The negated comparison skips NaN as well.
        if (!(plot.m_sum.GetReal(j) > 1e-300)) continue;
        const double factor = plot.m_sum.GetImag(j) / plot.m_sum.GetReal(j);
        for (const CDataArrayComplex& row : plot.m_rows) {
            const double expected = row.GetReal(j) * factor;
            EXPECT_NEAR(row.GetImag(j), expected, 1e-12 * expected) << j;
        }
        ++compared;
    }
    // Guards against a loop that skipped nearly every sample and so compared nothing.
    EXPECT_GT(compared, 10);
    // The factor is the McCumber ratio, not the emission table: equal near the zero line (~977 nm).
    const int j977 =
        static_cast<int>((977.0 - plot.m_lambdaMinNm) / (plot.m_lambdaMaxNm - plot.m_lambdaMinNm) * (kN - 1));
    EXPECT_NEAR(plot.m_sum.GetImag(j977) / plot.m_sum.GetReal(j977), 1.0, 0.05);
}

TEST(CrossSectionPlotData, NoCrossSectionCollapsesTheRangeWithoutNaN) {
    CCrossSection cs;
    cs.abs_height.fill(0.0);
    cs.em_height.fill(0.0);
    CCrossSectionPlotData plot;
    plot.Build(cs);
    EXPECT_EQ(plot.m_lambdaMinNm, 950.0);
    EXPECT_EQ(plot.m_lambdaMaxNm, 950.0);
    ExpectAllFinite(plot);
    EXPECT_EQ(plot.m_sum.max_abs, 0.0);
}

// A width that reaches the centre would stretch the range to 0 nm or below.
TEST(CrossSectionPlotData, APeakAsWideAsItsCentreKeepsTheRangePositive) {
    for (bool mccumber : {false, true}) {
        CCrossSection cs;
        cs.mccumber = mccumber;
        cs.abs_fwhm[0] = 950.0;
        cs.em_fwhm[1] = 2000.0;
        CCrossSectionPlotData plot;
        plot.Build(cs);
        // Two widths below 950 nm would be 950 - 1900 = -950, so the lower limit is held at the
        // constant.
        EXPECT_EQ(plot.m_lambdaMinNm, CCrossSectionPlotData::kShortestWavelengthNm);
        // The widened absorption peak reaches only 950 + 1900 = 2850 nm, so this limit has to come
        // from the emission width of 2000 nm, with mccumber set too.
        EXPECT_GT(plot.m_lambdaMaxNm, 4000.0);
        ExpectAllFinite(plot);
    }
}

}  // namespace
}  // namespace lumivo
