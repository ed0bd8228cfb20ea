// Every dialog, property sheet and pop-up that the ribbon and the element-parameter pane open stands
// centred on the main window and fully inside the work area of the main window's display, as the X
// server shows it, and a dialog reopens where the user closed it. ctest runs these tests at 1920x1080
// and at 1280x800 too, without a window manager and under openbox.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CDialogDispersionGeneral.h"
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

// Whether the X server shows the dialog where wxWidgets has it, at no size below its least. A dialog
// that grows as it opens gets sizes of the window manager's own on the way (the old size, then that
// size kept to the new least size), and wxGTK takes each of them for the dialog's size for a while.
bool StandsWhereWxHasIt(const wxDialog& dialog) {
    const wxRect shown = test::XRectOf(dialog);
    const wxSize least = dialog.GetMinSize();
    return !shown.IsEmpty() && shown == dialog.GetScreenRect() && shown.width >= least.x &&
           shown.height >= least.y;
}

struct Seen {
    std::string opener;
    std::string title;
    wxRect rect;    // as wxWidgets has it
    wxRect shown;   // as the X server shows it, with a window manager's frame
    wxRect inside;  // the dialog's own area (without that frame) as the X server shows it
    bool popup = false;
};

// Notes every dialog shown while a command runs, where it stands, then closes it: modal dialogs
// from inside their own run (a call queued before the command), modeless ones and pop-ups after.
class DialogCatcher {
public:
    explicit DialogCatcher(wxWindow* main) : m_main(main) {}

    // Runs the opener; `popup`: what it opens drops down below its button.
    void Run(const std::string& opener, bool popup, const std::function<void()>& open) {
        m_opener = opener;
        m_popup = popup;
        m_armed = true;
        Arm();
        open();
        test::PumpIdle();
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
            // The X server shows the window where the program put it once a window manager has got to
            // it and the program has heard its answers.
            if (!test::SettleUntil([dialog] { return !dialog->IsShown() || StandsWhereWxHasIt(*dialog); }))
                ADD_FAILURE() << m_opener << ": \"" << dialog->GetTitle() << "\" not shown where it was put";
            if (!dialog->IsShown()) continue;
            Seen s{m_opener, dialog->GetTitle().utf8_string(), dialog->GetScreenRect(), test::XRectOf(*dialog),
                   test::XClientRectOf(*dialog), m_popup};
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
    bool m_popup = false;
    bool m_armed = false;
    std::set<std::string> m_shots;
};

// Commands that do not open a window, or end the program, or run a propagation.
bool Walked(const RibbonElement& element) {
    if (element.kind != RibbonKind::Button && element.kind != RibbonKind::SplitButton) return false;
    static const std::set<unsigned> skipped = {kIdAppExit, 32813, 32894};
    return skipped.count(element.id) == 0;
}

class DialogsOnScreen : public ProgramWindowTest {
protected:
    DialogsOnScreen() : ProgramWindowTest("lumivo-dialogs-on-screen") {}

    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure()) return;
        test::PumpIdle();
        m_catcher = std::make_unique<DialogCatcher>(m_frame);
    }

    // Each dialog seen stands where the program put it, inside the work area of the main window's
    // display, low enough (without the title bar) for a desktop's panel and a title bar, and centred on
    // the main window (pop-ups open below their button instead); the titles named were among them.
    void ExpectPlaced(const std::vector<std::string>& titles) {
        const wxRect main = m_frame->GetScreenRect();
        const int display = wxDisplay::GetFromWindow(m_frame);
        const wxRect area =
            wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0u).GetClientArea();
        std::set<std::string> seenTitles;
        for (const Seen& s : m_catcher->seen) seenTitles.insert(s.title);
        for (const std::string& title : titles) EXPECT_EQ(seenTitles.count(title), 1u) << title;
        std::ostringstream list;
        for (const Seen& s : m_catcher->seen) {
            list << s.opener << ": \"" << s.title << "\" " << s.rect.x << "," << s.rect.y << " "
                 << s.rect.width << "x" << s.rect.height << " X " << s.shown.x << "," << s.shown.y << " "
                 << s.shown.width << "x" << s.shown.height << "\n";
            SCOPED_TRACE(s.opener + ": " + s.title);
            EXPECT_EQ(s.shown, s.rect);
            EXPECT_TRUE(area.Contains(s.shown))
                << s.shown.x << "," << s.shown.y << " " << s.shown.width << "x" << s.shown.height;
            EXPECT_LE(s.inside.height, std::max(area.height - 100, 700)) << s.inside.height;
            if (s.popup) continue;
            const wxPoint expected = CentredIn(main, s.shown.GetSize(), area);
            EXPECT_NEAR(s.shown.x, expected.x, 3);
            EXPECT_NEAR(s.shown.y, expected.y, 3);
        }
        if (HasFailure()) std::printf("%s", list.str().c_str());
    }

    std::unique_ptr<DialogCatcher> m_catcher;
};

