// What the user reaches with the mouse from the main window, through the X server: the ribbon's
// "RE Results" opens the results of a rate-equation element, and the file-list buttons of the
// plotter and of the parameter variation open their lists of definitions, whose double click loads
// or saves the listed file and whose loads show at once in the dialog that opened them.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CChartCtrl.h"
#include "CChartModel.h"
#include "CDialogParameterVariation.h"
#include "CDialogPlotter.h"
#include "CDialogRateEquationAccess.h"
#include "CDlgFileListPV.h"
#include "CDlgFileListPlotter.h"
#include "CFileListBox.h"
#include "CLumivoDoc.h"
#include "CNavigationSheet.h"
#include "CParameterVariationPage.h"
#include "CPropertyPagePVInitialConditions.h"
#include "CPropertySheetRateEquation.h"
#include "CWndDockedNLSEParameter.h"
#include "DocumentCommandTable.h"
#include "HandledInput.h"
#include "IoTestSupport.h"
#include "ParameterPaneRules.h"
#include "ParameterRows.h"
#include "ProgramTestSupport.h"
#include "WxCommandIds.h"
// The results the dialog shows.
#include "../app/RateEquationTestSupport.h"

namespace lumivo {
namespace {

constexpr unsigned kIdPlotter = 33104;
constexpr unsigned kIdParameterVariation = 33012;
constexpr int kIdPlotXTitle = 1552;  // the title field of the plotter's x-axis page

using test::SettleUntil;

// Moves the pointer there and clicks (or double-clicks) in the window as the user does; returns
// when the program has handled the click.
void ClickAt(const wxPoint& point, wxWindow& in, bool twice = false) {
    EXPECT_TRUE(test::ClickHandled(point, in, twice)) << "the click did not arrive";
}

std::string TextOf(const wxWindow& window, int id) {
    auto* text = dynamic_cast<wxTextCtrl*>(window.FindWindow(id));
    EXPECT_NE(text, nullptr) << id;
    return text != nullptr ? text->GetValue().utf8_string() : std::string();
}

using test::CentreOf;
using test::RibbonButton;

// The file row of a list whose file name (without folder and extension) is name; -1 when none.
int RowOf(const CDlgGenericFileList& list, const std::string& name) {
    for (size_t row = 0; row < list.GetRows().size(); ++row)
        if (list.GetRowText(static_cast<int>(row)).rfind(name + "\t", 0) == 0) return static_cast<int>(row);
    return -1;
}

// Where row is on the screen; without the row, a place on the list that loads nothing.
wxPoint RowCentre(const CDlgGenericFileList& list, int row) {
    if (row < 0) {
        ADD_FAILURE() << "the file is not listed";
        row = 0;
    }
    const wxRect rect = list.GetList()->GetItemRect(static_cast<size_t>(row));
    return list.GetList()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 3, rect.height / 2));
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

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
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
                // Clicks in it land once the X server shows it.
                EXPECT_TRUE(test::WaitUntilXShows(*dialog)) << "the X server does not show the dialog";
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

class ReachedByClicks : public ProgramWindowTest {
protected:
    ReachedByClicks() : ProgramWindowTest("lumivo-reached-by-clicks") {}

    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure()) return;
        test::PumpIdle();
        ASSERT_TRUE(test::WaitUntilXShows(*m_frame)) << "the X server shows no main window";
    }
    // A real click on a ribbon button; true when it opened a window of class Window, which drive
    // then handled (the window opens and is driven inside the click's handling).
    template <class Window>
    bool ClickOnRibbon(unsigned id, std::function<void(Window&)> drive) {
        WhenShown<Window> shown(std::move(drive));
        ClickAt(test::RibbonButton(*m_frame, id), *m_frame);
        return shown.Driven();
    }

    test::CScratchFolder m_folder;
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
        ClickAt(CentreOf(*setup), *m_frame);
        SettleUntil([&shown] { return shown.Driven(); });
        EXPECT_TRUE(shown.Driven());
    }
    EXPECT_TRUE(sheet);
}

