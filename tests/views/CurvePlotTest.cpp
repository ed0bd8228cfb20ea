// The curve plot of a field: one value per pixel column, spikes kept, scales, drawing.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CDataArrayComplex.h"
#include "CDataArrayComplexPlot.h"

namespace lumivo {
namespace {

TEST(CurvePlot, ManySamplesGiveOneValuePerColumnAndASpikeStays) {
    CDataArrayComplex field(16384);
    field.Clear();
    field.SetValue(8191, 2.0, 0.0);
    field.UpdateStatistics();
    CDataArrayComplexPlot plot;
    plot.m_selector.SetPointCount(16384);
    std::vector<int> y;
    plot.ReduceToColumns(field, CDataArrayComplexPlot::kIntensity, false, 1.0, 100, 500, y);
    ASSERT_EQ(y.size(), 500u);
    int peak = 0, nonZero = 0;
    for (int v : y) {
        peak = std::max(peak, v);
        nonZero += v != 0;
    }
    EXPECT_EQ(peak, 100);
    EXPECT_EQ(nonZero, 1);
}

TEST(CurvePlot, LinearAndLogarithmicValues) {
    CDataArrayComplex field(4);
    field.SetValue(0, 1.0, 0.0);
    field.SetValue(1, std::sqrt(0.001), 0.0);
    field.SetValue(2, std::sqrt(std::sqrt(0.001)), 0.0);  // intensity 10^-1.5 = 0.0316
    field.SetValue(3, std::numeric_limits<double>::quiet_NaN(), 0.0);
    field.UpdateStatistics();
    field.max_abs = 1.0;  // the NaN sample must not decide the scale
    field.max_component = 1.0;
    using P = CDataArrayComplexPlot;
    EXPECT_EQ(P::GetPlotValue(field, P::kIntensity, 0, true, 3.0, 1.0), 1.0);
    EXPECT_EQ(P::GetPlotValue(field, P::kIntensity, 1, true, 3.0, 1.0), 0.0);
    EXPECT_NEAR(P::GetPlotValue(field, P::kIntensity, 2, true, 3.0, 1.0), 0.5, 1e-12);
    EXPECT_EQ(P::GetPlotValue(field, P::kIntensity, 3, true, 3.0, 1.0), 0.0);
    EXPECT_EQ(P::GetPlotValue(field, P::kReal, 3, false, 3.0, 1.0), 0.0);
    EXPECT_NEAR(P::GetPlotValue(field, P::kReal, 2, true, 3.0, 2.0), 2.0 * std::pow(0.001, 0.25), 1e-12);
}

TEST(CurvePlot, ReversedPutsTheFirstSampleRight) {
    CDataArrayComplex field(3);
    field.SetValue(0, 1.0, 0.0);
    field.SetValue(1, 0.0, 0.0);
    field.SetValue(2, 0.0, 0.0);
    field.UpdateStatistics();
    CDataArrayComplexPlot plot;
    plot.m_selector.SetPointCount(3);
    plot.m_bReversed = true;
    std::vector<int> y;
    plot.ReduceToColumns(field, CDataArrayComplexPlot::kReal, false, 1.0, 10, 11, y);
    EXPECT_EQ(y[10], 10);
    EXPECT_EQ(y[0], 0);
}

// The curve is painted in its colour; a missing field or an empty rectangle paints nothing.
TEST(CurvePlot, DrawsTheEnabledCurveInItsColour) {
    CDataArrayComplex field(64);
    for (int i = 0; i < 64; ++i) field.SetValue(i, 1.0, 0.0);
    field.UpdateStatistics();
    wxBitmap bitmap(100, 50, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        CDataArrayComplexPlot plot;
        plot.m_selector.SetPointCount(64);
        plot.m_bCurve = {1, 0, 0, 0};
        plot.m_colour[CDataArrayComplexPlot::kReal] = 0x0000FF;  // red
        plot.m_rect = DeviceRect{0, 10, 100, 50};
        plot.Draw(nullptr, dc, true, false, 1, 1.0, 255);
        plot.Draw(&field, dc, true, false, 1, 1.0, 255);
    }
    // Full scale reaches the top of the rectangle: row 10, red, white elsewhere.
    wxNativePixelData data(bitmap);
    wxNativePixelData::Iterator p(data);
    p.MoveTo(data, 50, 10);
    EXPECT_GT(p.Red(), 200);
    EXPECT_LT(p.Green(), 120);
    p.MoveTo(data, 50, 30);
    EXPECT_EQ(p.Green(), 255);
}

}  // namespace
}  // namespace lumivo
