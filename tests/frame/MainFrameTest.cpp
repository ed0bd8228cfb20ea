// The main window: pages, status bar, the message pane and its toggle, the kept pane layout, the
// client area's margin and the information page.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "CBackStagePageInfo.h"
#include "CMainFrame.h"
#include "CWndDockedComment.h"
#include "CommonUtilities.h"
#include "DockedPaneTable.h"
#include "FrameGeometry.h"
#include "FrameTestSupport.h"
#include "OnScreenWaits.h"
#include "PaneAccessors.h"
#include "WxCommandIds.h"

namespace lumivo {
namespace {

// Opens the main window before each test and closes it afterwards. Open and Close can also be
// called by a test, as the restart test does: m_config outlives both windows, so the second one
// finds what the first one kept. A test that closes the window by itself has to set m_frame to
// null.
class MainFrame : public testing::Test {
protected:
    test::ScopedConfig m_config{"lumivo-frame"};
    test::RecordingUi m_ui;
    CMainFrame* m_frame = nullptr;

    void Open() {
        m_frame = new CMainFrame();
        m_frame->Show();
        test::PumpIdle();
        // Several tests read sizes or pixels from the screen, so the window must really be there.
        // A failed ASSERT leaves only this method; when SetUp made the call, the test body is
        // skipped as well.
        ASSERT_TRUE(test::SettleUntil([this] { return test::ShownAtItsSize(*m_frame); }))
            << "the X server does not show the main window";
    }
    void Close() {
        // Null means that the window is already gone, which lets TearDown follow a test that
        // closed it.
        if (!m_frame) return;
        m_frame->Close(true);
        // The pointer is dropped before the idle work, in which wxWidgets deletes the window.
        m_frame = nullptr;
        test::PumpIdle();
    }
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }
};

TEST_F(MainFrame, PagesStatusFieldsAndTheMessagePane) {
    // The position in this list is also the index that SetActivePage takes, so "Windows" is page
    // 6.
    const char* pages[] = {"File", "Main", "Manipulation", "Postprocessing", "Multi-Element Propagation", "View",
                           "Windows"};
    wxRibbonBar* ribbon = m_frame->GetRibbon();
    ASSERT_EQ(ribbon->GetPageCount(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(ribbon->GetPage(i)->GetLabel(), pages[i]);
    EXPECT_EQ(ToCommandId(ribbon->GetId()), unsigned(CMainFrame::kIdRibbon));

    wxStatusBar* status = m_frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(ToCommandId(status->GetId()), unsigned(CMainFrame::kIdStatusBar));
    EXPECT_EQ(status->GetFieldsCount(), 5);
    // The text is set through a free function that is not given the window, and must arrive in
    // field 0.
    SetStatusBarText("reading 40%");
    test::PumpEvents();
    EXPECT_EQ(status->GetStatusText(0), "reading 40%");

    // Texts reach pane 104 as lines, after whatever the user typed.
    CWndDockedComment* pane = GetDockedCommentPane();
    ASSERT_EQ(pane, m_frame->GetCommentPane());
    ASSERT_EQ(pane->GetId(), 104);
    auto* edit = dynamic_cast<wxTextCtrl*>(pane->FindWindow(1));
    ASSERT_NE(edit, nullptr);
    edit->SetValue("typed");
    // The cursor is put at the front to show that new text goes to the end and not to where the
    // user left the cursor.
    edit->SetInsertionPoint(0);
    AppendOutputText("duration of last propagation: 1 sec with 10 steps");
    AppendOutputText("two\nlines");
    test::PumpEvents();
    // The line break comes after each text, not before it, so the first text continues the line
    // with "typed". The break inside the second text is kept.
    EXPECT_EQ(edit->GetValue(), "typed" "duration of last propagation: 1 sec with 10 steps\ntwo\nlines\n");
    test::SaveScreenshot(m_frame, "main-window");
    for (size_t page : {0u, 2u, 3u, 4u, 5u, 6u}) {
        // Without a directory for screenshots the loop ends in its first pass; it checks nothing,
        // it just takes pictures.
        if (!std::getenv("LUMIVO_SCREENSHOT_DIR")) break;
        ribbon->SetActivePage(page);
        test::SaveScreenshot(m_frame, "ribbon-page-" + std::to_string(page));
    }
}

TEST_F(MainFrame, MessageToggleHidesAndShowsThePaneAndItsCheckFollows) {
    CCommandRouter& router = m_frame->Router();
    // Update reports a command's state without running it, and Route runs it. The state is asked
    // for anew after each step, because the returned value does not follow the pane.
    EXPECT_TRUE(router.Update(236).bChecked);
    EXPECT_TRUE(router.Route(236));
    EXPECT_FALSE(m_frame->IsPaneShown(104));
    EXPECT_FALSE(router.Update(236).bChecked);
    EXPECT_TRUE(router.Route(236));
    EXPECT_TRUE(m_frame->IsPaneShown(104));
    EXPECT_TRUE(router.Update(236).bChecked);
    EXPECT_TRUE(router.Update(152).bEnabled);
    EXPECT_TRUE(router.Update(485).bEnabled);
    EXPECT_TRUE(router.Update(151).bEnabled);
    EXPECT_TRUE(router.Update(32925).bEnabled);
    EXPECT_NE(GetDockedParameterPane(), nullptr);
}

// The pixels of a ribbon button's tick as the X server shows them now: the check box's green mark.
int TickPixels(wxRibbonButtonBar* bar, unsigned id) {
    // Refresh marks the bar for painting and Update asks for it at once. The picture can still
    // arrive later, which is why the callers repeat this function until the count fits.
    bar->Refresh();
    bar->Update();
    // The picture is read through a connection of its own: the server first draws what was painted.
    XSync(wxGetX11Display(), False);
    // The item's rectangle is relative to the bar while the picture is taken from the screen, so
    // its corner is converted and its size is kept.
    const wxRect item = bar->GetItemRect(ToWxId(id));
    const wxImage shot = test::GrabScreenArea(wxRect(bar->ClientToScreen(item.GetTopLeft()), item.GetSize()));
    int ticks = 0;
    // A pixel counts when its green is more than 60 above red and more than 40 above blue. Red 40,
    // green 160, blue 80 counts (160 > 100 and 160 > 120); a grey of 200 does not, as 200 > 260 is
    // false.
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x)
            ticks +=
                shot.GetGreen(x, y) > shot.GetRed(x, y) + 60 && shot.GetGreen(x, y) > shot.GetBlue(x, y) + 40;
    return ticks;
}

// Each check box of the "Windows" page is ticked while its pane is open and empty while it is closed.
TEST_F(MainFrame, WindowsPageTicksExactlyTheOpenPanes) {
    wxRibbonBar* ribbon = m_frame->GetRibbon();
    // The pixels come from the screen, so the page with the check boxes has to be the visible one.
    ribbon->SetActivePage(size_t(6));
    m_frame->UpdateCommandStates();
    for (const DockedPaneSpec& pane : DockedPaneTable()) {
        SCOPED_TRACE(pane.checkBoxCaption);
        wxRibbonButtonBar* bar = m_frame->FindRibbonButton(pane.toggleId);
        ASSERT_NE(bar, nullptr);
        // Each pass expects its pane open and toggles it twice, which leaves it open again.
        ASSERT_TRUE(m_frame->IsPaneShown(pane.id));
        // The toolkit paints when it gets to it (a window it lays out anew or has not yet seen shown,
        // later than asked): each check waits for the picture that the step brings about.
        EXPECT_TRUE(test::SettleUntil([&] { return TickPixels(bar, pane.toggleId) > 0; }))
            << "no tick while the pane is open";
        // Closing the pane and changing its tick are two steps: Route does the first,
        // UpdateCommandStates carries the new state to the ribbon.
        m_frame->Router().Route(pane.toggleId);
        ASSERT_FALSE(m_frame->IsPaneShown(pane.id));
        m_frame->UpdateCommandStates();
        EXPECT_TRUE(test::SettleUntil([&] { return TickPixels(bar, pane.toggleId) == 0; }))
            << "a tick while the pane is closed";
        if (pane.id == kMessagePaneId)
            test::SaveScreenArea(wxRect(ribbon->GetScreenPosition(), ribbon->GetSize()),
                                 "ribbon-windows-message-closed");
        m_frame->Router().Route(pane.toggleId);
        m_frame->UpdateCommandStates();
        if (pane.id == kMessagePaneId) {
            EXPECT_TRUE(test::SettleUntil([&] { return TickPixels(bar, pane.toggleId) > 0; }))
                << "no tick when the pane is open again";
        }
    }
}

TEST_F(MainFrame, ClosingAPaneShowsItsHintUntilTheUserDeclines) {
    std::vector<std::string> hints;
    bool tick = false;
    // Replaces the hint's message box. The return value is the user's tick that the hint need not
    // come again.
    m_frame->m_showPaneHint = [&](const std::string& hint) {
        hints.push_back(hint);
        return tick;
    };
    // ClosePane sends no event, so the close event that brings up the hint is sent by hand.
    // TogglePane then shows the pane again for the next round.
    auto closePane = [&] {
        wxAuiPaneInfo& pane = m_frame->GetDockManager().GetPane("pane104");
        m_frame->GetDockManager().ClosePane(pane);
        wxAuiManagerEvent event(wxEVT_AUI_PANE_CLOSE);
        event.SetManager(&m_frame->GetDockManager());
        event.SetPane(&pane);
        m_frame->GetDockManager().ProcessEvent(event);
        m_frame->TogglePane(104);
    };
    // Three closes give two hints: the first answer is false, so the hint returns; the second is
    // true and keeps the third close silent.
    closePane();
    tick = true;
    closePane();
    closePane();
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0],
              "You can show the Output pane again by checking \"Message Output\" check box in the Ribbon tab "
              "\"Windows\".");
    EXPECT_EQ(m_frame->m_pPaneHints[0], 1);
}

