// A slip of the finger in an element's parameter, as the user makes it through the X server: a letter
// typed in front of the mode-field diameter in the pane's "mode diameter" dialog, Esc (which keeps the
// text), a pulse from "Create pulse ...", and "Start". The run takes the diameter as 0, and the
// message pane names the row with its text when the run starts; a run with the letter gone does not.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>

#include "CDialogMFD.h"
#include "CProgressState.h"
#include "CWndDockedComment.h"
#include "CWndDockedNLSEParameter.h"
#include "HandledInput.h"
#include "ParameterPaneRules.h"
#include "ParameterRows.h"
#include "ProgramTestSupport.h"

namespace lumivo {
namespace {

constexpr unsigned kIdCreatePulse = 32811;
constexpr unsigned kIdStart = 32813;
constexpr const char* kNamed = "does not evaluate, taken as 0: NLSE.mode_field_diameter \"q10.0\"";

using test::CentreOf;
using test::ClickAt;
using test::SettleUntil;

// The text of an edit field, plain or with the expression help.
std::string TextOf(wxWindow* field) {
    auto* entry = dynamic_cast<wxTextEntry*>(field);
    EXPECT_NE(entry, nullptr);
    return entry != nullptr ? entry->GetValue().utf8_string() : std::string();
}

class UnevaluatedRowRun : public ProgramWindowTest {
protected:
    UnevaluatedRowRun() : ProgramWindowTest("lumivo-unevaluated-row-run") {}

    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure()) return;
        test::PumpIdle();
        test::GiveKeyboardFocus(*m_frame);
    }

    std::string Messages() const { return m_frame->GetCommentPane()->GetEdit()->GetValue().utf8_string(); }

    // Clicks "mode diameter" in the element-parameter pane; in the dialog it opens, clicks into the
    // diameter, presses the keys there and closes the dialog with Esc. The diameter's text as the
    // dialog showed it before Esc.
    std::string EditTheDiameter(const std::function<void(wxUIActionSimulator&)>& keys) {
        wxWindow* button = m_frame->GetParameterPane()->FindWindow(kIdModeDiameterButton);
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return {};
        EXPECT_EQ(button->GetLabel(), "mode diameter");
        EXPECT_TRUE(m_frame->GetParameterPane()->GetScreenRect().Contains(CentreOf(*button)));
        std::string shown;
        bool opened = false;
        bool closed = false;
        bool ended = false;
        test::WhenADialogOpens driver([&](wxDialog& dialog) {
            opened = dynamic_cast<CDialogMFD*>(&dialog) != nullptr;
            wxWindow* field = opened ? dialog.FindWindow(CDialogMFD::kIdModeFieldDiameter) : nullptr;
            EXPECT_TRUE(!opened || field != nullptr) << "the dialog has no diameter";
            if (field == nullptr) {
                dialog.EndModal(wxID_CANCEL);
                ended = true;
                return;
            }
            test::GiveKeyboardFocus(dialog);
            const std::string before = TextOf(field);
            // The keys go where the click put the focus once the click has arrived.
            EXPECT_TRUE(test::ClickHandled(CentreOf(*field), dialog))
                << "the click on the diameter did not arrive";
            wxUIActionSimulator keyboard;
            keyboard.Char(WXK_HOME);
            keys(keyboard);
            SettleUntil([&] { return TextOf(field) != before; });
            shown = TextOf(field);
            closed = test::CloseWithEscape(dialog);
            ended = true;
        });
        ClickAt(CentreOf(*button));
        // The dialog runs inside the click's handling: the click has been handled when it has ended.
        SettleUntil([&ended] { return ended; });
        EXPECT_TRUE(opened);
        EXPECT_TRUE(closed) << "Esc left the dialog open";
        test::GiveKeyboardFocus(*m_frame);
        return shown;
    }

    // "Create pulse ..." on the ribbon and OK in its dialog: a pulse of the document's settings.
    void CreatePulse() {
        bool created = false;
        bool ended = false;
        test::WhenADialogOpens driver([&](wxDialog& dialog) {
            test::GiveKeyboardFocus(dialog);
            ClickAt(CentreOf(*dialog.FindWindow(wxID_OK)));
            SettleUntil([&dialog] { return !dialog.IsModal(); });
            created = !dialog.IsModal();
            if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
            ended = true;
        });
        ClickAt(test::RibbonButton(*m_frame, kIdCreatePulse));
        SettleUntil([&ended] { return ended; });
        EXPECT_TRUE(created);
        test::GiveKeyboardFocus(*m_frame);
    }

    // "Start" on the ribbon; the message pane's lines the run wrote.
    std::string Start() {
        const size_t before = Messages().size();
        ClickAt(test::RibbonButton(*m_frame, kIdStart));
        SettleUntil(
            [&] { return Messages().find("duration of last propagation: ", before) != std::string::npos; });
        const std::string lines = Messages().substr(before);
        EXPECT_NE(lines.find("duration of last propagation: "), std::string::npos) << lines;
        return lines;
    }
};

TEST_F(UnevaluatedRowRun, ALetterTypedInTheModeDiameterIsNamedWhenTheRunStarts) {
    ASSERT_EQ(m_doc->Parameter.GetExpression(kRowModeFieldDiameter), "10.0");
    EXPECT_EQ(EditTheDiameter([](wxUIActionSimulator& keyboard) { keyboard.Text("q"); }), "q10.0");
    // Esc kept the text, and the pane shows it.
    EXPECT_EQ(m_doc->Parameter.GetExpression(kRowModeFieldDiameter), "q10.0");
    EXPECT_EQ(TextOf(m_frame->GetParameterPane()->FindWindow(kIdModeDiameter)), "q10.0");

    CreatePulse();
    ASSERT_GT(m_doc->CurrentData.FirstField.GetSize(), 0);
    const std::string lines = Start();
    EXPECT_NE(lines.find(std::string(kNamed) + "\n"), std::string::npos) << lines;
    // Named before the run's own lines, and once.
    EXPECT_LT(lines.find(kNamed), lines.find("duration of last propagation: "));
    EXPECT_EQ(lines.find(kNamed, lines.find(kNamed) + 1), std::string::npos) << lines;
    // The text stays as typed.
    EXPECT_EQ(m_doc->Parameter.GetExpression(kRowModeFieldDiameter), "q10.0");
    test::SaveScreenshot(m_frame, "message-pane-names-the-diameter");

    // The letter taken out again: the next run names nothing.
    EXPECT_EQ(EditTheDiameter([](wxUIActionSimulator& keyboard) { keyboard.Char(WXK_DELETE); }), "10.0");
    EXPECT_EQ(m_doc->Parameter.GetExpression(kRowModeFieldDiameter), "10.0");
    CreatePulse();
    const std::string valid = Start();
    EXPECT_EQ(valid.find("does not evaluate"), std::string::npos) << valid;
}

}  // namespace
}  // namespace lumivo
