// The Raman response charts: the response is normalised, its spectrum at zero offset is the material
// gain 2·n2·fR·ω0/c, and the charts carry the names, titles and ranges the dialog shows.
#include <gtest/gtest.h>

#include <numeric>

#include "DialogRulesTestSupport.h"
#include "ParameterRows.h"
#include "RamanResponseCharts.h"

namespace lumivo {
namespace {

TEST(RamanResponseChartsTest, ResponseAndGainAgainstTheirKnownValues) {
    test::ParsedParameter p;
    p.set.SetExpression(kRowRamanFraction, "0.18");
    const double lambda = 1060e-9;
    const int n = 1 << 14;
    const CDataArrayComplex field = test::MakeGaussianField(n, 20e-12, lambda);
    const CRamanResponseCharts charts = BuildRamanResponseCharts(p.set, &field, false);

    const CChartSeries* h = charts.time.Find("h(t)_r");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->x.size(), static_cast<size_t>(n));
    EXPECT_NE(charts.time.Find("h(t)_i"), nullptr);
    // ∫ h_R dt = 1 for the default response; the sum over the samples is that integral within the
    // grid's discretisation error (dt ≈ 1.2 fs against the 12.2 fs period).
    const double dt = field.sample_axis.GetTimeStep();
    EXPECT_NEAR(std::accumulate(h->y.begin(), h->y.end(), 0.0) * dt, 1.0, 1e-3);
    // x in fs, centred: sample n/2 is t = 0.
    EXPECT_NEAR(h->x[n / 2], 0.0, 1e-9);
    EXPECT_NEAR(h->x[n / 2 + 1], dt * 1e15, 1e-9);

    const CChartSeries* g = charts.spectrum.Find("g(f)_r");
    ASSERT_NE(g, nullptr);
    EXPECT_NE(charts.spectrum.Find("g(f)_i"), nullptr);
    ASSERT_EQ(g->x.size(), static_cast<size_t>(n));
    EXPECT_NEAR(g->x[n / 2], 0.0, 1e-9);
    // At zero offset h̃ = ∫ h_R dt = 1: g = 2·(2π f0/c)·n2·fR, in m/W.
    const double g0 = 2.0 * kTwoPi / lambda * 3.2e-20 * 0.18;
    EXPECT_NEAR(g->y[n / 2] / g0, 1.0, 2e-3);

    EXPECT_EQ(charts.time.xTitle, "t-t' (fs)");
    EXPECT_EQ(charts.time.yTitle, "hR (1/s)");
    EXPECT_EQ(charts.spectrum.xTitle, "f (THz)");
    EXPECT_EQ(charts.spectrum.yTitle, "gR (m/W)");
    EXPECT_DOUBLE_EQ(charts.time.xMin, -10000.0);
    EXPECT_DOUBLE_EQ(charts.time.xMax, 10000.0);
    EXPECT_DOUBLE_EQ(charts.time.maxZoom, 1e5);
    EXPECT_DOUBLE_EQ(charts.spectrum.xMax, field.sample_axis.freq_intervall / 2 * 1e-12);
    EXPECT_DOUBLE_EQ(charts.spectrum.xMin, -charts.spectrum.xMax);
    EXPECT_EQ(charts.time.Find("h(t)_r")->colour, 0x000000u);
    EXPECT_EQ(charts.spectrum.Find("g(f)_r")->colour, 0x006400u);
    EXPECT_EQ(charts.spectrum.Find("g(f)_i")->colour, 0x8B0000u);
}

TEST(RamanResponseChartsTest, ConvolutionChartsTheGainTheFieldSees) {
    test::ParsedParameter p;
    p.set.SetExpression(kRowRamanFraction, "0.18");
    const CDataArrayComplex field = test::MakeGaussianField(1024, 4e-12, 1060e-9, 1e3);
    const CRamanResponseCharts plain = BuildRamanResponseCharts(p.set, &field, false);
    const CRamanResponseCharts convolved = BuildRamanResponseCharts(p.set, &field, true);
    EXPECT_EQ(convolved.spectrum.yTitle, "gR (1/m)");
    ASSERT_EQ(convolved.spectrum.series[0].y.size(), 1024u);
    EXPECT_NE(convolved.spectrum.series[0].y, plain.spectrum.series[0].y);
    // The response itself does not depend on the choice.
    EXPECT_EQ(convolved.time.series[0].y, plain.time.series[0].y);
}

TEST(RamanResponseChartsTest, WithoutAFieldTheChartsHaveOnlyTheirSeries) {
    test::ParsedParameter p;
    const CRamanResponseCharts charts = BuildRamanResponseCharts(p.set, nullptr, false);
    ASSERT_EQ(charts.time.series.size(), 2u);
    ASSERT_EQ(charts.spectrum.series.size(), 2u);
    for (const CChartData* chart : {&charts.time, &charts.spectrum})
        for (const CChartSeries& s : chart->series) EXPECT_TRUE(s.x.empty());
}

TEST(RamanResponseChartsTest, PresetsSetResponseAndN2) {
    test::ParsedParameter p;
    const std::string response = p.set.NLSE_HR;
    ApplyRamanPreset(p.set, 0);
    ApplyRamanPreset(p.set, 5);
    EXPECT_EQ(p.set.NLSE_HR, response);
    ApplyRamanPreset(p.set, 4);
    EXPECT_EQ(p.set.NLSE_HR, "StepT(t)*(VoigtT(t,1.00,13.5,1.87,1.87)+VoigtT(t,0.0319,15.2,0.486,0.486))");
    EXPECT_EQ(p.set.GetExpression(kRowN2), "5.4e-20");
    ApplyRamanPreset(p.set, 1);
    EXPECT_EQ(p.set.NLSE_HR, response);
    EXPECT_EQ(p.set.GetExpression(kRowN2), "3.2e-20");
}

}  // namespace
}  // namespace lumivo
