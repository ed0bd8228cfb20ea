// The menu bar as the user reaches it through the X server: its menus opened with the keyboard, their
// entries chosen, their check marks and disabled entries, and the keys of the labels, which a text
// field with the focus keeps for its own editing where they are its undo and redo.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CLumivoDoc.h"
#include "CLumivoNewView.h"
#include "CParserEdit.h"
#include "CWndDockedNLSEParameter.h"
#include "DocumentCommandTable.h"
#include "HandledInput.h"
#include "MenuLayout.h"
#include "ParameterPaneRules.h"
#include "ProgramTestSupport.h"
#include "WxCommandIds.h"

namespace lumivo {
namespace {

using test::Settle;
using test::SettleUntil;

class MenuBar : public ProgramWindowTest {
protected:
    MenuBar() : ProgramWindowTest("lumivo-menu-bar") {}

    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure()) return;
        test::PumpIdle();
        test::GiveKeyboardFocus(*m_frame);
    }

    // A Gaussian pulse on 1024 samples, with nothing to undo or restore.
    void CreatePulse() {
        ASSERT_TRUE(m_doc->Parameter.CreatePulse(m_doc->CurrentData.FirstField, 1024, 0.2, 0.0, 0.0, 0, 0.0,
                                                 1e-9, 5.0, 0.0, 0.0, 1060.0, 1060.0, 0.0, false, 1e8, false,
                                                 false, std::string(), true));
        CViewUpdateRequest full(true);
        m_doc->UpdateContents(&full, nullptr);
        m_doc->UndoStack.clear();
        m_doc->RedoStack.clear();
        test::PumpIdle();
    }

    // The menu of the bar whose title is `title` (without its access key).
    wxMenu* MenuTitled(const wxString& title) {
        wxMenuBar* bar = m_frame->GetMenuBar();
        const int index = bar != nullptr ? bar->FindMenu(title) : wxNOT_FOUND;
        return index == wxNOT_FOUND ? nullptr : bar->GetMenu(static_cast<size_t>(index));
    }
    wxMenuItem* Item(unsigned id) {
        wxMenuBar* bar = m_frame->GetMenuBar();
        return bar != nullptr ? bar->FindItem(ToWxId(id)) : nullptr;
    }

    // Opens the menu with Alt and its access key, as the user does, and waits until it shows with
    // its first entry chosen.
    bool OpenWithKeyboard(char accessKey, wxMenu* menu) {
        test::GiveKeyboardFocus(*m_frame);
        m_menus.Clear();
        wxUIActionSimulator keyboard;
        keyboard.Char(accessKey, wxMOD_ALT);
        const int first = menu->FindItemByPosition(0)->GetId();
        return SettleUntil([&] { return m_menus.Opened(menu) && m_menus.Highlighted(first); });
    }
    // What the key does is for the caller to wait for.
    static void Press(int key, int modifiers = wxMOD_NONE) {
        wxUIActionSimulator keyboard;
        keyboard.Char(key, modifiers);
    }
    // With LUMIVO_SCREENSHOT_DIR set, the main window with its open menu, which a raise of the window
    // would cover.
    void SaveScreenshotWithMenu(const std::string& name) {
        if (std::getenv("LUMIVO_SCREENSHOT_DIR") == nullptr) return;
        Settle();
        const wxRect rect = m_frame->GetScreenRect();
        test::SaveScreenArea(rect,
                             name + "-" + std::to_string(rect.width) + "x" + std::to_string(rect.height));
    }
    int Samples() const { return m_doc->CurrentData.FirstField.GetSize(); }
    double TimeStep() const { return m_doc->CurrentData.FirstField.sample_axis.GetTimeStep(); }

    test::MenuSteps m_menus;
};

// Alt+T opens "Tools" with its first entry chosen; Enter runs "Parser Test", whose dialog Esc closes.
TEST_F(MenuBar, AToolOpensFromItsMenuWithTheKeyboard) {
    wxMenu* tools = MenuTitled("Tools");
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(ToCommandId(tools->FindItemByPosition(0)->GetId()), 33019u);
    std::vector<std::string> titles;
    test::WhenADialogOpens escape([&titles](wxDialog& dialog) {
        titles.push_back(dialog.GetTitle().utf8_string());
        EXPECT_TRUE(test::CloseWithEscape(dialog)) << "Esc did not close the dialog";
    });
    ASSERT_TRUE(OpenWithKeyboard('t', tools));
    SaveScreenshotWithMenu("menu-tools");
    Press(WXK_RETURN);
    SettleUntil([&titles] { return !titles.empty(); });
    EXPECT_EQ(titles, std::vector<std::string>{"Parser Test"});
}