// The close button of each pane, through the dock manager as a click on it arrives: one hint per
// close, and the pane closes.
TEST_F(MainFrame, ThePanesCloseButtonShowsItsHintOnce) {
    for (unsigned id : {104u, 103u, 99u, 105u, 107u}) {
        SCOPED_TRACE(id);
        std::vector<std::string> hints;
        m_frame->m_showPaneHint = [&hints](const std::string& hint) {
            hints.push_back(hint);
            return false;
        };
        wxAuiPaneInfo& pane = m_frame->GetDockManager().GetPane("pane" + std::to_string(id));
        ASSERT_TRUE(pane.IsOk());
        // Toggling would close a pane that is already shown, so only a hidden one is toggled here.
        if (!pane.IsShown()) m_frame->TogglePane(id);
        // The button event makes the dock manager send the close event and close the pane itself,
        // so unlike in the test before, ClosePane is not called here.
        wxAuiManagerEvent click(wxEVT_AUI_PANE_BUTTON);
        click.SetManager(&m_frame->GetDockManager());
        click.SetPane(&pane);
        click.SetButton(wxAUI_BUTTON_CLOSE);
        m_frame->GetDockManager().ProcessEvent(click);
        test::PumpIdle();
        EXPECT_EQ(hints.size(), 1u);
        EXPECT_FALSE(m_frame->IsPaneShown(id));
        m_frame->TogglePane(id);
    }
}

