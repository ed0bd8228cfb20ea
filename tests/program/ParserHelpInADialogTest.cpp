// The formula help ("?" beside an expression field) opened from a modal dialog, as the user reaches
// it: Main → "Field" opens "Pulse Profile and Data Array", a click on the "?" beside "pulse duration
// (FWHM)" opens the help, and clicks on its check boxes, its rows and "Close" and Esc pressed in it
// work on the help alone, through the X server; the pulse dialog stays open with its values.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/popupwin.h>
#include <wx/textentry.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "CDialogCreatePulse.h"
#include "CDialogParserHelp.h"
#include "CDialogRateEquationAccess.h"
#include "CMyPropList.h"
#include "CPaletteColorButton.h"
#include "CParserEdit.h"
#include "DocumentCommandTable.h"
#include "HandledInput.h"
#include "ParameterRows.h"
#include "ProgramTestSupport.h"
// The results the dialog shows.
#include "../app/RateEquationTestSupport.h"

namespace lumivo {
namespace {

using test::ClickAt;
using test::SettleUntil;

constexpr unsigned kIdField = 32811;

wxPoint CentreOf(const wxRect& screenRect) {
    return {screenRect.x + screenRect.width / 2, screenRect.y + screenRect.height / 2};
}

// The texts of the dialog's fields by control id.
std::map<int, std::string> FieldTexts(wxWindow& dialog) {
    std::map<int, std::string> texts;
    std::function<void(wxWindow&)> walk = [&](wxWindow& parent) {
        for (wxWindow* child : parent.GetChildren()) {
            if (child->IsTopLevel()) continue;
            if (auto* entry = dynamic_cast<wxTextEntry*>(child); entry != nullptr && child->GetId() > 0)
                texts[child->GetId()] = entry->GetValue().utf8_string();
            walk(*child);
        }
    };
    walk(dialog);
    return texts;
}

// Where the field's "?" button is: at its right end.
wxPoint HelpButtonOf(CParserEdit& edit) {
    const wxRect rect = edit.GetScreenRect();
    return {rect.GetRight() - edit.GetButtonSize().x / 2, rect.y + rect.height / 2};
}

// Waits until the window has gone from the screen.
bool WaitHidden(wxWindow& window) {
    return SettleUntil([&window] { return !window.IsShownOnScreen(); });
}

std::string ScreenName() {
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const char* wm = std::getenv("LUMIVO_WM");
    return std::to_string(screen.width) + "x" + std::to_string(screen.height) +
           (wm != nullptr && *wm != '\0' ? std::string("-") + wm : std::string());
}

class ParserHelpInADialog : public ProgramWindowTest {
protected:
    ParserHelpInADialog() : ProgramWindowTest("lumivo-parser-help-in-dialog") {}
    ~ParserHelpInADialog() override { CDialogParserHelp::ShownGroups() = m_savedGroups; }

    // Clicks the ribbon's button and runs drive in the dialog it opens, which is then ended with
    // Cancel when drive left it open; the dialogs that open meanwhile go to others (and only those
    // it takes). False when no dialog opened.
    bool InTheDialogOf(unsigned ribbonId, const std::function<void(wxDialog&)>& drive,
                       const std::function<bool(wxDialog&)>& others = nullptr) {
        bool opened = false;
        bool ended = false;
        test::WhenADialogOpens driver([&](wxDialog& dialog) {
            if ((others && others(dialog)) || opened) return;
            opened = true;
            test::GiveKeyboardFocus(dialog);
            drive(dialog);
            if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
            ended = true;
        });
        test::GiveKeyboardFocus(*m_frame);
        ClickAt(test::RibbonButton(*m_frame, ribbonId));
        // The dialog runs inside the click's handling: it has ended when the handling has.
        SettleUntil([&ended] { return ended; });
        return opened;
    }

