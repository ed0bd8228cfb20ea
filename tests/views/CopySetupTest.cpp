// The decimal-separator question before a text copy.
#include <gtest/gtest.h>
#include <wx/checkbox.h>

#include "CDialogReplaceCommabyDot.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

void Click(wxWindow* dialog, int id) {
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    box->ProcessWindowEvent(event);
}

bool Checked(wxWindow* dialog, int id) {
    return dynamic_cast<wxCheckBox*>(dialog->FindWindow(id))->GetValue();
}

TEST(CopySetup, TheTwoBoxesAreExclusiveOptions) {
    test::ScopedConfig config("copysetup");
    auto* dialog = new CDialogReplaceCommabyDot(nullptr);
    dialog->Show();
    EXPECT_EQ(dialog->GetTitle(), "Copy to clipboard setup");
    EXPECT_TRUE(Checked(dialog, CDialogReplaceCommabyDot::kIdDot));
    for (int round = 0; round < 2; ++round) {
        Click(dialog, CDialogReplaceCommabyDot::kIdComma);
        EXPECT_TRUE(Checked(dialog, CDialogReplaceCommabyDot::kIdComma));
        EXPECT_FALSE(Checked(dialog, CDialogReplaceCommabyDot::kIdDot));
    }
    EXPECT_EQ(dialog->m_bComma, 1);
    EXPECT_EQ(dialog->m_bDot, 0);
    Click(dialog, CDialogReplaceCommabyDot::kIdDot);
    EXPECT_EQ(dialog->m_bDot, 1);
    EXPECT_FALSE(Checked(dialog, CDialogReplaceCommabyDot::kIdComma));
    dialog->Destroy();
    test::PumpEvents();
}

TEST(CopySetup, TheDialogAnswersFromTheKeptChoice) {
    test::ScopedConfig config("copysetup2");
    SetDecimalPointChoice(false);
    bool started = true;
    wxTheApp->CallAfter([&started] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDialogReplaceCommabyDot*>(window); dialog && dialog->IsModal()) {
                started = Checked(dialog, CDialogReplaceCommabyDot::kIdDot);
                Click(dialog, CDialogReplaceCommabyDot::kIdDot);
                test::ClickButton(dialog, wxID_OK);
            }
    });
    bool decimalPoint = false;
    EXPECT_TRUE(AskDecimalSeparator(nullptr, decimalPoint));
    EXPECT_FALSE(started);
    EXPECT_TRUE(decimalPoint);
    EXPECT_TRUE(GetDecimalPointChoice());
}

}  // namespace
}  // namespace lumivo