// "Load Plot" lists the document's plot definitions; a double click loads one, and the plotter's
// page and chart show it. "Save Plot" and a double click write the plotter's settings over a listed
// file after the overwrite question.
TEST_F(ReachedByClicks, ThePlottersFileListsLoadAndSaveTheListedDefinitions) {
    const std::string a = m_folder.File("a.plot-xml"), b = m_folder.File("b.plot-xml");
    CPlotterSettings& settings = m_doc->PlotterSettings;
    settings.x_axis_title = "title of a";
    m_doc->SavePlotDefinition(a);
    settings.x_axis_title = "title of b";
    m_doc->SavePlotDefinition(b);
    settings.x_axis_title = "current title";
    ASSERT_EQ(m_doc->PlotFileList.GetCount(), 2);

    std::vector<std::string> listed;
    std::string hint, pageTitle, chartTitle;
    bool loadListOpened = false, saveListOpened = false;
    EXPECT_TRUE(ClickOnRibbon<CDialogPlotter>(kIdPlotter, [&](CDialogPlotter& plotter) {
        wxWindow* page = plotter.GetSheet()->GetPropertyPage(0);
        EXPECT_EQ(TextOf(*page, kIdPlotXTitle), "current title");
        {
            WhenShown<CDlgFileListPlotter> shown([&](CDlgFileListPlotter& list) {
                for (size_t row = 0; row < list.GetRows().size(); ++row)
                    listed.push_back(list.GetRowText(static_cast<int>(row)).substr(0, 2));
                hint = dynamic_cast<wxStaticText*>(list.FindWindow(CDlgGenericFileList::kIdHint))
                           ->GetLabel()
                           .utf8_string();
                SaveScreen("plot-list-under-load-plot");
                ClickAt(RowCentre(list, RowOf(list, "a")), list, true);
            });
            ClickAt(CentreOf(*plotter.FindWindow(CDialogPlotter::kIdLoadPlot)), plotter);
            SettleUntil([&shown] { return shown.Driven(); });
            loadListOpened = shown.Driven();
        }
        SettleUntil([&] {
            return TextOf(*page, kIdPlotXTitle) == "title of a" &&
                   plotter.GetChart()->Axis(ChartAxisId::kX).title == "title of a";
        });
        pageTitle = TextOf(*page, kIdPlotXTitle);
        chartTitle = plotter.GetChart()->Axis(ChartAxisId::kX).title;

        m_ui.answer = kIdYes;
        {
            WhenShown<CDlgFileListPlotter> shown([&](CDlgFileListPlotter& list) {
                EXPECT_FALSE(list.m_bLoadMode);
                ClickAt(RowCentre(list, RowOf(list, "b")), list, true);
            });
            ClickAt(CentreOf(*plotter.FindWindow(CDialogPlotter::kIdSavePlot)), plotter);
            SettleUntil([&shown] { return shown.Driven(); });
            saveListOpened = shown.Driven();
        }
        plotter.EndModal(wxID_OK);
    }));
    EXPECT_TRUE(loadListOpened);
    // The caption, then the files, newest first.
    EXPECT_EQ(listed, (std::vector<std::string>{"Re", "b\t", "a\t"}));
    EXPECT_EQ(hint, "double click to load directly");
    EXPECT_EQ(settings.x_axis_title, "title of a");
    EXPECT_EQ(pageTitle, "title of a");
    EXPECT_EQ(chartTitle, "title of a");

    EXPECT_TRUE(saveListOpened);
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back(), "File '" + b + "' exists. Overwrite?");
    EXPECT_NE(FileText(b).find("title of a"), std::string::npos);
    EXPECT_EQ(FileText(b).find("title of b"), std::string::npos);
}