    std::array<bool, kParserHelpGroupCount> m_savedGroups = CDialogParserHelp::ShownGroups();
};

// Ends the help should the step before have left it open, so that the test goes on.
void EnsureClosed(CDialogParserHelp& help) {
    if (help.IsModal())
        help.EndModal(wxID_CLOSE);
    else if (help.IsShown())
        help.Hide();
}

TEST_F(ParserHelpInADialog, TheHelpTakesTheMouseAndEscClosesOnlyIt) {
    // What the test does in the help once it opens (from its own run when it is modal).
    std::function<void(CDialogParserHelp&)> inHelp;
    const auto toHelp = [&](wxDialog& dialog) {
        auto* help = dynamic_cast<CDialogParserHelp*>(&dialog);
        if (help != nullptr && inHelp) std::exchange(inHelp, nullptr)(*help);
        return help != nullptr;
    };
    EXPECT_TRUE(InTheDialogOf(
        kIdField,
        [&](wxDialog& dialog) {
            ASSERT_EQ(dialog.GetTitle().utf8_string(), "Pulse Profile and Data Array");
            auto* edit = dynamic_cast<CParserEdit*>(dialog.FindWindow(CDialogCreatePulse::kIdDuration));
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(edit->HasHelp());
            const std::map<int, std::string> before = FieldTexts(dialog);

            // The help opens on a click on "?"; a check box, a row and Esc are clicked and pressed in it.
            bool helpOpened = false;
            inHelp = [&](CDialogParserHelp& help) {
                helpOpened = true;
                EXPECT_EQ(help.GetTitle().utf8_string(), "Click on item to see description");
                EXPECT_TRUE(test::WaitUntilXShows(help)) << "the X server does not show the help";
                // The screen as the user sees it: the help over the pulse dialog.
                for (int i = 0; i < 10; ++i) {
                    test::PumpIdle();
                    help.Update();
                    wxMilliSleep(20);
                }
                test::SaveScreenArea(wxDisplay(0u).GetGeometry(),
                                     "parser-help-over-pulse-dialog-" + ScreenName());

                // A check box switches its group.
                auto* box = dynamic_cast<wxCheckBox*>(help.FindWindow(CDialogParserHelp::kIdMathFunctions));
                ASSERT_NE(box, nullptr);
                const bool wasChecked = box->IsChecked();
                ClickAt(CentreOf(box->GetScreenRect()));
                SettleUntil([&] { return box->IsChecked() != wasChecked; });
                EXPECT_NE(box->IsChecked(), wasChecked) << "the click on the check box did nothing";
                EXPECT_EQ(CDialogParserHelp::ShownGroups()[kHelpMathFunctions], !wasChecked);

                // A click on a row selects it.
                CMyPropList* list = help.GetList();
                wxPGProperty* row = nullptr;
                for (auto it = list->GetIterator(wxPG_ITERATE_NORMAL); !it.AtEnd() && row == nullptr; ++it)
                    if (!(*it)->IsCategory()) row = *it;
                ASSERT_NE(row, nullptr);
                const wxRect rowRect = list->GetPropertyRect(row, row);
                ClickAt(list->ClientToScreen(list->CalcScrolledPosition(rowRect.GetPosition()) +
                                             wxPoint(40, rowRect.height / 2)));
                SettleUntil([&] { return list->GetSelection() == row; });
                EXPECT_EQ(list->GetSelection(), row) << "the click on the row did nothing";

                // Esc in the help closes it.
                test::GiveKeyboardFocus(help);
                wxUIActionSimulator keyboard;
                keyboard.Char(WXK_ESCAPE);
                WaitHidden(help);
                EXPECT_FALSE(help.IsShown()) << "Esc left the help open";
                EnsureClosed(help);
            };
            ClickAt(HelpButtonOf(*edit));
            // The help runs after the click's handling, and the test's steps in it inside its run.
            SettleUntil([&] { return helpOpened; });
            ASSERT_TRUE(helpOpened) << "the \"?\" opened no help";
            CDialogParserHelp* help = edit->GetHelp();
            ASSERT_NE(help, nullptr);
            WaitHidden(*help);
            ASSERT_TRUE(dialog.IsModal()) << "Esc in the help closed the pulse dialog";

            // "?" again shows the same help; its "Close" closes it alone.
            helpOpened = false;
            inHelp = [&](CDialogParserHelp& shown) {
                helpOpened = true;
                EXPECT_EQ(&shown, help);
                EXPECT_TRUE(test::WaitUntilXShows(shown)) << "the X server does not show the help";
                ClickAt(CentreOf(shown.FindWindow(wxID_CLOSE)->GetScreenRect()));
                WaitHidden(shown);
                EXPECT_FALSE(shown.IsShown()) << "the click on Close did nothing";
                EnsureClosed(shown);
            };
            test::GiveKeyboardFocus(dialog);
            ClickAt(HelpButtonOf(*edit));
            SettleUntil([&] { return helpOpened; });
            EXPECT_TRUE(helpOpened) << "the \"?\" did not open the help again";
            ASSERT_TRUE(dialog.IsModal()) << "Close in the help closed the pulse dialog";
            EXPECT_EQ(FieldTexts(dialog), before);
        },
        toHelp));
}

// The colour palette that a button of the modal "Results" dialog drops down takes the click that
// chooses a colour.
TEST_F(ParserHelpInADialog, TheColourPaletteOfAModalDialogTakesTheClick) {
    using D = CDialogRateEquationAccess;
    CNLSEParameter& set = m_doc->Parameter;
    set.NLSE_TYPE_OF_PROPAGATION = 4;
    set.SetExpression(kRowFiberLength, "1");
    testing::FillTwoPositionResults(set);
    m_doc->RefreshParameterPane();
    test::PumpIdle();
    EXPECT_TRUE(InTheDialogOf(kIdReResults, [&](wxDialog& dialog) {
        ASSERT_EQ(dialog.GetTitle().utf8_string(), "Results");
        auto* button = dynamic_cast<CPaletteColorButton*>(dialog.FindWindow(D::kIdForwardPumpColour));
        ASSERT_NE(button, nullptr);
        ClickAt(CentreOf(button->GetScreenRect()));
        wxPopupTransientWindow* palette = nullptr;
        SettleUntil([&] {
            for (wxWindow* child : button->GetChildren())
                if (auto* popup = dynamic_cast<wxPopupTransientWindow*>(child);
                    popup != nullptr && popup->IsShown())
                    palette = popup;
            return palette != nullptr;
        });
        ASSERT_NE(palette, nullptr) << "the click on the colour button showed no palette";
        // A click before the X server shows the palette would go to the dialog under it.
        EXPECT_TRUE(SettleUntil([palette] { return test::XShowsWindowAt(palette->GetScreenRect()); }))
            << "the X server does not show the palette";
        // The first cell of row 13, the darkest grey.
        ClickAt(palette->ClientToScreen(wxPoint(1 + 9, 1 + 13 * 18 + 9)));
        SettleUntil([button] { return button->GetColour() == MakeRgb(21, 21, 21); });
        EXPECT_EQ(button->GetColour(), MakeRgb(21, 21, 21)) << "the click on the palette did nothing";
        EXPECT_TRUE(dialog.IsModal());
    }));
}

}  // namespace
}  // namespace lumivo
