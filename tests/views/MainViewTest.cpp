// The main view in a window: its kept picture, the panels it lays out, the view commands and the
// mouse (synthetic events), with a document that records every central update.

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "../app/DocumentTestSupport.h"
#include "../frame/FrameTestSupport.h"
#include "../widgets/WidgetsWaits.h"
#include "CDialogReplaceCommabyDot.h"
#include "CLumivoNewView.h"
#include "DocumentCommandTable.h"
#include "ImageHandlers.h"
#include "PhysicalConstants.h"
#include "RecordingUi.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

using testing::CallLog;
using testing::CFakePanes;
using testing::CRequestRecordingDoc;

// A document with a Gaussian shown by a view in a frame; the view is activated as the program does.
class MainViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.SetPanes(&panes);
        frame = new wxFrame(nullptr, wxID_ANY, "lumivo", wxDefaultPosition, wxSize(1000, 700));
        view = new CLumivoNewView(frame, &doc);
        view->m_dDesktopDiagonal = 1500.0;
        view->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        });
        frame->Show();
        // A window manager frames the window when it gets to it, and the client area shrinks by the frame.
        ASSERT_TRUE(test::SettleUntilShownWhereItIs(*frame)) << "the window was not shown";
        ASSERT_TRUE(LaidOut()) << "the view was not laid out";
        CDataArrayComplex& field = doc.CurrentData.FirstField;
        const int n = 1024;
        field.SetSize(n);
        const double dt = field.sample_axis.SetTimeWindow(n, 10e-12, kSpeedOfLight / 1060e-9);
        field.sample_axis.SwitchToTime();
        for (int i = 0; i < n; ++i) {
            const double t = (i - n / 2) * dt / 200e-15;
            field.SetValue(i, 1e-5 * std::exp(-0.5 * t * t), 0.0);
        }
        view->OnActivateView(true, view, nullptr);
        const CViewUpdateRequest full = FullUpdateRequest();
        doc.UpdateContents(&full, nullptr);
        Paint();
        doc.requests.clear();
        log.clear();
    }
    void TearDown() override {
        frame->Destroy();
        test::PumpEvents();
    }
    // Whether the view has the size of the window's client area, as the toolkit lays out a window's
    // only child once the X server (and a window manager) has given the window its size.
    bool LaidOut() {
        return test::SettleUntil([this] { return view->GetSize() == frame->GetClientSize(); });
    }
    void Resize(const wxSize& client) {
        frame->SetClientSize(client);
        ASSERT_TRUE(LaidOut()) << "the view did not get the new size";
    }
    void Paint() {
        const int before = paints;
        view->Refresh(false);
        view->Update();
        // The X server asks for the paint of a window it shows; a window manager maps it when it gets to it.
        ASSERT_TRUE(test::SettleUntil([&] { return paints > before; })) << "the view was not painted";
    }
    static wxMouseEvent Mouse(wxEventType type, DevicePoint point) {
        wxMouseEvent event(type);
        event.m_x = point.x;
        event.m_y = point.y;
        event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
        return event;
    }
    static DevicePoint Centre(const DeviceRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    CallLog log;
    CFakePanes panes{log};
    CRequestRecordingDoc doc;
    wxFrame* frame = nullptr;
    CLumivoNewView* view = nullptr;
    int paints = 0;
};

TEST_F(MainViewTest, ActivationLinksTheViewAndTheDocumentAnswersThroughIt) {
    EXPECT_EQ(doc.View, static_cast<IDocumentView*>(view));
    EXPECT_FALSE(doc.bReload);
    EXPECT_TRUE(view->HasCachedBitmap());
    EXPECT_EQ(doc.bLiveCopyDrawn, 1);
    for (int panel = 0; panel < 4; ++panel) EXPECT_GT(view->GetPlotRects()[panel].Width(), 0) << panel;
    // The trace panel's axis came from content recreation.
    EXPECT_EQ(view->GetFirstSampleAxis(0).title, "Time");

    // After "New" the document unlinks the view; the next activation links it again.
    doc.OnNewDocument();
    EXPECT_EQ(doc.View, nullptr);
    view->OnActivateView(true, view, nullptr);
    EXPECT_EQ(doc.View, static_cast<IDocumentView*>(view));
    EXPECT_FALSE(doc.bReload);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MainViewTest, RepaintsCopyTheKeptPictureUntilAChangeOrANewSize) {
    const wxBitmap kept = view->GetCachedBitmap();
    ASSERT_TRUE(kept.IsOk());
    doc.bLiveCopyDrawn = 0;
    Paint();
    EXPECT_EQ(doc.bLiveCopyDrawn, 1);
    EXPECT_TRUE(view->GetCachedBitmap().IsSameAs(kept));

    // A changed field drops the picture through the central update's redraw.
    CViewUpdateRequest redraw(false);
    redraw.bRedraw = true;
    doc.UpdateContents(&redraw, nullptr);
    EXPECT_FALSE(view->HasCachedBitmap());
    Paint();
    EXPECT_TRUE(view->HasCachedBitmap());
    const DeviceRect before = view->GetLayout().panels[3];

    // One pixel narrower: laid out and drawn anew.
    Resize(frame->GetClientSize() - wxSize(1, 0));
    Paint();
    EXPECT_NE(view->GetLayout().panels[3], before);
    EXPECT_FALSE(view->GetCachedBitmap().IsSameAs(kept));
}

