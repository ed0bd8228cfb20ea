// Every dialog, property sheet and pop-up that the ribbon and the element-parameter pane open stands
// centred on the main window and fully inside the work area of the main window's display, as the X
// server shows it. ctest runs these tests at 1920x1080 and at 1280x800 too.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CLumivoDoc.h"
#include "CMainFrame.h"
#include "CMyButtonWithFileList.h"
#include "CWndDockedNLSEParameter.h"
#include "DocumentCommandTable.h"
#include "ParameterPaneRules.h"
#include "ProgramTestSupport.h"
#include "RibbonLayout.h"

namespace lumivo {
namespace {

std::string ScreenName() {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

// Where a window of this size centred on the anchor stands once it is kept inside the area.
wxPoint CentredIn(const wxRect& anchor, const wxSize& size, const wxRect& area) {
    const int x = anchor.x + (anchor.width - size.x) / 2;
    const int y = anchor.y + (anchor.height - size.y) / 2;
    return {std::clamp(x, area.x, area.GetRight() + 1 - size.x),
            std::clamp(y, area.y, area.GetBottom() + 1 - size.y)};
}

struct Seen {
    std::string opener;
    std::string title;
    wxRect rect;   // as wxWidgets has it
    wxRect shown;  // as the X server shows it
    bool popup = false;
};

// Notes every dialog shown while a command runs, where it stands, then closes it: modal dialogs
// from inside their own run (a call queued before the command), modeless ones and pop-ups after.
class DialogCatcher {
public:
    explicit DialogCatcher(wxWindow* main) : m_main(main) {}

    void Run(const std::string& opener, const std::function<void()>& open) {
        m_opener = opener;
        m_armed = true;
        Arm();
        open();
        for (int i = 0; i < 3; ++i) test::PumpIdle();
        CatchShown();
        m_armed = false;
        test::PumpIdle();
    }

    std::vector<Seen> seen;

private:
    void Arm() {
        wxTheApp->CallAfter([this] {
            if (!m_armed) return;
            if (CatchShown()) Arm();
        });
    }
    bool CatchShown() {
        bool caught = false;
        for (wxWindow* window : std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end())) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog == nullptr || dialog == m_main || !dialog->IsShown()) continue;
            // The X server shows the window where the program put it once its requests are handled.
            for (int i = 0; i < 10; ++i) {
                test::PumpEvents();
                wxMilliSleep(10);
            }
            if (!dialog->IsShown()) continue;
            Seen s{m_opener, dialog->GetTitle().utf8_string(), dialog->GetScreenRect(),
                   test::XRectOf(*dialog), !dialog->IsModal()};
            seen.push_back(s);
            if (std::getenv("LUMIVO_SCREENSHOT_DIR") != nullptr && m_shots.insert(s.title).second) {
                std::string name = s.title;
                for (char& c : name)
                    if (!isalnum(static_cast<unsigned char>(c))) c = '-';
                // The whole screen, so that the picture shows the dialog over the main window.
                for (int i = 0; i < 10; ++i) {
                    test::PumpIdle();
                    dialog->Update();
                    wxMilliSleep(20);
                }
                test::SaveScreenArea(wxDisplay(0u).GetGeometry(), "dialog-" + name + "-" + ScreenName());
            }
            caught = true;
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
            else
                dialog->Hide();
        }
        return caught;
    }

    wxWindow* m_main;
    std::string m_opener;
    bool m_armed = false;
    std::set<std::string> m_shots;
};

// Commands that do not open a window, or end the program, or run a propagation.
bool Walked(const RibbonElement& element) {
    if (element.kind != RibbonKind::Button && element.kind != RibbonKind::SplitButton) return false;
    static const std::set<unsigned> skipped = {kIdAppExit, 32813, 32894};
    return skipped.count(element.id) == 0;
}

TEST(DialogsOnScreen, EveryDialogOfTheRibbonAndThePaneOpensCentredOnTheMainWindowInsideTheWorkArea) {
    test::ScopedConfig config("lumivo-dialogs-on-screen");
    test::RecordingUi ui;
    ui.services().SetFileDialogHandler(
        [](bool, const std::string&, const std::string&, const std::string&, std::string&) { return false; });
    ScopedApplication app;
    app.Start();
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    test::PumpIdle();
    DialogCatcher catcher(frame);
    CCommandRouter& router = frame->Router();
    for (const RibbonPage& page : RibbonPages())
        for (const RibbonPanel& panel : page.panels)
            for (const RibbonElement& element : panel.elements) {
                if (!Walked(element) || !router.Update(element.id).bEnabled) continue;
                catcher.Run(page.title + " / " + panel.title + " / " + element.label + " (" +
                                std::to_string(element.id) + ")",
                            [&] { router.Route(element.id); });
            }

    CWndDockedNLSEParameter* pane = frame->GetParameterPane();
    std::vector<wxButton*> buttons;
    std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* button = dynamic_cast<wxButton*>(child)) buttons.push_back(button);
            collect(child);
        }
    };
    collect(pane);
    CLumivoDoc* doc = app->GetDocument();
    for (wxButton* button : buttons) {
        if (button->GetId() == kIdSetup) continue;
        catcher.Run("pane / " + button->GetLabel().utf8_string(), [&] {
            if (auto* files = dynamic_cast<CMyButtonWithFileList*>(button))
                files->OpenPopup();
            else
                test::ClickButton(pane, button->GetId());
        });
    }
    // "Setup >" of every element type that has a set-up dialog.
    for (int type = 1; type <= 8; ++type) {
        doc->Parameter.NLSE_TYPE_OF_PROPAGATION = type;
        pane->Refresh(false, false);
        test::PumpIdle();
        catcher.Run("pane / Setup > of type " + std::to_string(type),
                    [&] { test::ClickButton(pane, kIdSetup); });
    }
    doc->Parameter.NLSE_TYPE_OF_PROPAGATION = 0;

    const wxRect main = frame->GetScreenRect();
    const int display = wxDisplay::GetFromWindow(frame);
    const wxRect area =
        wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0u).GetClientArea();
    std::set<std::string> titles;
    for (const Seen& s : catcher.seen) titles.insert(s.title);
    for (const char* title :
         {"Plotter", "Parameter Variation", "Rate Equation Setup", "dispersion term", "Files"})
        EXPECT_EQ(titles.count(title), 1u) << title;
    EXPECT_GE(catcher.seen.size(), 30u);
    std::ostringstream list;
    for (const Seen& s : catcher.seen) {
        list << s.opener << ": \"" << s.title << "\" " << s.rect.x << "," << s.rect.y << " " << s.rect.width
             << "x" << s.rect.height << " X " << s.shown.x << "," << s.shown.y << " " << s.shown.width << "x"
             << s.shown.height << "\n";
        SCOPED_TRACE(s.opener + ": " + s.title);
        EXPECT_EQ(s.shown, s.rect);
        EXPECT_TRUE(area.Contains(s.shown))
            << s.shown.x << "," << s.shown.y << " " << s.shown.width << "x" << s.shown.height;
        // On the screen as it is and on one with a desktop's panel and a title bar over the dialog.
        EXPECT_LE(s.shown.height, std::max(area.height - 100, 700)) << s.shown.height;
        if (s.popup) continue;
        const wxPoint expected = CentredIn(main, s.shown.GetSize(), area);
        EXPECT_NEAR(s.shown.x, expected.x, 3);
        EXPECT_NEAR(s.shown.y, expected.y, 3);
    }
    if (HasFailure()) std::printf("%s", list.str().c_str());
}

}  // namespace
}  // namespace lumivo