TEST(DockedPanes, HintsOfThePanesNameTheWindowsTab) {
    const std::pair<unsigned, const char*> hints[] = {
        {99, "You can show the NLSE Parameter again by clicking the check Button in the Ribbon tab \"Windows\"."},
        {105, "You can show the Measurement again by clicking the check Button in the Ribbon tab \"Windows\"."},
        {107, "You can show the View Properties again by clicking the check Button in the Ribbon tab \"Windows\"."}};
    // The result of the search is dereferenced at once, so every number listed above must belong
    // to a docked pane.
    for (const auto& [id, hint] : hints) EXPECT_EQ(PaneCloseHint(*FindDockedPane(id)), hint);
}

TEST_F(MainFrame, MovedPaneIsBackInPlaceAfterARestart) {
    // The messages start below the view, or beside it where the row below has no room for them;
    // the user moves them to the other edge.
    wxAuiPaneInfo& messages = m_frame->GetDockManager().GetPane("pane104");
    // The first place depends on the room available, so it is noted and the pane goes to the
    // opposite one. If the layout were not kept, the new window would start with the old place and
    // the check would fail.
    const bool wasBottom = messages.dock_direction == wxAUI_DOCK_BOTTOM;
    EXPECT_TRUE(wasBottom || messages.dock_direction == wxAUI_DOCK_LEFT);
    if (wasBottom)
        messages.Left().BestSize(260, 300);
    else
        messages.Bottom().Layer(0).Row(1).BestSize(300, 200);
    // The dock manager applies changed pane settings when it is updated, not when they are set.
    m_frame->GetDockManager().Update();
    Close();
    Open();
    // The pane is looked up anew because the reference above belongs to the deleted window.
    EXPECT_EQ(m_frame->GetDockManager().GetPane("pane104").dock_direction,
              wasBottom ? wxAUI_DOCK_LEFT : wxAUI_DOCK_BOTTOM);
    EXPECT_TRUE(m_frame->IsPaneShown(104));
}

