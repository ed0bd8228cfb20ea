// A parameter dialog bound to rows of a parameter set: opening stores every bound row once, Enter
// stores and evaluates them and keeps the dialog open, Esc and Cancel store them before closing.
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <map>

#include "CMyDialog.h"
#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "WidgetsTestSupport.h"
#include "WidgetsWaits.h"

namespace lumivo {
namespace {

enum { kIdRow0 = 1101, kIdRow41 = 1102, kIdRow42 = 1103 };

// Evaluates the texts it knows and counts what it was asked.
class FakeEvaluator : public IFormulaEvaluator {
public:
    double EvaluateExpression(const std::string& text) override {
        ++calls[text];
        return text == "2/3" ? 2.0 / 3.0 : 0.0;
    }
    std::map<std::string, int> calls;
};

class CDialogRows : public CMyDialog {
public:
    CDialogRows() : CMyDialog(400, nullptr, "Rows") {
        auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
        for (auto [id, label] : {std::pair{kIdRow0, "a"}, {kIdRow41, "ppm"}, {kIdRow42, "mol%"}}) {
            grid->Add(new wxStaticText(this, wxID_ANY, label));
            auto* edit = new CParserEdit(this, id);
            grid->Add(edit, 1, wxEXPAND);
            m_edits[id] = edit;
        }
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(grid, 1, wxEXPAND | wxALL, 8);
        top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
        SetSizerAndFit(top);
    }
    std::map<int, CParserEdit*> m_edits;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        CMyDialog::DoDataExchange(pDX);
        DDX_ParameterText(pDX, kIdRow0, 0, m_edits[kIdRow0]);
        DDX_ParameterText(pDX, kIdRow41, 41, m_edits[kIdRow41]);
        DDX_ParameterText(pDX, kIdRow42, 42);
    }
};

class ParameterDialogTest : public testing::Test {
protected:
    ParameterDialogTest() : config("paramdlg") {
        parameter.parser = &evaluator;
        dialog->m_pParameter = &parameter;
    }
    ~ParameterDialogTest() override { dialog->Destroy(); }

    wxString Shown(int id) { return dialog->m_edits[id]->GetValue(); }
    void Type(int id, const char* text) { dialog->m_edits[id]->SetValue(text); }

    test::ScopedConfig config;
    test::RecordingUi ui;
    FakeEvaluator evaluator;
    CNLSEParameter parameter;
    CDialogRows* dialog = new CDialogRows;
};

TEST_F(ParameterDialogTest, OpeningStoresEveryBoundRowOnce) {
    ASSERT_TRUE(parameter.NLSE_RE_USE_CONCENTRATION_MASS_PPM);
    parameter.expression[42] = "12345";  // not what row 41 gives
    const std::string row0 = parameter.GetExpression(0);
    dialog->Show();
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_EQ(Shown(kIdRow0), wxString::FromUTF8(row0));
    // Row 42 follows row 41 at once, while its field keeps the text it was filled with.
    EXPECT_NE(parameter.GetExpression(42), "12345");
    EXPECT_EQ(Shown(kIdRow42), "12345");
    ASSERT_TRUE(dialog->UpdateData(false));
    EXPECT_EQ(Shown(kIdRow42), wxString::FromUTF8(parameter.GetExpression(42)));
}

TEST_F(ParameterDialogTest, EnterStoresAndEvaluatesEveryBoundRowAndStaysOpen) {
    dialog->Show();
    ASSERT_TRUE(test::SettleUntilShownAndHeardOf(*dialog));
    evaluator.calls.clear();
    Type(kIdRow0, "2/3");
    test::PressKey(dialog, dialog->m_edits[kIdRow0]->GetTextCtrl(), WXK_RETURN);
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(parameter.GetExpression(0), "2/3");
    EXPECT_GE(evaluator.calls["2/3"], 1);
    EXPECT_DOUBLE_EQ(parameter.GetValue(0, true), 2.0 / 3.0);
}

// Keys pressed as the user presses them, in the text of an expression field: Enter stores the
// rows and keeps the dialog open, Esc stores them and cancels.
TEST_F(ParameterDialogTest, RealEnterAndEscInAnExpressionField) {
    const struct {
        int key;
        const char* typed;
        bool open;
    } cases[] = {{WXK_RETURN, "2/3", true}, {WXK_NUMPAD_ENTER, "5", true}, {WXK_ESCAPE, "6", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog->Show();
        Type(kIdRow0, c.typed);
        // The toolkit names the field, not its text, as the window that has the focus.
        wxWindow* text = dialog->m_edits[kIdRow0]->GetTextCtrl();
        if (c.open) {
            // Once the key is released and what it queued has run, Enter has done all it does.
            ASSERT_TRUE(test::TypeKeyHandled(text, c.key)) << "the key was not handled";
        } else {
            // The release of a key that closes the dialog goes to whichever window has the keyboard
            // then; the dialog closes as it handles the press.
            test::TypeKey(text, c.key);
            EXPECT_TRUE(test::SettleUntil([&] { return !dialog->IsShown(); })) << "the dialog stayed open";
            EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
        }
        EXPECT_EQ(dialog->IsShown(), c.open);
        // Every case types another text.
        EXPECT_EQ(parameter.GetExpression(0), c.typed);
    }
}

TEST_F(ParameterDialogTest, AnInvalidExpressionIsStoredAsTyped) {
    dialog->Show();
    Type(kIdRow0, "1+*");
    ASSERT_TRUE(dialog->OnApply());
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_EQ(parameter.GetExpression(0), "1+*");
    EXPECT_EQ(parameter.GetValue(0, true), 0.0);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ParameterDialogTest, EscAndCancelStoreTheRowsBeforeClosing) {
    for (bool byKey : {true, false}) {
        dialog->Show();
        Type(kIdRow0, byKey ? "7" : "8");
        if (byKey)
            test::PressKey(dialog, dialog->m_edits[kIdRow0]->GetTextCtrl(), WXK_ESCAPE);
        else
            test::ClickButton(dialog, wxID_CANCEL);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
        EXPECT_EQ(parameter.GetExpression(0), byKey ? "7" : "8");
    }
}

TEST_F(ParameterDialogTest, WithoutAParameterSetNothingIsFilledOrStored) {
    dialog->m_pParameter = nullptr;
    Type(kIdRow0, "kept");
    dialog->Show();
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_EQ(Shown(kIdRow0), "kept");
    Type(kIdRow0, "5");
    EXPECT_TRUE(dialog->OnApply());
    ASSERT_TRUE(test::SettleUntilQueuedCallsRan());
    EXPECT_NE(parameter.GetExpression(0), "5");
}

}  // namespace
}  // namespace lumivo
