// The chart window: its exported pictures read back at its size on white, the rubber band zooms and
// "Zoom Out" undoes it, the kept picture follows the model after Redraw, and series a log axis
// cannot show are left out without a wx complaint.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "CChartCtrl.h"
#include "ImageHandlers.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

// Builds a real chart window holding one sine curve, drives it with made-up mouse and key events,
// and checks the outcome in three places: the model's shown ranges, the control's band state and
// the pixels of rendered or saved pictures. The fixture makes a new frame and chart for each test
// and lets pending events run before the test body starts, because the tests read the plot
// rectangle at once and derive their mouse and pixel positions from it. Model changes are followed
// by a redraw and another round of events wherever a test goes on to check the frame.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGrey = 0x808080;

class ChartCtrlTest : public testing::Test {
protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "chart");
        chart = new CChartCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(640, 400));
        // A wxFrame stretches its only child over its client area, so this call fixes the size the
        // chart ends up with.
        m_frame->SetClientSize(640, 400);
        ChartSeries s;
        s.name = "sine";
        // Colours keep red in the lowest byte, so 0x0000FF reads back from a wxImage as 255, 0, 0.
        s.lineColour = kRed;
        s.lineWidth = 3.0;
        // 1001 points with x from 0 to 1 and y = sin(0) to sin(6), almost a full period. From i =
        // 524 on (3.144, just past pi) y is negative, which the logarithmic axis test relies on.
        for (int i = 0; i <= 1000; ++i) {
            s.x.push_back(i * 1e-3);
            s.y.push_back(std::sin(i * 6e-3));
        }
        chart->Model().AddSeries(s);
        chart->Model().chartAreaFill = kGrey;
        m_frame->Show();
        chart->Redraw();
        test::PumpEvents();
    }
    void TearDown() override {
        // Destroying the frame takes the chart with it. wx defers the deletion of a top-level
        // window, so events run once more before the next test.
        m_frame->Destroy();
        test::PumpEvents();
    }

    // Hands the event straight to the chart, without a real pointer. The button state is set by
    // hand because a made-up event carries none.
    void Mouse(wxEventType type, int x, int y, bool leftDown) {
        wxMouseEvent event(type);
        event.SetPosition({x, y});
        event.SetLeftDown(leftDown);
        event.SetEventObject(chart);
        chart->ProcessWindowEvent(event);
    }
    // Both coordinates are halved with integer division, so in a drag of one pixel the first
    // motion stays on the starting point.
    void Drag(int x0, int y0, int x1, int y1) {
        Mouse(wxEVT_LEFT_DOWN, x0, y0, true);
        Mouse(wxEVT_MOTION, (x0 + x1) / 2, (y0 + y1) / 2, true);
        Mouse(wxEVT_MOTION, x1, y1, true);
        Mouse(wxEVT_LEFT_UP, x1, y1, false);
        test::PumpEvents();
    }
    static bool HasColour(const wxImage& image, unsigned char r, unsigned char g, unsigned char b) {
        const unsigned char* data = image.GetData();
        for (long i = 0; i < static_cast<long>(image.GetWidth()) * image.GetHeight(); ++i)
            if (data[3 * i] == r && data[3 * i + 1] == g && data[3 * i + 2] == b) return true;
        return false;
    }

    CChartCtrl* chart = nullptr;

private:
    wxFrame* m_frame = nullptr;
};

TEST_F(ChartCtrlTest, ExportedPicturesReadBackAtTheChartSizeOnWhite) {
    EnsurePngHandler();
    const wxString folder = wxFileName::CreateTempFileName("lumivo-chart");
    // The call above creates a file to reserve the name; it has to go before a folder can take
    // that name.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    for (const char* name : {"chart.png", "chart.BMP", "chart.PNG"}) {
        SCOPED_TRACE(name);
        const std::string path = (folder + "/" + name).utf8_string();
        ASSERT_TRUE(chart->SaveImage(path));
        wxImage image;
        // The loader recognises the format by content, so it would also accept a PNG named .BMP;
        // the first bytes are therefore checked separately below.
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_ANY));
        EXPECT_EQ(image.GetSize(), chart->GetClientSize());
        EXPECT_EQ(image.GetRed(1, 1), 255);  // the grey chart area is exported white
        EXPECT_EQ(image.GetGreen(1, 1), 255);
        EXPECT_EQ(image.GetBlue(1, 1), 255);
        EXPECT_TRUE(HasColour(image, 255, 0, 0));  // the line's middle is its colour
        // The file's format follows its extension, whatever the letter case.
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        unsigned char magic[2] = {0, 0};
        EXPECT_EQ(std::fread(magic, 1, 2, file), 2u);
        std::fclose(file);
        const bool png = std::string(name).ends_with(".png") || std::string(name).ends_with(".PNG");
        // PNG files start with 0x89 and BMP files with "BM". The bytes are unsigned so that 0x89
        // compares as 137, not as a negative number.
        EXPECT_EQ(magic[0], png ? 0x89 : 'B');
        wxRemoveFile(wxString::FromUTF8(path));
    }
    EXPECT_FALSE(chart->SaveImage((folder + "/missing/chart.png").utf8_string()));
    wxRmdir(folder);

    const wxImage shown = chart->RenderBitmap().ConvertToImage();
    EXPECT_EQ(shown.GetRed(1, 1), 128);  // on screen the chart area keeps its fill
    chart->Model().chartAreaFill = kChartNoFill;  // the copy's empty chart area stays transparent
    // No Redraw is needed here: RenderBitmap picks up the changed fill from the model.
    const wxImage clear = chart->RenderBitmap().ConvertToImage();
    ASSERT_TRUE(clear.HasAlpha());
    EXPECT_EQ(clear.GetAlpha(1, 1), 0);
    const DeviceRect plot = chart->GetFrame().plot;
    // Only the area around the plot turns transparent; the plot itself stays opaque.
    EXPECT_EQ(clear.GetAlpha(plot.left + 2, plot.top + 2), 255);
}

