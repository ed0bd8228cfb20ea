// The buttons of a dialog are as large as their labels need: GTK draws a label inside the button's
// padding, and a button given a fixed width below that draws it cut and warns.
#include <gtest/gtest.h>
#include <wx/button.h>

#include "CDialogPulseInjection.h"
#include "ProgramTestSupport.h"

namespace lumivo {
namespace {

TEST(DialogButtonsWhole, ThePulseInjectionsFileButtonShowsItsLabelWhole) {
    test::ScopedConfig config("lumivo-dialog-buttons");
    auto* dialog = new CDialogPulseInjection(nullptr);
    dialog->Layout();
    auto* button = dynamic_cast<wxButton*>(dialog->FindWindow(CDialogPulseInjection::kIdChooseFile));
    ASSERT_NE(button, nullptr);
    EXPECT_GE(button->GetSize().x, button->GetBestSize().x);
    EXPECT_GE(button->GetSize().y, button->GetBestSize().y);
    dialog->Destroy();
    test::PumpIdle();
}

}  // namespace
}  // namespace lumivo