TEST_F(DialogsOnScreen, EveryDialogOfTheRibbonOpensCentredOnTheMainWindowInsideTheWorkArea) {
    CCommandRouter& router = m_frame->Router();
    for (const RibbonPage& page : RibbonPages())
        for (const RibbonPanel& panel : page.panels)
            for (const RibbonElement& element : panel.elements) {
                if (!Walked(element) || !router.Update(element.id).bEnabled) continue;
                m_catcher->Run(page.title + " / " + panel.title + " / " + element.label + " (" +
                                   std::to_string(element.id) + ")",
                               false, [&] { router.Route(element.id); });
            }
    EXPECT_GE(m_catcher->seen.size(), 12u);
    ExpectPlaced({"Plotter", "Parameter Variation", "Pulse Profile and Data Array", "View Setup"});
}

TEST_F(DialogsOnScreen, EveryDialogOfTheParameterPaneOpensCentredAndEveryPopupBelowItsButton) {
    CWndDockedNLSEParameter* pane = m_frame->GetParameterPane();
    std::vector<wxButton*> buttons;
    std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            if (auto* button = dynamic_cast<wxButton*>(child)) buttons.push_back(button);
            collect(child);
        }
    };
    collect(pane);
    for (wxButton* button : buttons) {
        if (button->GetId() == kIdSetup) continue;
        auto* files = dynamic_cast<CMyButtonWithFileList*>(button);
        m_catcher->Run("pane / " + button->GetLabel().utf8_string(), files != nullptr, [&] {
            if (files != nullptr)
                files->OpenPopup();
            else
                test::ClickButton(pane, button->GetId());
        });
    }
    // "Setup >" of every element type that has a set-up dialog.
    CLumivoDoc* doc = m_app->GetDocument();
    for (int type = 1; type <= 8; ++type) {
        doc->Parameter.NLSE_TYPE_OF_PROPAGATION = type;
        pane->Refresh(false, false);
        test::PumpIdle();
        m_catcher->Run("pane / Setup > of type " + std::to_string(type), false,
                       [&] { test::ClickButton(pane, kIdSetup); });
    }
    doc->Parameter.NLSE_TYPE_OF_PROPAGATION = 0;
    EXPECT_GE(m_catcher->seen.size(), 20u);
    ExpectPlaced({"Files", "dispersion term", "Saturable Loss", "Rate Equation Setup"});
}

// Where the X server shows the dialog's own area once it stands where the program has it (a window
// manager frames and places a window when it gets to it); empty when it shows none.
wxRect SettledInside(const wxDialog& dialog) {
    EXPECT_TRUE(test::SettleUntil([&] { return StandsWhereWxHasIt(dialog); }))
        << "\"" << dialog.GetTitle() << "\" not shown where it was put";
    return test::XClientRectOf(dialog);
}

// Moves the dialog by offset as the user does: under a window manager by dragging its title bar with
// the mouse; without one, nothing but the X server moves a window, as a window manager would.
void MoveAsTheUser(wxDialog& dialog, const wxPoint& offset) {
    const wxRect frame = test::XRectOf(dialog);
    const wxRect inside = test::XClientRectOf(dialog);
    if (test::XHasWindowManager()) {
        ASSERT_GT(inside.y, frame.y) << "no title bar above the dialog";
        const wxPoint grip(frame.x + frame.width / 2, (frame.y + inside.y) / 2);
        wxUIActionSimulator mouse;
        mouse.MouseMove(grip);
        test::Settle();
        mouse.MouseDown();
        for (int step = 1; step <= 10; ++step) {
            mouse.MouseMove(grip + wxPoint(offset.x * step / 10, offset.y * step / 10));
            wxMilliSleep(10);
            test::PumpEvents();
        }
        mouse.MouseUp();
    } else {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XMoveWindow(display, test::XWindowOf(display, dialog), frame.x + offset.x, frame.y + offset.y);
        XCloseDisplay(display);
    }
    EXPECT_TRUE(test::SettleUntil(
        [&] { return test::XClientRectOf(dialog).GetPosition() == inside.GetPosition() + offset; }))
        << "the dialog was not moved";
}

