// The copy set-up: the two boxes act as exclusive options, "Copy" stores the choice and copies the
// text with the chosen separator everywhere, Cancel changes nothing.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>

#include <functional>
#include <string>

#include "CDialogReplaceCommabyDot.h"
#include "CommonUtilities.h"
#include "RecordingUi.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

using Dialog = CDialogReplaceCommabyDot;

Dialog* OpenSetup() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal()) return dialog;
    return nullptr;
}

wxCheckBox* Box(wxWindow* dialog, int id) { return dynamic_cast<wxCheckBox*>(dialog->FindWindow(id)); }

// A click as the user makes it: the box flips, then tells the dialog.
void Click(wxWindow* dialog, int id) {
    wxCheckBox* box = Box(dialog, id);
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(box->GetValue());
    box->ProcessWindowEvent(event);
}

class CopySetupTest : public testing::Test {
protected:
    void SetUp() override { SetDecimalPointChoice(true); }
    void TearDown() override { SetDecimalPointChoice(true); }

    // Runs the copy with the actions done on the dialog once it is open; the boxes seen on opening.
    bool Copy(const std::string& text, std::function<void(Dialog*)> act) {
        wxTheApp->CallAfter([this, act] {
            Dialog* dialog = OpenSetup();
            if (!dialog) return;
            dotOnOpen = Box(dialog, Dialog::kIdDot)->GetValue();
            commaOnOpen = Box(dialog, Dialog::kIdComma)->GetValue();
            act(dialog);
        });
        return CopyNumbersToClipboard(nullptr, text);
    }

    test::CRecordingUi ui;
    bool dotOnOpen = false;
    bool commaOnOpen = false;
};

TEST_F(CopySetupTest, TheCommaChoiceCopiesCommasEverywhereAndIsRemembered) {
    const std::string text = "\ndata 1\n3.1415\t2.5e-12\n";
    ASSERT_TRUE(Copy(text, [](Dialog* d) {
        Click(d, Dialog::kIdComma);
        test::ClickButton(d, wxID_OK);
    }));
    EXPECT_TRUE(dotOnOpen);
    EXPECT_FALSE(commaOnOpen);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], "\ndata 1\n3,1415\t2,5e-12\n");
    EXPECT_FALSE(GetDecimalPointChoice());

    ASSERT_TRUE(Copy("x.1\t0.5", [](Dialog* d) { test::ClickButton(d, wxID_OK); }));
    EXPECT_FALSE(dotOnOpen);  // the next copy opens with the comma
    EXPECT_TRUE(commaOnOpen);
    EXPECT_EQ(ui.clipboard.back(), "x,1\t0,5");

    ASSERT_TRUE(Copy("3.1415", [](Dialog* d) {
        Click(d, Dialog::kIdDot);
        test::ClickButton(d, wxID_OK);
    }));
    EXPECT_EQ(ui.clipboard.back(), "3.1415");
    EXPECT_TRUE(GetDecimalPointChoice());
}

TEST_F(CopySetupTest, CancelLeavesClipboardAndChoice) {
    EXPECT_FALSE(Copy("3.1415", [](Dialog* d) {
        Click(d, Dialog::kIdComma);
        test::ClickButton(d, wxID_CANCEL);
    }));
    EXPECT_TRUE(ui.clipboard.empty());
    EXPECT_TRUE(GetDecimalPointChoice());
}

TEST_F(CopySetupTest, ClickingTheCheckedBoxKeepsItChecked) {
    Dialog dialog(nullptr);
    dialog.Show();
    EXPECT_EQ(dialog.GetTitle(), "Copy to clipboard setup");
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))->GetLabel(), "Copy");
    for (int id : {Dialog::kIdDot, Dialog::kIdDot, Dialog::kIdComma, Dialog::kIdComma}) {
        Click(&dialog, id);
        EXPECT_EQ(Box(&dialog, id)->GetValue(), true);
        EXPECT_EQ(Box(&dialog, id == Dialog::kIdDot ? Dialog::kIdComma : Dialog::kIdDot)->GetValue(), false);
        EXPECT_EQ(dialog.m_bDot, id == Dialog::kIdDot ? 1 : 0);
    }
    dialog.Hide();
}

}  // namespace
}  // namespace lumivo