TEST_F(MainViewTest, FiveViewsShowOnlyBackgroundAndTextPanel) {
    doc.ViewSettings.number_of_views = 5;
    view->DropCachedBitmap();
    Paint();
    EXPECT_EQ(doc.ViewSettings.number_of_views, 0);
    EXPECT_GT(view->GetLayout().textPanel.Height(), 0);
    // A click anywhere hits no panel and asks for nothing.
    wxMouseEvent click = Mouse(wxEVT_LEFT_DOWN, {200, 200});
    view->OnLButtonDown(click);
    EXPECT_TRUE(doc.requests.empty());
}

// The spectrum panel on "Wavelength (resampled)" draws the resampled intensity relative to its peak,
// and its value axis says so; back on frequencies it shows the spectral density again.
TEST_F(MainViewTest, SpectrumOnWavelengthsLabelsItsValueAxisAsItsCurve) {
    const int panel = 1;
    ASSERT_EQ(doc.ViewSettings.content_id[panel], kContentSpectrum);
    for (const auto& [kind, unit] : {std::pair{5, "a.u."}, std::pair{2, "W ps^2"}}) {
        doc.ViewSettings.x_axis_selected[panel][kContentSpectrum] = kind;
        const CViewUpdateRequest full = FullUpdateRequest();
        doc.UpdateContents(&full, nullptr);
        Paint();
        EXPECT_EQ(view->GetFirstValueAxis(panel).unit_str, unit) << kind;
        if (kind == 5) {
            EnsurePngHandler();
            test::SaveScreenshot(frame, "spectrum-on-wavelengths");
        }
    }
}

// Four panels in a view of 620 x 255, as the first layout gives at 1280 x 800 with the fonts of that
// screen: no axis text runs up into a panel's title band or down to the panel's lower edge (where a
// title would be cut).
TEST_F(MainViewTest, FourSmallPanelsKeepTheirAxisTextsBetweenTitleBandAndLowerEdge) {
    doc.ViewSettings.number_of_views = 4;
    view->m_dDesktopDiagonal = std::hypot(1280.0, 800.0);
    Resize(wxSize(620, 255));
    view->DropCachedBitmap();
    Paint();
    const wxSize size = view->GetClientSize();
    wxBitmap bitmap(size.x, size.y);
    {
        wxMemoryDC memory(bitmap);
        view->RenderToDC(memory, wxRect(size));
    }
    const wxImage image = bitmap.ConvertToImage();
    EnsurePngHandler();
    if (const char* folder = std::getenv("LUMIVO_SCREENSHOT_DIR"))
        image.SaveFile(wxString::FromUTF8(std::string(folder) + "/main-view-620x255.png"), wxBITMAP_TYPE_PNG);
    const auto ink = [&image](int x, int y) {
        return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) < 110 &&
               image.GetGreen(x, y) < 110 && image.GetBlue(x, y) < 110;
    };
    const CViewSettings& s = doc.ViewSettings;
    const int titleHeight = (s.title_space + 50) * 2 * s.titlefont_size / 100;
    for (int panel = 0; panel < 4; ++panel) {
        SCOPED_TRACE(panel);
        const DeviceRect& rect = view->GetLayout().panels[static_cast<size_t>(panel)];
        const DeviceRect& plot = view->GetPlotRects()[static_cast<size_t>(panel)];
        ASSERT_GT(plot.Height(), 0);
        int header = 0;
        for (int y = rect.top; y < rect.top + titleHeight; ++y)
            for (int x = rect.left; x < plot.left - 1; ++x) header += ink(x, y);
        EXPECT_EQ(header, 0) << "axis text in the title band";
        int lowerEdge = 0;
        for (int x = rect.left; x <= rect.right; ++x) lowerEdge += ink(x, rect.bottom) + ink(x, rect.bottom - 1);
        EXPECT_EQ(lowerEdge, 0) << "text at the lower edge";
    }
}