TEST_F(ChartCtrlTest, RubberBandZoomsAndZoomOutUndoesEveryZoom) {
    const ChartRange before = chart->Model().GetShownRange(ChartAxisId::kX);
    const DeviceRect plot = chart->GetFrame().plot;
    // The drags below reach up to 60 pixels into the plot and must stay inside it.
    ASSERT_GT(plot.Width(), 100);

    Drag(plot.left + 2, plot.top + 2, plot.left + 3, plot.top + 3);  // a click: no zoom
    EXPECT_FALSE(chart->Model().IsZoomed());

    Mouse(wxEVT_LEFT_DOWN, plot.left + 10, plot.top + 10, true);
    Mouse(wxEVT_MOTION, plot.left + 60, plot.top + 60, true);
    EXPECT_TRUE(chart->IsDraggingBand());
    EXPECT_EQ(chart->GetBand(), (DeviceRect{plot.left + 10, plot.top + 10, plot.left + 60, plot.top + 60}));
    Mouse(wxEVT_LEFT_UP, plot.left + 60, plot.top + 60, false);
    test::PumpEvents();
    EXPECT_FALSE(chart->IsDraggingBand());
    EXPECT_FALSE(chart->HasCapture());
    ASSERT_TRUE(chart->Model().IsZoomed());
    const ChartRange once = chart->Model().GetShownRange(ChartAxisId::kX);
    EXPECT_LT(once.max - once.min, before.max - before.min);

    // Read again because new axis labels after a zoom can move the plot.
    const DeviceRect zoomed = chart->GetFrame().plot;
    Drag(zoomed.left + 20, zoomed.top + 20, zoomed.right - 20, zoomed.bottom - 20);
    const ChartRange twice = chart->Model().GetShownRange(ChartAxisId::kX);
    EXPECT_LT(twice.max - twice.min, once.max - once.min);

    // Two zooms are in effect, and this single call has to bring back the very first range, not
    // the one in between.
    chart->ZoomOut();
    test::PumpEvents();
    EXPECT_FALSE(chart->Model().IsZoomed());
    EXPECT_EQ(chart->Model().GetShownRange(ChartAxisId::kX), before);
}

TEST_F(ChartCtrlTest, EscapeDropsTheBandAndClicksOutsideThePlotStartNone) {
    const DeviceRect plot = chart->GetFrame().plot;
    Mouse(wxEVT_LEFT_DOWN, plot.left - 5, plot.top + 10, true);
    EXPECT_FALSE(chart->IsDraggingBand());

    Mouse(wxEVT_LEFT_DOWN, plot.left + 10, plot.top + 10, true);
    Mouse(wxEVT_MOTION, plot.left + 90, plot.top + 90, true);
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    chart->ProcessWindowEvent(escape);
    EXPECT_FALSE(chart->IsDraggingBand());
    // The button is still released after Escape, and that release must not zoom to the dropped
    // band.
    Mouse(wxEVT_LEFT_UP, plot.left + 90, plot.top + 90, false);
    EXPECT_FALSE(chart->Model().IsZoomed());
}

TEST_F(ChartCtrlTest, RedrawShowsModelChangesAndLogAxesSkipWhatTheyCannotShow) {
    const DeviceRect plot = chart->GetFrame().plot;
    // Blue is the highest byte: 0xFF, 0xC0 and 0x00 read back as blue 255, green 192 and red 0.
    chart->Model().plotAreaFill = 0xFFC000;  // a light blue
    // Without grid lines, none can cover the pixel sampled near the plot's corner.
    chart->Model().Axis(ChartAxisId::kX).majorGrid = false;
    chart->Model().Axis(ChartAxisId::kLeftY).majorGrid = false;
    chart->Redraw();
    test::PumpEvents();
    const wxImage image = chart->RenderBitmap().ConvertToImage();
    EXPECT_EQ(image.GetRed(plot.left + 3, plot.top + 3), 0);
    EXPECT_EQ(image.GetGreen(plot.left + 3, plot.top + 3), 192);
    EXPECT_EQ(image.GetBlue(plot.left + 3, plot.top + 3), 255);

    // Half the sine is negative: on a logarithmic axis that half is left out, and 0, NaN and
    // infinity on the right axis are too.
    chart->Model().Axis(ChartAxisId::kLeftY).logarithmic = true;
    ChartSeries odd;
    odd.onRightAxis = true;
    odd.x = {0.1, 0.2, 0.3, 0.4, 0.5};
    // Only the last two values have a finite logarithm, and they lie 600 decades apart.
    odd.y = {0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e-300, 1e300};
    // Markers and labels are switched on so that their drawing meets the unusable values too.
    odd.showMarkers = true;
    odd.showDataLabels = true;
    chart->Model().AddSeries(odd);
    chart->Model().Axis(ChartAxisId::kRightY).logarithmic = true;
    chart->Redraw();
    test::PumpEvents();
    EXPECT_TRUE(chart->GetFrame().Axis(ChartAxisId::kRightY).shown);
    EXPECT_TRUE(chart->CopyPicture());
}

}  // namespace
}  // namespace lumivo