TEST_F(MainFrame, CloseAsksTheApplicationAndCanBeRefused) {
    int asked = 0;
    // The first question gives 1 > 1, a refusal, and the second 2 > 1, a consent.
    m_frame->m_canClose = [&] { return ++asked > 1; };
    EXPECT_FALSE(m_frame->Close());
    // Idle work runs after the refusal too, to show that no deletion was left pending.
    test::PumpIdle();
    EXPECT_EQ(CMainFrame::Get(), m_frame);
    EXPECT_TRUE(m_frame->Close());
    // The window is deleted in the idle work that follows; with null here, TearDown does not touch
    // it.
    m_frame = nullptr;
    test::PumpIdle();
    EXPECT_EQ(CMainFrame::Get(), nullptr);
    EXPECT_EQ(asked, 2);
}

TEST_F(MainFrame, ViewSitsInsideAMarginWhenThereIsRoom) {
    // The client area is the parent and thus owns the view, so the test does not delete it.
    auto* view = new wxWindow(m_frame->GetClientArea(), wxID_ANY);
    m_frame->SetView(view);
    const wxSize area = m_frame->GetClientArea()->GetClientSize();
    ASSERT_GT(area.x, 101);
    ASSERT_GT(area.y, 101);
    // The margin takes 30 pixels on the left and right and 20 at the top and bottom, hence 60 and
    // 40 less in size.
    EXPECT_EQ(view->GetRect(), wxRect(30, 20, area.x - 60, area.y - 40));
    // The margin's picture is made when the area is painted.
    EXPECT_TRUE(test::SettleUntil([this] {
        m_frame->GetClientArea()->Update();
        return m_frame->HasBackgroundBitmap();
    })) << "the margin was never painted";
    // No events are handled between this call and the check, so no new painting can bring the
    // picture back in between.
    m_frame->ResetBackground();
    EXPECT_FALSE(m_frame->HasBackgroundBitmap());
}

