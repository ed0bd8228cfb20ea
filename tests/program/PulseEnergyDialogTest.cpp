// "Change pulse energy" as the user reaches it: a real click on the ribbon's button, keys and clicks
// in the "Puls Energy" dialog through the X server. At a first start there is no pulse and its energy
// is 0, which the dialog cannot take: it must open and close on it without a message, and refuse it
// only when the user confirms it.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

#include "CDialogPulsEnergy.h"
#include "CLumivoDoc.h"
#include "HandledInput.h"
#include "ProgramTestSupport.h"
#include "WxCommandIds.h"

namespace lumivo {
namespace {

constexpr unsigned kChangePulseEnergy = 192;

using test::ClickAt;
using test::SettleUntil;
using test::WhenADialogOpens;

wxPoint CentreOf(const wxRect& screenRect) {
    return {screenRect.x + screenRect.width / 2, screenRect.y + screenRect.height / 2};
}

// Waits for the key or click to end the dialog; a dialog still open afterwards fails the test.
void ExpectClosed(wxDialog& dialog) {
    SettleUntil([&dialog] { return !dialog.IsModal(); });
    EXPECT_FALSE(dialog.IsModal()) << "the dialog stayed open";
    if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
}

class PulseEnergyFromTheRibbon : public ProgramWindowTest {
protected:
    PulseEnergyFromTheRibbon() : ProgramWindowTest("lumivo-pulse-energy") {}

    void SetUp() override {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure()) return;
        m_button = test::RibbonButton(*m_frame, kChangePulseEnergy);
    }
    double Energy() {
        m_doc->CurrentData.FirstField.UpdateStatistics();
        return m_doc->CurrentData.FirstField.power_sum;
    }
    // Clicks the ribbon's button; `inside` runs in the dialog it opens. Returns when the dialog has
    // ended (it runs inside the click's handling).
    void ClickTheButton(const std::function<void(CDialogPulsEnergy&)>& inside) {
        bool opened = false;
        bool ended = false;
        WhenADialogOpens driver([&](wxDialog& dialog) {
            opened = true;
            EXPECT_EQ(dialog.GetTitle(), "Puls Energy");
            auto* energy = dynamic_cast<CDialogPulsEnergy*>(&dialog);
            EXPECT_NE(energy, nullptr);
            if (energy != nullptr) {
                test::GiveKeyboardFocus(dialog);
                inside(*energy);
            }
            ExpectClosed(dialog);
            ended = true;
        });
        test::GiveKeyboardFocus(*m_frame);
        ClickAt(m_button);
        SettleUntil([&ended] { return ended; });
        EXPECT_TRUE(opened);
    }
    // Types the text into the energy field with the keyboard, over what it held.
    static void TypeEnergy(CDialogPulsEnergy& dialog, const char* text) {
        auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDialogPulsEnergy::kIdEnergy));
        ASSERT_NE(field, nullptr);
        field->SetFocus();
        field->SelectAll();
        EXPECT_TRUE(test::TextHandled(text)) << "the keys did not arrive";
        EXPECT_EQ(field->GetValue(), text);
    }
    static void ClickOk(wxDialog& dialog) { ClickAt(CentreOf(dialog.FindWindow(wxID_OK)->GetScreenRect())); }
    // Whether Esc ended the dialog is for ExpectClosed to wait for.
    static void PressEsc() {
        wxUIActionSimulator keyboard;
        keyboard.Char(WXK_ESCAPE);
    }

    wxPoint m_button;
};

TEST_F(PulseEnergyFromTheRibbon, OpensOnNoPulseWithoutAMessageAndRefusesOnlyWhatIsConfirmed) {
    ASSERT_EQ(Energy(), 0.0);
    const size_t undo = m_doc->UndoStack.size();

    // Opened on the energy 0 it cannot take, and closed with Esc: no message, nothing changed.
    ClickTheButton([&](CDialogPulsEnergy& dialog) {
        EXPECT_TRUE(m_ui.messages.empty()) << m_ui.messages.front();
        // The screen as the user sees it: the dialog over the main window, and no box.
        for (int i = 0; i < 10; ++i) {
            test::PumpIdle();
            dialog.Update();
            wxMilliSleep(20);
        }
        const wxRect screen = wxDisplay(0u).GetGeometry();
        test::SaveScreenArea(screen, "pulse-energy-at-first-start-" + std::to_string(screen.width) + "x" +
                                         std::to_string(screen.height));
        PressEsc();
    });
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.messages.front();
    EXPECT_EQ(Energy(), 0.0);
    EXPECT_EQ(m_doc->UndoStack.size(), undo);

    // 0 typed and OK: refused once, the dialog stays open; Esc then closes it without another.
    ClickTheButton([&](CDialogPulsEnergy& dialog) {
        TypeEnergy(dialog, "0");
        ClickOk(dialog);
        SettleUntil([this] { return !m_ui.messages.empty(); });
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(m_ui.messages, std::vector<std::string>{"Enter a number greater than 0."});
        PressEsc();
    });
    EXPECT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(Energy(), 0.0);

    // With a pulse, a possible energy and OK scales it.
    ASSERT_TRUE(m_doc->Parameter.CreatePulse(m_doc->CurrentData.FirstField, 1024, 0.2, 0.0, 0.0, 0, 0.0, 1e-9, 10.0,
                                             0.0, 0.0, 1060.0, 1060.0, 0.0, false, 1e8, false, false, std::string(),
                                             true));
    ASSERT_NEAR(Energy(), 1e-9, 1e-12);
    m_ui.messages.clear();
    ClickTheButton([&](CDialogPulsEnergy& dialog) {
        TypeEnergy(dialog, "2.5e-9");
        ClickOk(dialog);
    });
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.messages.front();
    EXPECT_NEAR(Energy(), 2.5e-9, 1e-20);
}

}  // namespace
}  // namespace lumivo
