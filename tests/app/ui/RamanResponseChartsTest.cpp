// The Raman response charts: the response is normalised, its spectrum at zero offset is the material
// gain 2·n2·fR·ω0/c, and the charts carry the names, titles and ranges the dialog shows.
#include <gtest/gtest.h>

#include <numeric>

#include "ChartTestSupport.h"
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
    CChartModel time, spectrum;
    BuildRamanResponseCharts(p.set, &field, false, time, spectrum);

    const ChartSeries* h = test::FindSeries(time, "h(t)_r");
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->x.size(), static_cast<size_t>(n));
    EXPECT_NE(test::FindSeries(time, "h(t)_i"), nullptr);
    // ∫ h_R dt = 1 for the default response; the sum over the samples is that integral within the
    // grid's discretisation error (dt ≈ 1.2 fs against the 12.2 fs period).
    const double dt = field.sample_axis.GetTimeStep();
    EXPECT_NEAR(std::accumulate(h->y.begin(), h->y.end(), 0.0) * dt, 1.0, 1e-3);
    // x in fs, centred: sample n/2 is t = 0.
    EXPECT_NEAR(h->x[n / 2], 0.0, 1e-9);
    EXPECT_NEAR(h->x[n / 2 + 1], dt * 1e15, 1e-9);

    const ChartSeries* g = test::FindSeries(spectrum, "g(f)_r");
    ASSERT_NE(g, nullptr);
    EXPECT_NE(test::FindSeries(spectrum, "g(f)_i"), nullptr);
    ASSERT_EQ(g->x.size(), static_cast<size_t>(n));
    EXPECT_NEAR(g->x[n / 2], 0.0, 1e-9);
    // At zero offset h̃ = ∫ h_R dt = 1: g = 2·(2π f0/c)·n2·fR, in m/W.
    const double g0 = 2.0 * kTwoPi / lambda * 3.2e-20 * 0.18;
    EXPECT_NEAR(g->y[n / 2] / g0, 1.0, 2e-3);

    EXPECT_EQ(time.Axis(ChartAxisId::kX).title, "t-t' (fs)");
    EXPECT_EQ(time.Axis(ChartAxisId::kLeftY).title, "hR (1/s)");
    EXPECT_EQ(spectrum.Axis(ChartAxisId::kX).title, "f (THz)");
    EXPECT_EQ(spectrum.Axis(ChartAxisId::kLeftY).title, "gR (m/W)");
    const ChartRange window = time.Axis(ChartAxisId::kX).fixedRange;
    EXPECT_DOUBLE_EQ(window.min, -10000.0);
    EXPECT_DOUBLE_EQ(window.max, 10000.0);
    EXPECT_FALSE(time.Axis(ChartAxisId::kX).automatic);
    EXPECT_DOUBLE_EQ(time.GetMaxZoomFactor(), 1e5);
    const ChartRange span = spectrum.Axis(ChartAxisId::kX).fixedRange;
    EXPECT_DOUBLE_EQ(span.max, field.sample_axis.freq_intervall / 2 * 1e-12);
    EXPECT_DOUBLE_EQ(span.min, -span.max);
    EXPECT_EQ(spectrum.GetLegendPlace(), ChartLegendPlace::kNone);
    // Colours 0x00BBGGRR: black, dark green (0, 100, 0), dark red (139, 0, 0).
    EXPECT_EQ(h->lineColour, 0x000000u);
    EXPECT_EQ(g->lineColour, 0x006400u);
    EXPECT_EQ(test::FindSeries(spectrum, "g(f)_i")->lineColour, 0x00008Bu);
}

TEST(RamanResponseChartsTest, ConvolutionChartsTheGainTheFieldSees) {
    test::ParsedParameter p;
    p.set.SetExpression(kRowRamanFraction, "0.18");
    const CDataArrayComplex field = test::MakeGaussianField(1024, 4e-12, 1060e-9, 1e3);
    CChartModel plainTime, plainSpectrum, time, spectrum;
    BuildRamanResponseCharts(p.set, &field, false, plainTime, plainSpectrum);
    BuildRamanResponseCharts(p.set, &field, true, time, spectrum);
    EXPECT_EQ(spectrum.Axis(ChartAxisId::kLeftY).title, "gR (1/m)");
    ASSERT_EQ(spectrum.GetSeries(0).y.size(), 1024u);
    EXPECT_NE(spectrum.GetSeries(0).y, plainSpectrum.GetSeries(0).y);
    // The response itself does not depend on the choice.
    EXPECT_EQ(time.GetSeries(0).y, plainTime.GetSeries(0).y);
}

TEST(RamanResponseChartsTest, WithoutAFieldTheChartsHaveOnlyTheirSeries) {
    test::ParsedParameter p;
    CChartModel time, spectrum;
    BuildRamanResponseCharts(p.set, nullptr, false, time, spectrum);
    ASSERT_EQ(time.GetSeriesCount(), 2);
    ASSERT_EQ(spectrum.GetSeriesCount(), 2);
    for (const CChartModel* chart : {&time, &spectrum})
        for (int k = 0; k < chart->GetSeriesCount(); ++k) EXPECT_TRUE(chart->GetSeries(k).x.empty());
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
