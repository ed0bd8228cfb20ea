// The curve plot of a field drawn into a picture: values on the linear and logarithmic scale, one
// polyline point per column with a one-sample spike at full height, the reversed direction, the
// band over the curves, and the selector driving a real window.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cmath>
#include <limits>

#include "CDataArrayComplex.h"
#include "CDataArrayComplexPlot.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

// Serves as a sample value that must not reach the drawn scale: sample 4 of the scale test holds
// it and is expected to plot as 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Gives n samples with the same real value and no imaginary part. The statistics are not refreshed
// here, so callers run UpdateStatistics after they have placed their own samples.
CDataArrayComplex Field(int n, double background) {
    CDataArrayComplex field(n);
    for (int i = 0; i < n; ++i) field.SetValue(i, background, 0.0);
    return field;
}

// Draws the plot onto a white picture of the given size; the plot rectangle is the whole picture.
wxImage DrawOnWhite(CDataArrayComplexPlot& plot, const CDataArrayComplex& field, int width, int height, bool log) {
    wxBitmap bitmap(width, height, 24);
    {
        // The inner block ends the life of the memory DC before the bitmap is converted, because a
        // bitmap still selected into a DC should not be read.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        // Setting the same range and rectangle again keeps a band that was dragged before. The
        // band test relies on this, as it drags first and draws afterwards.
        plot.m_selector.SetRange(false, field.GetSize(), {0, 0, width, height});
        plot.Draw(&field, dc, true, log, 1, 1.0, 255);
        plot.DrawBand(dc);
    }
    return bitmap.ConvertToImage();
}

// The topmost painted row of a column (height when none).
int TopOfColumn(const wxImage& image, int x) {
    // White sums to 765 and counts as empty; a pixel counts as painted below 600, an average of
    // 200 per channel. Faint edge pixels are thus passed over.
    for (int y = 0; y < image.GetHeight(); ++y)
        if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 200) return y;
    return image.GetHeight();
}

TEST(CurvePlotTest, PlotValuesOnTheLinearAndTheLogarithmicScale) {
    // With a depth of 3 decades, intensity 0.001 lies at the bottom and gives 0, while 10^-1.5 =
    // 0.0316 lies halfway: 1 - 1.5/3 = 0.5. Sample 1 therefore gives 0 as intensity but 0.5 as
    // amplitude, since its amplitude is 0.0316. Real and imaginary parts keep their sign and stay
    // linear even with log set.
    CDataArrayComplex field(6);
    field.SetValue(0, 1.0, 0.0);
    field.SetValue(1, std::sqrt(0.001), 0.0);
    field.SetValue(2, std::sqrt(0.0316227766), 0.0);
    field.SetValue(3, 0.0, -0.5);
    field.SetValue(4, kNaN, 0.0);
    field.SetValue(5, 1e-9, 0.0);
    field.UpdateStatistics();
    field.max_abs = 1.0;  // the NaN sample must not decide the scale
    field.max_component = 1.0;
    using Plot = CDataArrayComplexPlot;
    const struct {
        int kind, i;
        bool log;
        double expected;
    } cases[] = {
        {Plot::kIntensity, 0, true, 1.0},     {Plot::kIntensity, 1, true, 0.0},
        {Plot::kIntensity, 2, true, 0.5},     {Plot::kIntensity, 5, true, 0.0},
        {Plot::kIntensity, 4, true, 0.0},     {Plot::kAmplitude, 1, true, 0.5},
        {Plot::kIntensity, 2, false, 0.0316227766}, {Plot::kImag, 3, true, -0.5},
        {Plot::kReal, 1, false, std::sqrt(0.001)},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Plot::GetPlotValue(field, c.kind, c.i, c.log, 3.0, 1.0), c.expected, 1e-6)
            << "kind " << c.kind << " sample " << c.i << (c.log ? " log" : "");
    EXPECT_EQ(Plot::GetPlotValue(field, Plot::kIntensity, 2, true, 0.0, 1.0), 0.0);  // no depth: no NaN
    // The last argument scales the result: intensity 1.0 times 0.5 gives 0.5.
    EXPECT_NEAR(Plot::GetPlotValue(field, Plot::kIntensity, 0, false, 3.0, 0.5), 0.5, 1e-12);
}