// "Use second field" shows the document's flag as its check mark each time its menu opens, and
// choosing it toggles the flag; "Exchange fields" is disabled while the flag is clear, and its
// command, should it come all the same, changes nothing.
TEST_F(MenuBar, CheckMarksAndDisabledEntriesShowTheDocumentsState) {
    CreatePulse();
    wxMenu* second = MenuTitled("Second Field");
    ASSERT_NE(second, nullptr);
    wxMenuItem* use = Item(kIdUseSecondField);
    wxMenuItem* exchange = Item(32820);
    ASSERT_NE(use, nullptr);
    ASSERT_NE(exchange, nullptr);
    ASSERT_TRUE(use->IsCheckable());

    // The flag changed behind the menu's back: opening the menu shows it.
    m_doc->CurrentData.bUseSecondField = 1;
    ASSERT_TRUE(OpenWithKeyboard('s', second));
    EXPECT_TRUE(use->IsChecked());
    EXPECT_TRUE(exchange->IsEnabled());
    // Enter chooses the first entry: the flag is cleared, and the menu shows it the next time.
    Press(WXK_RETURN);
    SettleUntil([this] { return !m_doc->IsSecondFieldUsed(); });
    EXPECT_FALSE(m_doc->IsSecondFieldUsed());
    ASSERT_TRUE(OpenWithKeyboard('s', second));
    EXPECT_FALSE(use->IsChecked());
    EXPECT_FALSE(exchange->IsEnabled());
    EXPECT_FALSE(Item(32828)->IsEnabled());
    SaveScreenshotWithMenu("menu-second-field");
    Press(WXK_ESCAPE);
    EXPECT_TRUE(SettleUntil([&] { return m_menus.Closed(second); })) << "Esc left the menu open";

    const CDocumentData before(m_doc->CurrentData);
    const size_t undo = m_doc->UndoStack.size();
    wxCommandEvent stale(wxEVT_MENU, ToWxId(32820));
    stale.SetEventObject(second);
    m_frame->ProcessWindowEvent(stale);
    EXPECT_TRUE(m_doc->CurrentData.HoldsSameAs(before));
    EXPECT_EQ(m_doc->UndoStack.size(), undo);
}

// The keys of the labels, pressed through the X server with the focus on the main view: each runs its
// command on the created pulse.
TEST_F(MenuBar, TheKeysOfTheLabelsRunTheirCommands) {
    CreatePulse();
    wxWindow* view = m_app->GetView();
    ASSERT_NE(view, nullptr);
    const double dt = TimeStep();
    const struct {
        int key, modifiers;
        int samples;
        double timeStep;
        size_t undo, redo;
    } steps[] = {
        {'E', wxMOD_CONTROL, 2048, dt / 2, 1, 0},            // double spectral range
        {'Z', wxMOD_CONTROL, 1024, dt, 0, 1},                // Undo
        {'Y', wxMOD_CONTROL, 2048, dt / 2, 1, 0},            // Restore
        {'S', wxMOD_CONTROL, 1024, dt, 2, 0},                // half spectral range
        {'E', wxMOD_CONTROL | wxMOD_SHIFT, 2048, dt, 3, 0},  // double temporal range
        {'S', wxMOD_CONTROL | wxMOD_SHIFT, 1024, dt, 4, 0},  // half temporal range
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(1, static_cast<char>(step.key)) + " " + std::to_string(step.modifiers));
        test::TypeKey(view, step.key, step.modifiers);
        SettleUntil([&] {
            return Samples() == step.samples && m_doc->UndoStack.size() == step.undo &&
                   m_doc->RedoStack.size() == step.redo;
        });
        EXPECT_EQ(Samples(), step.samples);
        EXPECT_NEAR(TimeStep() / step.timeStep, 1.0, 1e-9);
        EXPECT_EQ(m_doc->UndoStack.size(), step.undo);
        EXPECT_EQ(m_doc->RedoStack.size(), step.redo);
    }
}

// Ctrl+Z and Ctrl+Y typed into an expression field of the element-parameter pane are the field's:
// the document's field and its undo and restore stacks stay as they were. With the focus back on the
// view, Ctrl+Z undoes again.
TEST_F(MenuBar, ATextFieldKeepsItsUndoAndRedoKeys) {
    CreatePulse();
    wxWindow* view = m_app->GetView();
    test::TypeKey(view, 'E', wxMOD_CONTROL);
    SettleUntil([this] { return Samples() == 2048; });
    ASSERT_EQ(Samples(), 2048);
    ASSERT_EQ(m_doc->UndoStack.size(), 1u);
    m_doc->RedoStack.push_back(m_doc->CurrentData);

    auto* distance = dynamic_cast<CParserEdit*>(m_frame->GetParameterPane()->FindWindow(kIdDistance));
    ASSERT_NE(distance, nullptr);
    wxTextCtrl* text = distance->GetTextCtrl();
    const wxString typed = text->GetValue();
    // The toolkit names the field, not its text, as the window with the focus.
    const auto inTheField = [distance, text] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus == distance || focus == text;
    };
    for (int key : {'Z', 'Y'}) {
        SCOPED_TRACE(std::string(1, static_cast<char>(key)));
        text->SetFocus();
        SettleUntil(inTheField);
        // What did not change is checked once the program has handled the key.
        EXPECT_TRUE(test::KeyHandled(key, wxMOD_CONTROL)) << "the key did not arrive";
        wxWindow* focus = wxWindow::FindFocus();
        EXPECT_TRUE(focus == distance || focus == text);
        EXPECT_EQ(Samples(), 2048);
        EXPECT_EQ(m_doc->UndoStack.size(), 1u);
        EXPECT_EQ(m_doc->RedoStack.size(), 1u);
        EXPECT_EQ(text->GetValue(), typed);
    }
    // The items that stood aside for the field show the document's state again.
    SettleUntil([this] { return Item(kIdUndo)->IsEnabled() && Item(kIdRedo)->IsEnabled(); });
    EXPECT_TRUE(Item(kIdUndo)->IsEnabled());
    EXPECT_TRUE(Item(kIdRedo)->IsEnabled());

    test::TypeKey(view, 'Z', wxMOD_CONTROL);
    SettleUntil([this] { return Samples() == 1024; });
    EXPECT_EQ(Samples(), 1024);
    EXPECT_TRUE(m_doc->UndoStack.empty());
}

}  // namespace
}  // namespace lumivo