// "dispersion" of the element-parameter pane, then the dialogs of the ribbon's "Field", "Start Loop"
// and "Plotter", each opened by a click, closed by a click on the button that ends it and opened
// again: it stands where it was closed, to the pixel, also after the user moved it, with a window
// manager's frame around it and without one.
TEST_F(DialogsOnScreen, ADialogReopensWhereItWasClosedAlsoAfterTheUserMovedIt) {
    CWndDockedNLSEParameter* pane = m_frame->GetParameterPane();
    wxWindow* dispersion = pane->FindWindow(kIdDispersion);
    ASSERT_NE(dispersion, nullptr);
    const auto centreOf = [](const wxWindow& window) {
        const wxRect rect = window.GetScreenRect();
        return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
    };
    struct Opener {
        std::string title;
        std::function<wxPoint()> button;  // where the user clicks to open it
        int close;                        // the button that ends it
    };
    const std::vector<Opener> openers = {
        {"dispersion term", [&] { return centreOf(*dispersion); }, CDialogDispersionGeneral::kIdUse},
        {"Pulse Profile and Data Array", [&] { return test::RibbonButton(*m_frame, 32811); }, wxID_CANCEL},
        {"Loop propagation", [&] { return test::RibbonButton(*m_frame, 32894); }, wxID_CANCEL},
        {"Plotter", [&] { return test::RibbonButton(*m_frame, 33104); }, wxID_OK},  // "back"
    };
    const wxRect screen = wxDisplay(0u).GetGeometry();
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.title);
        // One round: a click opens the dialog; where it stands, moved by the user when offset is not
        // zero, before a click on its button closes it.
        const auto round = [&](const wxPoint& offset) {
            wxRect opened, closed;
            std::string title;
            bool ended = false;
            {
                test::WhenADialogOpens drive([&](wxDialog& dialog) {
                    title = dialog.GetTitle().utf8_string();
                    opened = SettledInside(dialog);
                    if (offset != wxPoint()) MoveAsTheUser(dialog, offset);
                    closed = SettledInside(dialog);
                    if (std::getenv("LUMIVO_SCREENSHOT_DIR") != nullptr && offset == wxPoint()) {
                        for (int i = 0; i < 10; ++i) {
                            test::PumpIdle();
                            dialog.Update();
                            wxMilliSleep(20);
                        }
                        std::string name = title;
                        for (char& c : name)
                            if (!isalnum(static_cast<unsigned char>(c))) c = '-';
                        test::SaveScreenArea(screen, "reopened-" + name + "-" + ScreenName() +
                                                         (test::XHasWindowManager() ? "-openbox" : ""));
                    }
                    wxWindow* button = dialog.FindWindow(opener.close);
                    EXPECT_NE(button, nullptr);
                    if (button != nullptr) test::ClickAt(centreOf(*button));
                    ended = test::SettleUntil([&dialog] { return !dialog.IsModal(); });
                    if (!ended) dialog.EndModal(wxID_CANCEL);
                });
                const wxPoint point = opener.button();
                EXPECT_TRUE(m_frame->GetScreenRect().Contains(point));
                test::ClickAt(point);
                test::SettleUntil([&] { return !title.empty(); });
            }
            EXPECT_EQ(title, opener.title);
            EXPECT_TRUE(ended) << "the click on its button did not close it";
            EXPECT_TRUE(screen.Contains(opened)) << opened.x << "," << opened.y;
            return std::pair{opened, closed};
        };
        const auto [first, firstClosed] = round(wxPoint());
        ASSERT_FALSE(first.IsEmpty());
        // Moved towards the middle of the screen, so that it stays on it.
        const wxPoint offset(first.x > screen.width / 4 ? -90 : 90, first.y > screen.height / 4 ? -40 : 40);
        const auto [second, moved] = round(offset);
        EXPECT_NEAR(second.x, first.x, 2);
        EXPECT_NEAR(second.y, first.y, 2);
        EXPECT_NEAR(moved.x, first.x + offset.x, 2);
        EXPECT_NEAR(moved.y, first.y + offset.y, 2);
        const auto [third, thirdClosed] = round(wxPoint());
        EXPECT_NEAR(third.x, moved.x, 2);
        EXPECT_NEAR(third.y, moved.y, 2);
        EXPECT_EQ(third.GetSize(), first.GetSize());
    }
}

}  // namespace
}  // namespace lumivo