TEST(CurvePlotTest, ASpikeOfOneSampleShowsAtFullHeightInItsColumn) {
    CDataArrayComplex field = Field(16384, 0.1);  // intensity 0.01 of the peak
    field.SetValue(12000, 1.0, 0.0);
    field.UpdateStatistics();
    CDataArrayComplexPlot plot;
    const wxImage image = DrawOnWhite(plot, field, 500, 200, false);
    // Sample 0 belongs to column 0 and sample 16383 to column 499, about 33 samples per column.
    // Here 12000 * 499 / 16383 = 365.5008, which rounds to column 366.
    const int spike = static_cast<int>(std::lround(12000.0 * 499 / 16383));
    EXPECT_LE(TopOfColumn(image, spike), 1);
    // The background of 0.01 is 2 pixels of the 200, so its curve stays near the bottom rows.
    EXPECT_GE(TopOfColumn(image, spike - 20), 196);
    EXPECT_GE(TopOfColumn(image, 100), 196);

    // DrawOnWhite would set the forward direction again, so the reversed plot is drawn by hand.
    // The spike moves from column 366 to 499 - 366 = 133.
    plot.m_selector.SetRange(true, 16384, {0, 0, 500, 200});  // reversed: mirrored
    wxBitmap bitmap(500, 200, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        plot.Draw(&field, dc, true, false, 1, 1.0, 255);
    }
    EXPECT_LE(TopOfColumn(bitmap.ConvertToImage(), 499 - spike), 1);
}

TEST(CurvePlotTest, NothingIsDrawnForMissingFieldsOrPlaces) {
    // A constant field of full height would leave a clear mark in the picture if one of the calls
    // below drew it.
    CDataArrayComplex field = Field(100, 1.0);
    field.UpdateStatistics();
    CDataArrayComplex empty;
    CDataArrayComplexPlot plot;
    wxBitmap bitmap(100, 50, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    plot.m_selector.SetRange(false, 100, {0, 0, 100, 50});
    plot.Draw(nullptr, dc, true, false, 1, 1.0, 255);
    plot.Draw(&empty, dc, true, false, 1, 1.0, 255);
    // A rectangle that starts left of the picture, at -1, counts as no place to draw.
    plot.m_selector.SetRange(false, 100, {-1, 0, 100, 50});
    plot.Draw(&field, dc, true, false, 1, 1.0, 255);
    plot.m_selector.SetRange(false, 200, {0, 0, 100, 50});  // set for another field
    plot.Draw(&field, dc, true, false, 1, 1.0, 255);
    // Takes the bitmap out of the DC before it is read; here the DC lives on to the end of the
    // test.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    for (int x = 0; x < 100; ++x) EXPECT_EQ(TopOfColumn(image, x), 50) << x;
}

TEST(CurvePlotTest, TheBandGoesOverTheCurvesInHalfTransparentGrey) {
    // A zero field keeps its curve at the bottom, so row 10 shows nothing but white paper and the
    // band.
    CDataArrayComplex field = Field(101, 0.0);
    field.UpdateStatistics();
    CDataArrayComplexPlot plot;
    plot.m_selector.SetRange(false, 101, {0, 0, 100, 40});

    // The selector reports capture, redraw and band changes through this interface. Empty answers
    // are enough here because the band is read from the picture.
    class NoWindow : public IPlotSelectorWindow {
        void CaptureMouse() override {}
        void RedrawNow() override {}
        void BandMoved(const DeviceRect*, const DeviceRect&) override {}
    } window;
    ASSERT_TRUE(plot.m_selector.OnLButtonDown({20, 10}, window));
    plot.m_selector.OnMouseMove(1, {60, 10}, window);
    const wxImage image = DrawOnWhite(plot, field, 100, 40, false);
    // The drag covers columns 20 to 60. Column 40 mixes white 255 with grey 96 to about 175, while
    // columns 70 and 10 lie outside and stay white.
    EXPECT_NEAR(image.GetRed(40, 10), (255 + 96) / 2, 2);
    EXPECT_EQ(image.GetRed(70, 10), 255);
    EXPECT_EQ(image.GetRed(10, 10), 255);
}

TEST(CurvePlotTest, TheSelectorCapturesTheMouseOfARealWindow) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "plot");
    frame->SetClientSize(200, 100);
    frame->Show();
    test::PumpEvents();
    CPlotSelectorWindow window(*frame);
    CPlotRangeSelector selector;
    selector.SetRange(false, 11, {0, 0, 200, 100});
    ASSERT_TRUE(selector.OnLButtonDown({30, 50}, window));
    EXPECT_TRUE(frame->HasCapture());
    selector.OnMouseMove(1, {90, 50}, window);
    EXPECT_EQ(selector.GetBandCurrent(), 5);  // 4.5 samples in: MulDiv rounds half away from zero
    // wxWidgets expects the capture to be released before its window is destroyed. Destroy itself
    // only queues the frame, so the events are pumped once more.
    frame->ReleaseMouse();
    frame->Destroy();
    test::PumpEvents();
}

}  // namespace
}  // namespace lumivo