// "Load Setup" lists the parameter-variation definitions; a double click loads one and the dialog
// shows its values and redraws its chart. "Save Setup" writes what the dialog shows over a listed
// file. A load through "Select other file" shows too, so that closing the dialog keeps what was
// loaded.
TEST_F(ReachedByClicks, TheParameterVariationsFileListsLoadAndSaveTheListedDefinitions) {
    using Page = CPropertyPagePVInitialConditions;
    const std::string a = m_folder.File("a.pv-xml");
    const std::string b = m_folder.File("b.pv-xml");
    const std::string c = m_folder.File("c.pv-xml");
    CParameterVariationSettings& s = m_doc->ParameterVariationSettings;
    s.bShowLogX = 1;
    s.bForceCreatePulse = 1;
    m_doc->SavePVDefinition(a);
    s.bShowLogX = 0;
    s.bForceCreatePulse = 0;
    m_doc->SavePVDefinition(b);
    m_doc->SavePVDefinition(c);
    m_doc->PVFileList.RemoveAt(0);  // c is reached through "Select other file"
    ASSERT_EQ(m_doc->PVFileList.GetCount(), 2);
    m_ui.services().SetFileDialogHandler(
        [&c](bool, const std::string&, const std::string&, const std::string&, std::string& chosen) {
            chosen = c;
            return true;
        });

    struct Shown {
        bool forceCreatePulse = false;
        bool logarithmicChart = false;
    };
    using Dialog = CDialogParameterVariation;
    const auto box = [](Dialog& dialog, int id) {
        return dynamic_cast<wxCheckBox*>(dialog.GetPage(0)->FindWindow(id));
    };
    const auto shownBy = [&box](Dialog& dialog) {
        return Shown{box(dialog, Page::kIdForceCreatePulse)->GetValue(),
                     dialog.GetChartCtrl()->Model().Axis(ChartAxisId::kX).logarithmic};
    };
    Shown before, afterList, afterOther;
    std::vector<std::string> listed;
    bool loadListOpened = false, saveListOpened = false, otherListOpened = false;
    EXPECT_TRUE(ClickOnRibbon<Dialog>(kIdParameterVariation, [&](Dialog& dialog) {
        before = shownBy(dialog);
        const auto openList = [&](int button, const std::function<void(CDlgFileListPV&)>& drive) {
            WhenShown<CDlgFileListPV> shown(drive);
            ClickAt(CentreOf(*dialog.FindWindow(button)), dialog);
            SettleUntil([&shown] { return shown.Driven(); });
            return shown.Driven();
        };
        loadListOpened = openList(Dialog::kIdLoadSetup, [&](CDlgFileListPV& list) {
            for (size_t row = 0; row < list.GetRows().size(); ++row)
                listed.push_back(list.GetRowText(static_cast<int>(row)).substr(0, 2));
            SaveScreen("pv-list-under-load-setup");
            ClickAt(RowCentre(list, RowOf(list, "a")), list, true);
        });
        SettleUntil([&] {
            const Shown shown = shownBy(dialog);
            return shown.forceCreatePulse && shown.logarithmicChart;
        });
        afterList = shownBy(dialog);

        // A value the dialog shows and has not yet stored goes into the saved file.
        box(dialog, Page::kIdFinalFieldAsStart)->SetValue(true);
        m_ui.answer = kIdYes;
        saveListOpened = openList(Dialog::kIdSaveSetup, [&](CDlgFileListPV& list) {
            EXPECT_FALSE(list.m_bLoadMode);
            ClickAt(RowCentre(list, RowOf(list, "b")), list, true);
        });

        otherListOpened = openList(Dialog::kIdLoadSetup, [&](CDlgFileListPV& list) {
            ClickAt(CentreOf(*list.FindWindow(CDlgGenericFileList::kIdSelectOther)), list);
        });
        SettleUntil([&] {
            const Shown shown = shownBy(dialog);
            return !shown.forceCreatePulse && !shown.logarithmicChart;
        });
        afterOther = shownBy(dialog);
        test::PressKey(&dialog, &dialog, WXK_ESCAPE);
    }));
    EXPECT_FALSE(before.forceCreatePulse);
    EXPECT_FALSE(before.logarithmicChart);

    EXPECT_TRUE(loadListOpened);
    EXPECT_EQ(listed, (std::vector<std::string>{"Re", "b\t", "a\t"}));
    EXPECT_TRUE(afterList.forceCreatePulse);
    EXPECT_TRUE(afterList.logarithmicChart);

    EXPECT_TRUE(saveListOpened);
    EXPECT_EQ(m_ui.messages.back(), "File '" + b + "' exists. Overwrite?");
    CLumivoDoc other;
    other.LoadPVDefinition(b);
    EXPECT_EQ(other.ParameterVariationSettings.bShowLogX, 1);
    EXPECT_EQ(other.ParameterVariationSettings.bUseFinalFieldAsStart, 1);

    EXPECT_TRUE(otherListOpened);
    EXPECT_FALSE(afterOther.forceCreatePulse);
    EXPECT_FALSE(afterOther.logarithmicChart);
    // Closed with Esc, the dialog stores what it shows: what was loaded.
    EXPECT_EQ(s.bForceCreatePulse, 0);
}

}  // namespace
}  // namespace lumivo