TEST_F(MainViewTest, PanelLowerThanTwiceItsTitleIsOnlyFilled) {
    // Two panels one above the other in a client so low that each is below twice the title height.
    doc.ViewSettings.number_of_views = 2;
    doc.ViewSettings.view_rect_option_ID[1] = 1;
    doc.ViewSettings.show_information_text = false;
    Resize(wxSize(600, 70));
    view->DropCachedBitmap();
    Paint();
    EXPECT_EQ(view->GetPlotRects()[0], DeviceRect{});
    Resize(wxSize(600, 500));
    Paint();
    EXPECT_GT(view->GetPlotRects()[0].Height(), 0);
}

TEST_F(MainViewTest, ViewCommandsArrangeThePanelsAndToggleTheirExtras) {
    CCommandMap& commands = view->Commands();
    ASSERT_TRUE(commands.OnCommand(CLumivoNewView::kIdSingleView));
    EXPECT_EQ(doc.ViewSettings.number_of_views, 1);
    ASSERT_EQ(doc.requests.size(), 1u);
    EXPECT_EQ(testing::SetFlags(doc.requests[0]),
              "bNewField bParameterSet bStatistics bPropagationMaps bRedraw bGraph bResetFieldRanges "
              "bResetMapRanges");
    commands.OnCommand(CLumivoNewView::kIdTwoViewsAbove);
    EXPECT_EQ(doc.ViewSettings.number_of_views, 2);
    EXPECT_EQ(doc.ViewSettings.view_rect_option_ID[1], 1);
    commands.OnCommand(CLumivoNewView::kIdTwoViewsSide);
    EXPECT_EQ(doc.ViewSettings.view_rect_option_ID[1], 0);
    commands.OnCommand(CLumivoNewView::kIdFourViews);
    EXPECT_EQ(doc.ViewSettings.number_of_views, 4);

    CCmdUI ui;
    doc.requests.clear();
    commands.OnCommand(CLumivoNewView::kIdShowMemory);
    commands.OnUpdateCommand(CLumivoNewView::kIdShowMemory, ui);
    EXPECT_TRUE(ui.bChecked);
    ASSERT_EQ(doc.requests.size(), 1u);
    EXPECT_EQ(testing::SetFlags(doc.requests[0]), "bMeasure bMemoryTrace bRedraw");

    // The text panel shows or goes at once, without a central update.
    Paint();
    doc.requests.clear();
    commands.OnCommand(CLumivoNewView::kIdShowTextPanel);
    commands.OnUpdateCommand(CLumivoNewView::kIdShowTextPanel, ui);
    EXPECT_FALSE(ui.bChecked);
    EXPECT_TRUE(doc.requests.empty());
    EXPECT_TRUE(view->HasCachedBitmap());  // drawn again at once
    EXPECT_EQ(view->GetLayout().textPanel, DeviceRect{});
}

TEST_F(MainViewTest, ZoomMarkRestoresAZoomedPanelWithOneUpdate) {
    CPlotRangeSelector& selector = view->GetTimeSelector(0);
    selector.Select(100, 300);
    view->DropCachedBitmap();
    Paint();
    const DevicePoint mark = Centre(view->ZoomMarkRect(view->GetPlotRects()[0]));
    wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, mark);
    view->OnLButtonDown(down);
    wxMouseEvent up = Mouse(wxEVT_LEFT_UP, mark);
    view->OnLButtonUp(up);
    EXPECT_EQ(selector.GetFirstSelected(), 0);
    EXPECT_EQ(selector.GetLastSelected(), 1023);
    ASSERT_EQ(doc.requests.size(), 1u);
    EXPECT_EQ(testing::SetFlags(doc.requests[0]), "bParameterSet bStatistics bRedraw");

    // At the whole range the mark asks for nothing.
    doc.requests.clear();
    view->OnLButtonDown(down);
    view->OnLButtonUp(up);
    EXPECT_TRUE(doc.requests.empty());
}

