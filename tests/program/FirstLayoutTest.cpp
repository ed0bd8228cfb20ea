// The main window at a first start, without a stored layout, and at later ones: it fills the
// screen's work area, the panes start where their contents can be read, the ribbon's groups are
// reachable, and a stored layout wins. ctest runs these tests at 1920x1080 and at 1280x800 too.
#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "CChartCtrl.h"
#include "CLumivoApp.h"
#include "CLumivoNewView.h"
#include "CMainFrame.h"
#include "CMeasurementListBox.h"
#include "CWndDockedComment.h"
#include "CWndDockedGraph.h"
#include "CWndDockedMeasurement.h"
#include "CWndDockedNLSEParameter.h"
#include "NumberText.h"
#include "ParameterPaneRules.h"
#include "ProgramTestSupport.h"

namespace lumivo {
namespace {

// The least height of a plot in the main view at a first start.
constexpr int kReadablePlotHeight = 60;

std::string ScreenName() {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

std::string Shown(const wxRect& rect) {
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height);
}

TEST(FirstLayout, TheWindowFillsTheWorkAreaAndItsPanesCanBeRead) {
    test::ScopedConfig config("lumivo-first-layout");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    test::PumpIdle();
    EXPECT_FALSE(frame->HasStoredLayout());
    const wxRect area = wxDisplay(0u).GetClientArea();
    // As the X server shows it, with the frame of a window manager, which maximises it; the panes
    // below are laid out once the program has heard of that size.
    test::SettleUntil([&] { return test::XRectOf(*frame) == area && test::KnowsItsShownSize(*frame); });
    EXPECT_EQ(test::XRectOf(*frame), area);
    EXPECT_TRUE(test::KnowsItsShownSize(*frame));

    // Every measured value shows its name and its value.
    CWndDockedMeasurement* measurements = frame->GetMeasurementPane();
    CMeasurementListBox* list = measurements->GetList();
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    for (const CMeasurementPaneRows::Row& row : measurements->GetRows().Rows()) {
        if (row.caption || row.tableRow >= kFirstParameterRow) continue;
        const int right = list->FromDIP(16) + dc.GetTextExtent(wxString::FromUTF8(row.text)).x;
        EXPECT_LE(right, list->GetClientSize().x) << row.text;
    }

    // The graph's plot is about 150 px high where the docks have room (and the y axis's title fits
    // beside it), and can be read on a lower screen, where the view keeps its height first; the
    // title, centred beside the plot, stays inside the chart.
    CChartCtrl* chart = frame->GetGraphPane()->GetChartCtrl();
    const ChartFrame& graph = chart->GetFrame();
    const DeviceRect& title = graph.Axis(ChartAxisId::kLeftY).titleBox;
    dc.SetFont(chart->GetFont());
    const int titleLength = dc.GetTextExtent("Position.index").x;
    if (area.height >= 1080) {
        EXPECT_GE(graph.plot.bottom - graph.plot.top, 140);
        EXPECT_GE(title.bottom - title.top, titleLength);
    } else {
        EXPECT_GE(graph.plot.bottom - graph.plot.top, kReadablePlotHeight);
    }
    EXPECT_GE((title.top + title.bottom - titleLength) / 2, 0);
    EXPECT_LE((title.top + title.bottom + titleLength) / 2, graph.height);

    // Each of the main view's four panels shows a plot that can be read, higher than its x axis's
    // band of tick labels (and title, where the panel keeps it).
    {
        CLumivoNewView* view = app->GetView();
        ASSERT_NE(view, nullptr);
        view->Refresh();
        view->Update();
        const auto& plots = view->GetPlotRects();
        for (int panel = 0; panel < kPanelCount; ++panel) {
            const DeviceRect& plot = plots[static_cast<size_t>(panel)];
            EXPECT_GE(plot.Height(), kReadablePlotHeight) << "panel " << panel;
        }
    }

    // The message pane shows its caption whole (with its close button) and a line a run ends with.
    {
        CWndDockedComment* messages = frame->GetCommentPane();
        wxAuiDockArt* art = frame->GetDockManager().GetArtProvider();
        wxClientDC messageDc(messages);
        messageDc.SetFont(art->GetFont(wxAUI_DOCKART_CAPTION_FONT));
        const int caption =
            messageDc.GetTextExtent("Message Output").x + art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
        messageDc.SetFont(messages->GetEdit()->GetFont());
        const int line = messageDc.GetTextExtent(wxString::FromUTF8(CMainFrame::kReadableMessageLine)).x;
        EXPECT_GE(messages->GetSize().x, caption);
        EXPECT_GE(messages->GetEdit()->GetClientSize().x, line);
        EXPECT_GE(messages->GetSize().y, 3 * messageDc.GetCharHeight());
    }

    // The numbers the element parameters only show are whole in their fields: rounded to the digits
    // that fit, never cut at the field's edge.
    CWndDockedNLSEParameter* parameters = frame->GetParameterPane();
    for (const auto& [id, value] : {std::pair{kIdGamma, parameters->m_values.gamma},
                                    std::pair{kIdStepSize, parameters->m_values.stepSize}}) {
        auto* field = dynamic_cast<wxTextCtrl*>(parameters->FindWindow(id));
        ASSERT_NE(field, nullptr);
        const wxString text = field->GetValue();
        SCOPED_TRACE(text.utf8_string());
        EXPECT_GT(value, 0.0);
        EXPECT_LE(field->GetSizeFromTextSize(field->GetTextExtent(text).x).x, field->GetSize().x);
        size_t used = 0;
        EXPECT_NEAR(ParseDoubleC(text.utf8_string(), &used), value, 1e-4 * value);
        EXPECT_EQ(used, text.length());
    }

    // From 1080 px up the element parameters show down to their numerics without scrolling.
    wxWindow* numerics = parameters->FindWindow(kIdNumericsGroup);
    ASSERT_NE(numerics, nullptr);
    if (area.height >= 1080) {
        EXPECT_LE(numerics->GetRect().GetBottom(), parameters->GetClientSize().y);
        EXPECT_EQ(parameters->GetViewStart().y, 0);
    }

    // The element parameters never scroll sideways, and their controls stay clear of the vertical
    // scroll bar; the label of "mode diameter" keeps a margin to its button's edges.
    EXPECT_EQ(test::PartsOutOfReach(*parameters), std::vector<std::string>{});
    wxWindow* modeDiameter = parameters->FindWindow(kIdModeDiameterButton);
    ASSERT_NE(modeDiameter, nullptr);
    EXPECT_GE(modeDiameter->GetSize().x,
              modeDiameter->GetTextExtent(modeDiameter->GetLabel()).x + modeDiameter->FromDIP(8));

    // From 1280 px up every group of the "Main" page shows whole, and the "File" page's groups are
    // whole or folded into a button that opens them.
    if (area.width >= 1280) {
        wxRibbonBar* ribbon = frame->GetRibbon();
        for (size_t index : {size_t(1), size_t(0)}) {
            ribbon->SetActivePage(index);
            test::PumpIdle();
            wxRibbonPage* page = ribbon->GetPage(index);
            for (wxWindow* child : page->GetChildren()) {
                auto* panel = dynamic_cast<wxRibbonPanel*>(child);
                if (panel == nullptr) continue;
                const std::string name =
                    page->GetLabel().utf8_string() + "/" + panel->GetLabel().utf8_string();
                EXPECT_GE(panel->GetRect().x, 0) << name;
                EXPECT_LE(panel->GetRect().GetRight(), page->GetClientSize().x) << name;
                // The "Exit" button stands in a panel that shows whole.
                if (index == 1 || panel->GetLabel() == "Program") {
                    EXPECT_FALSE(panel->IsMinimised()) << name;
                }
                // A folded panel opens with its buttons when its button is pressed.
                if (panel->IsMinimised()) {
                    ASSERT_TRUE(panel->ShowExpanded()) << name;
                    test::PumpIdle();
                    wxRibbonPanel* expanded = panel->GetExpandedPanel();
                    ASSERT_NE(expanded, nullptr) << name;
                    EXPECT_TRUE(expanded->IsShownOnScreen()) << name;
                    EXPECT_FALSE(expanded->GetChildren().empty()) << name;
                    test::SaveScreenArea(wxRect(area.x, area.y, area.width, 300),
                                         "first-ribbon-folded-" + ScreenName());
                    EXPECT_TRUE(panel->HideExpanded()) << name;
                    test::PumpIdle();
                }
            }
            test::SaveScreenArea(wxRect(area.x, area.y, area.width, 200),
                                 "first-ribbon-" + std::to_string(index) + "-" + ScreenName());
        }
        ribbon->SetActivePage(size_t(1));
        test::PumpIdle();
    }
    test::SaveScreenshot(frame, "first-start-" + ScreenName());
}

TEST(FirstLayout, AStoredLayoutWinsAtTheNextStart) {
    test::ScopedConfig config("lumivo-stored-layout");
    test::RecordingUi ui;
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect placed(area.x + 40, area.y + 30, area.width / 2 + 100, area.height / 2 + 100);
    int measurementWidth = 0;
    {
        ScopedApplication app;
        app.Start();
        CMainFrame* frame = app->GetMainFrame();
        // A window manager maximises the first window when it gets to it; a later un-maximise would
        // undo the user's place.
        ASSERT_TRUE(test::SettleUntil([&] { return frame->IsMaximized() && test::XRectOf(*frame) == area; }))
            << "the first start does not fill the work area";
        // The user gives the window a place of its own: first it is no longer maximised. Only a window
        // manager un-maximises a window; without one nothing changes on the screen. It puts the window
        // back to a size of its own choice, which may be the work area again: the sign that it has done
        // so is its state.
        frame->Maximize(false);
        if (test::XHasWindowManager()) {
            ASSERT_TRUE(test::SettleUntil([&] { return !frame->IsMaximized(); }))
                << "the window manager did not un-maximise the window";
        }
        // Right after the un-maximise the toolkit may still size the window by the borders of the
        // maximised frame, and learns those of the normal frame as its request lands: the place is
        // asked for again whenever the X server and the program agree on another one.
        frame->SetSize(placed);
        EXPECT_TRUE(test::SettleUntil([&] {
            const wxRect shown = test::XRectOf(*frame);
            if (shown == placed && frame->GetScreenRect() == placed) return true;
            if (shown == frame->GetScreenRect()) frame->SetSize(placed);
            return false;
        })) << "X " << Shown(test::XRectOf(*frame)) << ", wx " << Shown(frame->GetScreenRect());
        wxAuiPaneInfo& pane = frame->GetDockManager().GetPane("pane105");
        pane.BestSize(123, 300);
        frame->GetDockManager().Update();
        test::PumpIdle();
        measurementWidth = pane.window->GetSize().x;
    }
    // The place the user gave it, whether the toolkit still calls the window maximised or not (with
    // no window manager it never hears that it is not).
    EXPECT_TRUE(config.config().Read("Settings/WindowPlacement").StartsWith(
        wxString::Format("%d %d %d %d ", placed.x, placed.y, placed.width, placed.height)))
        << config.config().Read("Settings/WindowPlacement");
    {
        ScopedApplication app;
        app.Start();
        CMainFrame* frame = app->GetMainFrame();
        EXPECT_TRUE(frame->HasStoredLayout());
        test::SettleUntil([&] {
            return test::XRectOf(*frame) == placed && frame->GetScreenRect() == placed &&
                   frame->GetMeasurementPane()->GetSize().x == measurementWidth;
        });
        EXPECT_EQ(test::XRectOf(*frame), placed);
        EXPECT_EQ(frame->GetScreenRect(), placed);
        EXPECT_EQ(frame->GetMeasurementPane()->GetSize().x, measurementWidth);
    }
    // A place beyond the screen is pulled back onto it.
    config.config().Write("Settings/WindowPlacement",
                          wxString::Format("%d %d %d %d 0", area.GetRight() + 500, area.y, 800, 600));
    {
        ScopedApplication app;
        app.Start();
        CMainFrame* frame = app->GetMainFrame();
        test::SettleUntil(
            [&] { return area.Contains(test::XRectOf(*frame)) && area.Contains(frame->GetScreenRect()); });
        EXPECT_TRUE(area.Contains(test::XRectOf(*frame)));
        EXPECT_TRUE(area.Contains(frame->GetScreenRect()));
    }
}

}  // namespace
}  // namespace lumivo