TEST_F(MainFrame, InformationPageShowsTheProjectAndClosesOnTheThumbnail) {
    // Supplies title and path in place of a document; it has to be set before the command opens
    // the page that shows them.
    m_frame->m_documentInfo = [](std::string& title, std::string& path) {
        title = "pulse study";
        path = "";
    };
    ASSERT_TRUE(m_frame->Router().Route(36110));
    CBackStagePageInfo* page = m_frame->GetInformationPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTitleText(), "pulse study");
    EXPECT_EQ(page->GetPathText(), "");
    EXPECT_FALSE(m_frame->GetSnapshot().IsOk());  // handed to the thumbnail and dropped
    ASSERT_TRUE(page->GetThumbnail()->GetBitmap().IsOk());
    test::SaveScreenshot(m_frame, "information-page");
    test::ClickButton(page, CBackStagePageInfo::kIdThumbnail);
    test::PumpIdle();
    // The page is gone after the idle work, so its pointer must not be used from here on.
    EXPECT_EQ(m_frame->GetInformationPage(), nullptr);
}

TEST(FrameGeometry, MarginOnlyWhenTheAreaIsLargerThan100Pixels) {
    // The limit is exclusive and holds for both directions: a side of 100 leaves the view the
    // whole area. At 101 by 101 the view measures 101 - 60 = 41 by 101 - 40 = 61. The last case
    // shows that the area's own origin is added: 5 + 30 = 35 and 7 + 20 = 27.
    const struct {
        FrameRect area;
        FrameRect margin;
        FrameRect view;
    } cases[] = {
        {{0, 0, 100, 400}, {}, {0, 0, 100, 400}},
        {{0, 0, 400, 100}, {}, {0, 0, 400, 100}},
        {{0, 0, 101, 101}, {0, 0, 101, 101}, {30, 20, 41, 61}},
        {{5, 7, 800, 600}, {5, 7, 800, 600}, {35, 27, 740, 560}},
    };
    for (const auto& c : cases) {
        const ViewPlacement placement = PlaceView(c.area);
        EXPECT_EQ(placement.margin, c.margin);
        EXPECT_EQ(placement.view, c.view);
    }
}

TEST(FrameGeometry, GradientRunsFromTopToBottomColourIn64Bands) {
    const std::vector<std::uint32_t> bands = GradientBands(BackgroundColours(kDefaultTheme, 0));
    ASSERT_EQ(bands.size(), 64u);
    EXPECT_EQ(bands.front(), 0xF1E4DBu);
    EXPECT_EQ(bands.back(), 0xDFCFC5u);
    // Checks the lowest byte alone: it may stay equal from one band to the next but must not rise
    // on its way from 0xDB to 0xC5.
    for (size_t i = 1; i < bands.size(); ++i) EXPECT_LE(bands[i] & 0xFF, bands[i - 1] & 0xFF);
    const std::vector<std::uint32_t> plain = GradientBands(BackgroundColours(26, 0));
    EXPECT_EQ(plain.front(), 0x666666u);
    EXPECT_EQ(plain.back(), 0x666666u);
    // With theme 19 the second argument becomes the top colour.
    EXPECT_EQ(BackgroundColours(19, 0xABCDEF).top, 0xABCDEFu);
}

TEST(FrameGeometry, ThumbnailScalesByTheSmallerRatio) {
    // The ratios are 420/1200 = 0.35 and 300/800 = 0.375; the smaller one gives 800 * 0.35 = 280.
    // In the second case 300/1200 = 0.25 wins over 0.525, so the width is 200. An empty picture
    // has no ratio and gives an empty thumbnail.
    EXPECT_EQ(FitThumbnail(1200, 800, 420, 300), (ThumbnailSize{420, 280}));  // width ratio
    EXPECT_EQ(FitThumbnail(800, 1200, 420, 300), (ThumbnailSize{200, 300}));  // height ratio
    EXPECT_EQ(FitThumbnail(0, 0, 420, 300), (ThumbnailSize{0, 0}));
}

}  // namespace
}  // namespace lumivo
