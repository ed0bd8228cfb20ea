// The beam chart of the free-space model and the cell's eigenmode, against Gaussian-beam optics.
#include <gtest/gtest.h>

#include <cmath>

#include "BeamPropagationChart.h"
#include "DialogRulesTestSupport.h"
#include "ParameterRows.h"

namespace lumivo {
namespace {

// The test framework builds a new fixture for each test, so parameters changed in one test do not
// reach the next. Within a test they persist from step to step.
class BeamPropagationChartTest : public testing::Test {
protected:
    test::ParsedParameter p;
    CDataArrayComplex field = test::MakeGaussianField(64, 1e-12, 1000e-9);
};

TEST_F(BeamPropagationChartTest, EigenmodeOfAStableCellAndNoneOfAnUnstableOne) {
    // For a lens of focal length f repeated at distance d, the cell is stable while |1 − d/(2f)| <
    // 1. Here the value is 0.5, the squared beam radius is λd/(π·sqrt(1 − 0.5²)) = 3.68e-7 m², and
    // so the diameter is 1.2125 mm. The front radius is 2f = 2 m.
    p.set.SetExpression(kRowBpmDistance, "1");
    p.set.SetExpression(kRowBpmFocalLength, "1");
    ASSERT_TRUE(ApplyCavityEigenmode(p.set, 1000e-9));
    EXPECT_NEAR(p.set.GetValue(kRowBpmInitialBeamDiameter), 0.0012125, 1e-7);
    EXPECT_NEAR(p.set.GetValue(kRowBpmInitialPhaseFrontRadius), 2.0, 1e-5);

    // The eigenmode comes back after a pass: the chart's diameter at the next optic equals the first.
    p.set.SetExpression(kRowSteps, "10");
    // One pass is enough, because an eigenmode repeats after every period. This ties the formula
    // of ApplyCavityEigenmode to the propagation used by the chart.
    p.set.SetExpression(kRowBpmPasses, "1");
    CChartModel chart;
    BuildBeamPropagationChart(p.set, field, chart);
    const ChartSeries& linear = chart.GetSeries(0);
    EXPECT_NEAR(linear.y.back() / linear.y.front(), 1.0, 1e-4);

    // Now 1 − 5/2 = −1.5 lies outside the stable range, so no eigenmode exists. The call must
    // report this and leave the old expression as it was.
    p.set.SetExpression(kRowBpmDistance, "5");
    const std::string diameter = p.set.GetExpression(kRowBpmInitialBeamDiameter);
    EXPECT_FALSE(ApplyCavityEigenmode(p.set, 1000e-9));
    EXPECT_EQ(p.set.GetExpression(kRowBpmInitialBeamDiameter), diameter);
    // A distance of 0 gives exactly 1, the edge of the stable range, where the formula for the
    // radius would divide zero by zero.
    p.set.SetExpression(kRowBpmDistance, "0");
    EXPECT_FALSE(ApplyCavityEigenmode(p.set, 1000e-9));
}

TEST_F(BeamPropagationChartTest, AFlatFrontSpreadsFromItsWaistAsAGaussianBeam) {
    // Optics too weak to act: the beam diverges freely over 4 passes of 2 m.
    p.set.SetExpression(kRowBpmFocalLength, "1e30");
    p.set.SetExpression(kRowBpmDistance, "2");
    p.set.SetExpression(kRowBpmPasses, "4");
    p.set.SetExpression(kRowSteps, "16");
    p.set.SetExpression(kRowBpmInitialBeamDiameter, "1e-3");
    const double lambda = 1000e-9;
    // The Rayleigh length of a waist of 0.5 mm radius is about 0.785 m, so the 8 m path is long
    // enough to spread the diameter about tenfold, to some 10.2 mm.
    const double zR = kPi * 0.5e-3 * 0.5e-3 / lambda;
    // Both spellings must mean a flat front: a radius of 0 is not taken as an infinitely strong
    // curvature.
    for (const char* flat : {"inf", "0"}) {
        p.set.SetExpression(kRowBpmInitialPhaseFrontRadius, flat);
        CChartModel chart;
        BuildBeamPropagationChart(p.set, field, chart);
        ASSERT_EQ(chart.GetSeriesCount(), 1);
        const ChartSeries& linear = chart.GetSeries(0);
        // 16 steps give 17 points, since both ends are included, spaced 8 m / 16 = 0.5 m apart.
        ASSERT_EQ(linear.x.size(), 17u);
        EXPECT_EQ(chart.Axis(ChartAxisId::kX).fixedRange.max, 8.0);
        for (size_t i = 0; i < linear.x.size(); ++i) {
            EXPECT_NEAR(linear.x[i], 0.5 * i, 1e-12);
            const double z = linear.x[i];
            // The diameter is plotted in µm, so the input of 1e-3 m appears as 1e3.
            EXPECT_NEAR(linear.y[i], 1e3 * std::sqrt(1 + (z / zR) * (z / zR)), 1e-6) << flat << " at " << z;
        }
    }
}

// A beam without width makes divergence and intensity divide by zero. The test leaves open how
// many points the chart keeps, but x and y must stay paired and each plotted y must be finite.
TEST_F(BeamPropagationChartTest, AnInputDiameterOfZeroPutsNoNumberThatIsNoneIntoTheChart) {
    p.set.NLSE_USE_BPM_NONLINEAR_FOCUSING = true;
    p.set.SetExpression(kRowSteps, "4");
    p.set.SetExpression(kRowBpmInitialBeamDiameter, "0");
    CChartModel chart;
    BuildBeamPropagationChart(p.set, field, chart);
    ASSERT_EQ(chart.GetSeriesCount(), 2);
    for (int k = 0; k < chart.GetSeriesCount(); ++k) {
        const ChartSeries& s = chart.GetSeries(k);
        EXPECT_EQ(s.x.size(), s.y.size());
        for (double y : s.y) EXPECT_TRUE(std::isfinite(y)) << s.name;
    }
}

TEST_F(BeamPropagationChartTest, SeriesLengthAndSteps) {
    struct Case {
        bool initialFocusing, nonlinear;
        const char* steps;
        size_t series, points;
        double length;
    };
    // Passes 8 × distance 1 m, plus the initial distance of 3 m with initial focusing.
    for (const Case& c : {Case{false, false, "1", 1, 1, 8.0}, Case{false, true, "1", 2, 1, 8.0},
                          Case{true, true, "5", 2, 6, 11.0}, Case{true, false, "0", 1, 1, 11.0}}) {
        // All cases share one parameter set, so both flags and the steps are written every time;
        // otherwise a case would inherit the settings of the one before.
        p.set.NLSE_USE_BPM_INITIAL_FOCUSING = c.initialFocusing;
        p.set.NLSE_USE_BPM_NONLINEAR_FOCUSING = c.nonlinear;
        p.set.SetExpression(kRowSteps, c.steps);
        CChartModel chart;
        BuildBeamPropagationChart(p.set, field, chart);
        ASSERT_EQ(chart.GetSeriesCount(), static_cast<int>(c.series));
        EXPECT_EQ(chart.GetSeries(0).name, "linear");
        // The colour holds blue in its highest byte, as in a Windows COLORREF, so 0x800000 is blue
        // and not red.
        EXPECT_EQ(chart.GetSeries(0).lineColour, 0x800000u);  // dark blue
        if (c.nonlinear) {
            EXPECT_EQ(chart.GetSeries(1).name, "nonlinear (approx.)");
        }
        for (int k = 0; k < chart.GetSeriesCount(); ++k) {
            const ChartSeries& s = chart.GetSeries(k);
            EXPECT_EQ(s.x.size(), c.points);
            EXPECT_EQ(s.x.front(), 0.0);
            // With 0 or 1 steps the series is the single point at x = 0, while 5 steps over 11 m
            // give 6 points, 2.2 m apart, ending at the full length.
            EXPECT_NEAR(s.x.back(), c.points == 1 ? 0.0 : c.length, 1e-12);
        }
        // The axis spans the whole length even when the series has only its starting point.
        EXPECT_EQ(chart.Axis(ChartAxisId::kX).fixedRange.max, c.length);
        EXPECT_EQ(chart.GetMaxZoomFactor(), 100.0);
        EXPECT_EQ(chart.GetLegendPlace(), ChartLegendPlace::kTopRight);
        // Both beams start with the input diameter, 2500 µm.
        for (int k = 0; k < chart.GetSeriesCount(); ++k) EXPECT_NEAR(chart.GetSeries(k).y.front(), 2500.0, 1e-9);
    }
}

}  // namespace
}  // namespace lumivo
