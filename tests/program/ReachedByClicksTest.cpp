// What the user reaches with the mouse from the main window, through the X server: the ribbon's
// "RE Results" opens the results of a rate-equation element.
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CChartModel.h"
#include "CDialogRateEquationAccess.h"
#include "CLumivoDoc.h"
#include "CPropertySheetRateEquation.h"
#include "CWndDockedNLSEParameter.h"
#include "DocumentCommandTable.h"
#include "ParameterPaneRules.h"
#include "ParameterRows.h"
#include "ProgramTestSupport.h"
#include "WxCommandIds.h"
// The results the dialog shows.
#include "../app/RateEquationTestSupport.h"

namespace lumivo {
namespace {

void Settle(int rounds = 30) {
    for (int i = 0; i < rounds; ++i) {
        wxMilliSleep(10);
        test::PumpEvents();
    }
}

// Moves the pointer there and clicks (or double-clicks) as the user does.
void ClickAt(const wxPoint& point, bool twice = false) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(point);
    Settle(10);
    if (twice)
        mouse.MouseDblClick();
    else
        mouse.MouseClick();
    Settle();
}

std::string TextOf(const wxWindow& window, int id) {
    auto* text = dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
    EXPECT_NE(text, nullptr) << id;
    return text != nullptr ? text->GetValue().utf8_string() : std::string();
}

wxPoint CentreOf(const wxWindow& window) {
    const wxRect rect = window.GetScreenRect();
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

// Shows the ribbon page that holds the command's button; where that button is on the screen.
wxPoint RibbonButton(CMainFrame& frame, unsigned id) {
    wxRibbonButtonBar* bar = frame.FindRibbonButton(id);
    EXPECT_NE(bar, nullptr) << id;
    if (bar == nullptr) return {};
    wxWindow* page = bar;
    while (page != nullptr && dynamic_cast<wxRibbonPage*>(page) == nullptr) page = page->GetParent();
    if (page != nullptr) frame.GetRibbon()->SetActivePage(static_cast<wxRibbonPage*>(page));
    test::PumpIdle();
    const wxRect item = bar->GetItemRect(ToWxId(id));
    return bar->ClientToScreen(item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
}

std::string ScreenName() {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

// With LUMIVO_SCREENSHOT_DIR set, the whole screen as it is now, after the windows have painted.
void SaveScreen(const std::string& name) {
    if (std::getenv("LUMIVO_SCREENSHOT_DIR") == nullptr) return;
    for (int i = 0; i < 10; ++i) {
        test::PumpIdle();
        for (wxWindow* window : wxTopLevelWindows) window->Update();
        wxMilliSleep(20);
    }
    test::SaveScreenArea(wxDisplay(0u).GetGeometry(), name + "-" + ScreenName());
}

// Watches for the first dialog that shows after it was made, from a timer (timers run inside modal
// dialogs and pop-ups too). When that dialog is of class Window, drive runs on it and leaves it
// closed; any other dialog, or one drive leaves open, fails the test and is closed here.
template <class Window>
class WhenShown {
public:
    explicit WhenShown(std::function<void(Window&)> drive) : m_drive(std::move(drive)) {
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown()) m_before.push_back(window);
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        m_timer.Start(20);
    }
    bool Driven() const { return m_driven; }

private:
    void Poll() {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog == nullptr || !dialog->IsShown() ||
                std::find(m_before.begin(), m_before.end(), window) != m_before.end())
                continue;
            m_timer.Stop();
            if (auto* expected = dynamic_cast<Window*>(dialog)) {
                m_drive(*expected);
                m_driven = true;
            }
            if (dialog->IsShown()) {
                ADD_FAILURE() << "\"" << dialog->GetTitle() << "\" is left open";
                if (dialog->IsModal())
                    dialog->EndModal(wxID_CANCEL);
                else
                    dialog->Hide();
            }
            return;
        }
    }

    std::function<void(Window&)> m_drive;
    std::vector<wxWindow*> m_before;
    wxTimer m_timer;
    bool m_driven = false;
};

class ReachedByClicks : public ::testing::Test {
protected:
    void SetUp() override {
        m_app.Start();
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_doc = m_app->GetDocument();
        test::PumpIdle();
    }
    // A real click on a ribbon button; true when it opened a window of class Window, which drive
    // then handled.
    template <class Window>
    bool ClickOnRibbon(unsigned id, std::function<void(Window&)> drive) {
        WhenShown<Window> shown(std::move(drive));
        ClickAt(RibbonButton(*m_frame, id));
        return shown.Driven();
    }

    test::ScopedConfig m_config{"lumivo-reached-by-clicks"};
    test::RecordingUi m_ui;
    ScopedApplication m_app;
    CMainFrame* m_frame = nullptr;
    CLumivoDoc* m_doc = nullptr;
};

// "RE Results" is disabled for a fibre and opens "Results" on the current set of a rate-equation
// element; "Setup >" of the element-parameter pane still opens the element's set-up sheet.
TEST_F(ReachedByClicks, RateEquationResultsFromTheRibbonAndTheSetUpFromThePane) {
    using D = CDialogRateEquationAccess;
    ASSERT_EQ(m_doc->Parameter.NLSE_TYPE_OF_PROPAGATION, 0);
    EXPECT_FALSE(
        ClickOnRibbon<wxDialog>(kIdReResults, [](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); }));

    CNLSEParameter& set = m_doc->Parameter;
    set.NLSE_TYPE_OF_PROPAGATION = 4;
    set.SetExpression(kRowFiberLength, "1");
    testing::FillTwoPositionResults(set);
    m_doc->RefreshParameterPane();
    test::PumpIdle();

    std::string title, pumpMin, pumpMax, signalMax;
    std::vector<std::string> series;
    const CNLSEParameter* source = nullptr;
    EXPECT_TRUE(ClickOnRibbon<D>(kIdReResults, [&](D& dialog) {
        title = dialog.GetTitle().utf8_string();
        source = dialog.m_pSource;
        pumpMin = TextOf(dialog, D::kIdForwardPumpMin);
        pumpMax = TextOf(dialog, D::kIdForwardPumpMax);
        signalMax = TextOf(dialog, D::kIdForwardSignalMax);
        const CChartModel& chart = dialog.GetChartModel();
        for (int i = 0; i < chart.GetSeriesCount(); ++i) series.push_back(chart.GetSeries(i).name);
        SaveScreen("re-results-from-ribbon");
        dialog.EndModal(wxID_OK);
    }));
    EXPECT_EQ(title, "Results");
    EXPECT_EQ(source, &set);
    EXPECT_EQ(pumpMin, "5");
    EXPECT_EQ(pumpMax, "10");
    EXPECT_EQ(signalMax, "2.5");
    ASSERT_EQ(series.size(), 14u);
    EXPECT_EQ(series.front(), "S+");
    EXPECT_EQ(series[12], "Inv");

    CWndDockedNLSEParameter* pane = m_frame->GetParameterPane();
    wxWindow* setup = pane->FindWindow(kIdSetup);
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(pane->GetScreenRect().Contains(CentreOf(*setup)));
    bool sheet = false;
    {
        WhenShown<CPropertySheetRateEquation> shown([&sheet](CPropertySheetRateEquation& s) {
            sheet = s.GetTitle() == "Rate Equation Setup";
            s.EndModal(wxID_OK);
        });
        ClickAt(CentreOf(*setup));
        EXPECT_TRUE(shown.Driven());
    }
    EXPECT_TRUE(sheet);
}

}  // namespace
}  // namespace lumivo
