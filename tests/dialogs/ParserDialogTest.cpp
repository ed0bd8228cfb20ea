// The parser test: an expression's value, and 0 for an empty text or one that does not parse.
#include <wx/textctrl.h>

#include "CDialogParser.h"
#include "DialogsTestSupport.h"

namespace lumivo {
namespace {

TEST(ParserDialog, ParseShowsTheValueOfTheExpression) {
    // Declared before the dialog, so the test configuration is in place when the dialog is built
    // and is removed after it.
    test::ScopedConfig config("parserdlg");
    CDialogParser dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "Parser Test");
    dialog.Show();
    auto* expression = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDialogParser::kIdExpression));
    auto* result = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDialogParser::kIdResult));
    ASSERT_NE(expression, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_NE(dialog.FindWindow(CDialogParser::kIdPlot), nullptr);
    const struct {
        const char* text;
        // The empty text follows a result of 6, so the 0 must really be written and not left over.
        // A division by zero also shows 0, and the last case gives 4 + pi * 0 = 4.
        const char* shown;
    } cases[] = {{"2*3", "6"}, {"", "0"}, {"2*(", "0"}, {"1/0", "0"}, {"sqrt(16)+_pi*0", "4"}};
    for (const auto& c : cases) {
        expression->SetValue(c.text);
        test::ClickButton(&dialog, CDialogParser::kIdParse);
        EXPECT_EQ(result->GetValue(), c.shown) << c.text;
    }
}

}  // namespace
}  // namespace lumivo