TEST_F(MainViewTest, ReleaseOverAnotherPanelSelectsItForTheProperties) {
    ASSERT_EQ(view->m_nSelectedPanel, 0);
    wxMouseEvent up = Mouse(wxEVT_LEFT_UP, Centre(view->GetLayout().panels[2]));
    view->OnLButtonUp(up);
    EXPECT_EQ(view->m_nSelectedPanel, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panes.InitPropList(InitPropList from view)"), 1);
    // Released over the selected panel: the pane stays as it is.
    view->OnLButtonUp(up);
    EXPECT_EQ(std::count(log.begin(), log.end(), "panes.InitPropList(InitPropList from view)"), 1);
}

// The answer the copy set-up gives, in place of the dialog.
bool g_answerDot = true;
bool g_answerCopy = true;
bool AnswerQuestion(bool& decimalPoint) {
    if (!g_answerCopy) return false;
    decimalPoint = g_answerDot;
    return true;
}

TEST_F(MainViewTest, DoubleClickCopiesThePanelsNumbersWithTheChosenSeparator) {
    test::CRecordingUi ui;
    SetDecimalSeparatorQuestion(&AnswerQuestion);
    SetDecimalPointChoice(true);
    // A double click on the title band, outside the plot, copies nothing.
    const DeviceRect plot = view->GetPlotRects()[0];
    wxMouseEvent title = Mouse(wxEVT_LEFT_DCLICK, {plot.left + 10, plot.top - 3});
    view->OnLButtonDblClk(title);
    EXPECT_TRUE(ui.clipboard.empty());

    view->GetTimeSelector(0).Select(500, 520);
    g_answerDot = false;
    wxMouseEvent inside = Mouse(wxEVT_LEFT_DCLICK, Centre(plot));
    view->OnLButtonDblClk(inside);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    const std::string& text = ui.clipboard[0];
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
    EXPECT_EQ(text.find('.'), std::string::npos);
    EXPECT_NE(text.find(','), std::string::npos);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().find("time in s, Energy in J, Phase in rad"), std::string::npos);
    EXPECT_FALSE(GetDecimalPointChoice());  // remembered for the next copy

    // Cancel: no copy, the choice stays.
    g_answerCopy = false;
    view->OnLButtonDblClk(inside);
    EXPECT_EQ(ui.clipboard.size(), 1u);
    EXPECT_FALSE(GetDecimalPointChoice());

    // The spectrum panel copies frequencies.
    g_answerCopy = true;
    g_answerDot = true;
    wxMouseEvent spectrum = Mouse(wxEVT_LEFT_DCLICK, Centre(view->GetPlotRects()[1]));
    view->OnLButtonDblClk(spectrum);
    ASSERT_EQ(ui.clipboard.size(), 2u);
    EXPECT_NE(ui.messages.back().find("frequency in Hz, Energy in J, Phase in rad"), std::string::npos);
    SetDecimalSeparatorQuestion(nullptr);
    SetDecimalPointChoice(true);
}

}  // namespace
}  // namespace lumivo

namespace lumivo {
namespace {

TEST_F(MainViewTest, MapPanelsDrawTheirMapWithTheFirstFrameAtTheBottom) {
    // Panel 3 (temporal propagation): ten frames of 64 samples, the first frame largest.
    CMapBuffer& map = view->CMainViewContent::GetTemporalMap(2);
    ASSERT_TRUE(map.Allocate(64, 10));
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 10; ++y) map.At(x, y) = y == 0 ? 1.0 : 0.0;
    map.m_min = 0.0;
    map.m_max = 1.0;
    doc.MapPositions.resize(10);
    doc.ViewSettings.interpolation[2] = 0;  // nearest
    view->DropCachedBitmap();
    Paint();
    const DeviceRect plot = view->GetPlotRects()[2];
    ASSERT_GT(plot.Height(), 20);
    wxImage picture = view->GetCachedBitmap().ConvertToImage();
    // "rgb down to white" runs from white (colour 0) to black (the top colour).
    const int x = (plot.left + plot.right) / 2;
    EXPECT_EQ(picture.GetRed(x, plot.bottom - 2), 0);
    EXPECT_EQ(picture.GetRed(x, plot.top + 2), 255);

    // The same map as stacked curves draws without a y axis and keeps the panel's range.
    view->GetTimeSelector(2).Select(10, 20);
    doc.ViewSettings.show_projection_instead_2DMap[2] = true;
    view->DropCachedBitmap();
    Paint();
    EXPECT_EQ(view->GetTimeSelector(2).GetFirstSelected(), 10);
    EXPECT_EQ(view->GetTimeSelector(2).GetLastSelected(), 20);
}

}  // namespace
}  // namespace lumivo
