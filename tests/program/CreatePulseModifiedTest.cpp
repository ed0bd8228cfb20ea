// "Field" on the ribbon as the user reaches it at a first start: a real click opens "Pulse Profile and
// Data Array", which shows every edit in the fields while it is open. Esc cancels it and puts the
// fields back, so the document is as unchanged as before and closing asks nothing; OK with a change
// keeps the pulse and the document is modified.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CDialogCreatePulse.h"
#include "CLumivoDoc.h"
#include "CParserEdit.h"
#include "HandledInput.h"
#include "ParameterRows.h"
#include "ProgramTestSupport.h"

namespace lumivo {
namespace {

constexpr unsigned kCreatePulse = 32811;
constexpr const char* kModifiedQuestion = "Document has been modified. Save it before closing?";

using test::ClickAt;
using test::SettleUntil;

wxPoint CentreOf(const wxRect& screenRect) {
    return {screenRect.x + screenRect.width / 2, screenRect.y + screenRect.height / 2};
}

class FieldFromTheRibbon : public ProgramWindowTest {
protected:
    FieldFromTheRibbon() : ProgramWindowTest("lumivo-field-modified") {}

    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure()) return;
        m_button = test::RibbonButton(*m_frame, kCreatePulse);
    }

    // Clicks "Field"; inside runs in the dialog it opens and must end it. Returns when the dialog
    // has ended (it runs inside the click's handling).
    void ClickField(const std::function<void(wxDialog&)>& inside) {
        bool opened = false;
        bool ended = false;
        test::WhenADialogOpens driver([&](wxDialog& dialog) {
            opened = true;
            EXPECT_EQ(dialog.GetTitle(), "Pulse Profile and Data Array");
            inside(dialog);
            SettleUntil([&dialog] { return !dialog.IsModal(); });
            EXPECT_FALSE(dialog.IsModal()) << "the dialog stayed open";
            if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
            ended = true;
        });
        test::GiveKeyboardFocus(*m_frame);
        ClickAt(m_button);
        SettleUntil([&ended] { return ended; });
        EXPECT_TRUE(opened);
    }

    // Closes the main window as the user does; the questions it asked.
    std::vector<std::string> CloseTheWindow() {
        m_ui.messages.clear();
        m_ui.answer = kIdNo;
        EXPECT_TRUE(m_frame->Close());
        test::PumpIdle();
        return m_ui.messages;
    }

    wxPoint m_button;
};

TEST_F(FieldFromTheRibbon, EscLeavesTheDocumentUnmodifiedAndClosingAsksNothing) {
    ASSERT_FALSE(m_doc->IsModified());
    const CDocumentData before = m_doc->CurrentData;
    const size_t undo = m_doc->UndoStack.size();

    ClickField([](wxDialog& dialog) { EXPECT_TRUE(test::CloseWithEscape(dialog)); });

    EXPECT_TRUE(m_doc->CurrentData.HoldsSameAs(before));
    EXPECT_EQ(m_doc->UndoStack.size(), undo);
    EXPECT_FALSE(m_doc->IsModified());
    const std::vector<std::string> asked = CloseTheWindow();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), kModifiedQuestion), 0);
}

TEST_F(FieldFromTheRibbon, OkWithANewDurationKeepsThePulseAndMarksTheDocumentModified) {
    ASSERT_FALSE(m_doc->IsModified());
    const CDocumentData before = m_doc->CurrentData;

    ClickField([](wxDialog& dialog) {
        auto* edit = dynamic_cast<CParserEdit*>(dialog.FindWindow(CDialogCreatePulse::kIdDuration));
        ASSERT_NE(edit, nullptr);
        wxTextCtrl* duration = edit->GetTextCtrl();
        ASSERT_NE(duration, nullptr);
        test::GiveKeyboardFocus(dialog);
        duration->SetFocus();
        duration->SelectAll();
        EXPECT_TRUE(test::TextHandled("0.35")) << "the keys did not arrive";
        EXPECT_EQ(duration->GetValue(), "0.35");
        ClickAt(CentreOf(dialog.FindWindow(wxID_OK)->GetScreenRect()));
    });

    EXPECT_EQ(m_doc->Parameter.GetExpression(kRowPulseDuration), "0.35");
    EXPECT_FALSE(m_doc->CurrentData.HoldsSameAs(before));
    EXPECT_TRUE(m_doc->IsModified());
    const std::vector<std::string> asked = CloseTheWindow();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), kModifiedQuestion), 1);
}

}  // namespace
}  // namespace lumivo
