// The formula help: what it lists for a parser (functions by help table, constants, measured values
// and parameters) and the dialog's groups, whose choice outlives one pop-up.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/display.h>

#include <string>
#include <vector>

#include "CDialogParserHelp.h"
#include "CFormulaParser.h"
#include "CMeasuredValueTable.h"
#include "CMyDialog.h"
#include "CMyPropList.h"
#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "ParserHelpGroups.h"
#include "WidgetsTestSupport.h"
#include "WidgetsWaits.h"

namespace lumivo {
namespace {

// Checks what the formula help lists and how its window behaves. The first tests pass constants,
// function names and variables straight to BuildParserHelpGroups and read the titles, order and
// texts of the rows; the later ones look for such rows as properties in the dialog's list. Which
// groups are shown is kept in CDialogParserHelp::ShownGroups(), which outlives each window, so the
// fixture puts it back after each test. Tests that open the help from an expression field wait
// until the windows are on screen before they compare positions.
std::vector<std::string> Names(const std::vector<ParserHelpRow>& rows) {
    std::vector<std::string> names;
    for (const ParserHelpRow& row : rows) names.push_back(row.name);
    return names;
}

// The match is exact, so "min" and "Min" are different rows. The result points into the given
// vector and is valid only as long as that is; it is null when the name is not listed.
const ParserHelpRow* Find(const std::vector<ParserHelpRow>& rows, const std::string& name) {
    for (const ParserHelpRow& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

TEST(ParserHelpGroupsTest, FunctionsOfAParserSortedIntoTheHelpTables) {
    CFormulaParser parser;
    // No constants and no variables are passed, yet their groups keep their titles below; only the
    // function titles carry a number of rows.
    const ParserHelpGroups groups = BuildParserHelpGroups({}, parser.GetFunctionNames(), {});
    EXPECT_EQ(groups.title[kHelpMathFunctions], "Math Functions (25)");  // all but atan2
    EXPECT_EQ(groups.title[kHelpFieldFunctions], "Field Functions (4) on current temporal or spectral field");
    EXPECT_EQ(groups.title[kHelpArrayFunctions], "Array Functions (10) on measurements along propagation");
    EXPECT_EQ(groups.title[kHelpSpecialFunctions], "Additional Math and Special Functions (5)");  // not Ramp
    EXPECT_EQ(groups.title[kHelpConstants], "constants");
    EXPECT_EQ(groups.title[kHelpMeasuredValues], "Measured Values");
    EXPECT_EQ(groups.title[kHelpPropagationParameters], "Propagation Parameter");

    // Ascending by name, character by character, not in the order of the help table.
    EXPECT_EQ(Names(groups.rows[kHelpArrayFunctions]),
              (std::vector<std::string>{"Deviation", "ElementDiff", "ElementRatio", "Max", "MaxFromTo",
                                        "Mean", "Min", "MinFromTo", "Moment", "Sum"}));
    // A name that begins another one comes first: "Rand" before "Rand_sd", "Step" before "StepT".
    EXPECT_EQ(Names(groups.rows[kHelpSpecialFunctions]),
              (std::vector<std::string>{"Rand", "Rand_sd", "Step", "StepT", "VoigtT"}));
    EXPECT_EQ(groups.rows[kHelpMathFunctions].front().name, "abs");
    EXPECT_EQ(Find(groups.rows[kHelpMathFunctions], "atan2"), nullptr);

    // The lower-case "min" compares its arguments, while "Min" further down is an array function
    // that takes the quoted name of a measured variable.
    const ParserHelpRow* min = Find(groups.rows[kHelpMathFunctions], "min");
    ASSERT_NE(min, nullptr);
    EXPECT_EQ(min->value, "(.. , .. , ...)");
    EXPECT_EQ(min->description, "minimum of all arguments");
    // One line, and one more per full 60 characters of the description (24, 175 and 226 here).
    EXPECT_EQ(min->lines, 1);
    // By whole division 175 / 60 is 2, so there are 1 + 2 = 3 lines; 226 / 60 is 3, so the next
    // row has 4.
    EXPECT_EQ(Find(groups.rows[kHelpArrayFunctions], "Moment")->lines, 3);
    EXPECT_EQ(Find(groups.rows[kHelpArrayFunctions], "ElementRatio")->lines, 4);
    EXPECT_EQ(Find(groups.rows[kHelpArrayFunctions], "Min")->value,
              "(\"var\"), the string of a measured variable in quotation marks");
}

TEST(ParserHelpGroupsTest, ConstantsAndVariablesWithTheirTexts) {
    // The expected units, names and descriptions are read from these tables, so the test keeps
    // holding when a text in them is reworded.
    const CMeasuredValueTable table;
    const CNLSEParameter parameters;
    const ParserHelpGroups groups =
        BuildParserHelpGroups({{"_pi", 3.141592653589793}, {"_e", 2.718281828459045}}, {},
                              {{"M12_0", 2.5e-12},
                               {"b", 0.0},
                               {"a", 1.5},
                               {"M1", 7.0},
                               {"P5_0", 4.0},
                               {"M12", 3e-12},
                               {"P5", 0.25}});

    // An ASSERT, because the lines after it index the rows by position and would read past the end
    // if one were missing.
    ASSERT_EQ(Names(groups.rows[kHelpConstants]), (std::vector<std::string>{"_e", "_pi"}));
    EXPECT_EQ(groups.rows[kHelpConstants][1].value, "3.141592653589793");

    // The names were passed in mixed order and come back sorted. An M with a number leads to this
    // group; a P with a number and the free names "a" and "b" go to the next one, where capitals
    // sort before small letters.
    ASSERT_EQ(Names(groups.rows[kHelpMeasuredValues]), (std::vector<std::string>{"M1", "M12", "M12_0"}));
    EXPECT_EQ(Names(groups.rows[kHelpPropagationParameters]),
              (std::vector<std::string>{"P5", "P5_0", "a", "b"}));

    // M1 occurs in "M12_0" too; the row is the last id that occurs.
    const ParserHelpRow& start = groups.rows[kHelpMeasuredValues][2];
    // "M12_0" shares the texts of id 12 with "M12" but keeps its own value, 2.5e-12 and not 3e-12.
    EXPECT_EQ(start.value, "2.5e-12" + table.unit[12] + " (" + table.name[12] + ")");
    EXPECT_EQ(start.description, table.description[12] + " Data or measured value.");
    EXPECT_EQ(groups.rows[kHelpMeasuredValues][0].value, "7" + table.unit[1] + " (" + table.name[1] + ")");

    const ParserHelpRow& p5 = groups.rows[kHelpPropagationParameters][0];
    EXPECT_EQ(p5.value, "0.25" + parameters.GetUnit(5) + " (" + parameters.GetName(5) + ")");
    EXPECT_EQ(p5.description, parameters.GetName(5) + " This is a NLSE parameter.");
    // Index 2 is "a". It has no parameter id, so a fixed remark stands where the unit and name
    // would be.
    EXPECT_EQ(groups.rows[kHelpPropagationParameters][2].value, "1.5 (free parameter)");
}

// Every test leaves the groups of the program run as it found them.
class ParserHelpTest : public testing::Test {
protected:
    ~ParserHelpTest() override { CDialogParserHelp::ShownGroups() = m_saved; }

    // SetValue() changes the box without sending an event, so the event a click would send is
    // built by hand, with the new state in it. A failed ASSERT leaves only this function, not the
    // calling test.
    static void Toggle(CDialogParserHelp& help, int id, bool checked) {
        auto* box = dynamic_cast<wxCheckBox*>(help.FindWindow(id));
        ASSERT_NE(box, nullptr);
        box->SetValue(checked);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetEventObject(box);
        event.SetInt(checked);
        box->ProcessWindowEvent(event);
    }
    // The title of the group a row is listed in, or "" when the row is not listed.
    static wxString GroupOf(CMyPropList* list, const wxString& row) {
        // The lookup gives null for a label that is not in the list, hence the check before the
        // parent is asked for.
        wxPGProperty* property = list->GetPropertyByLabel(row);
        return property && property->GetParent() ? property->GetParent()->GetLabel() : wxString();
    }

private:
    // A copy taken when the fixture is built, before the test body can change any flag; the
    // destructor writes it back.
    std::array<bool, kParserHelpGroupCount> m_saved = CDialogParserHelp::ShownGroups();
};

TEST_F(ParserHelpTest, ListsTheParsersFunctionsOfTheCheckedGroups) {
    CFormulaParser parser;
    // Bound by address, so it has to live as long as the parser may read it.
    double energy = 1e-9;
    parser.DefineVariable("M4", &energy);
    CDialogParserHelp help(nullptr);
    // Set before Show(), since the list is expected to be filled as soon as Show() returns.
    help.m_pParser = &parser;
    help.Show();
    CMyPropList* list = help.GetList();
    EXPECT_EQ(help.FindWindow(1717), list);
    EXPECT_EQ(GroupOf(list, "min"), "Math Functions (25)");
    EXPECT_EQ(GroupOf(list, "Min"), "Array Functions (10) on measurements along propagation");
    EXPECT_EQ(list->GetPropertyByLabel("min")->GetHelpString(), "minimum of all arguments");
    EXPECT_EQ(list->GetPropertyByLabel("Ramp"), nullptr);
    EXPECT_TRUE(list->GetPropertyByLabel("MEnergySpec")->HasFlag(wxPG_PROP_READONLY));
    // The parser's own constants and bound variables are listed too.
    EXPECT_EQ(GroupOf(list, "_pi"), "constants");
    EXPECT_EQ(GroupOf(list, "M4"), "Measured Values");

    // Switching a group off takes away its heading as well as its rows; "Min" stays because it
    // belongs to another group.
    Toggle(help, CDialogParserHelp::kIdMathFunctions, false);
    EXPECT_EQ(list->GetPropertyByLabel("min"), nullptr);
    EXPECT_EQ(list->GetPropertyByLabel("Math Functions (25)"), nullptr);
    EXPECT_NE(list->GetPropertyByLabel("Min"), nullptr);

    // The choice holds for the next help, from whichever field it is opened.
    CDialogParserHelp next(nullptr);
    next.m_pParser = &parser;
    next.Show();
    EXPECT_FALSE(
        dynamic_cast<wxCheckBox*>(next.FindWindow(CDialogParserHelp::kIdMathFunctions))->IsChecked());
    EXPECT_EQ(next.GetList()->GetPropertyByLabel("min"), nullptr);
    EXPECT_NE(next.GetList()->GetPropertyByLabel("Min"), nullptr);
}

TEST_F(ParserHelpTest, ConstantsMeasuredValuesAndParametersInTheirGroups) {
    CFormulaParser parser;
    CDialogParserHelp help(nullptr);
    help.m_pParser = &parser;
    const std::vector<NamedValue> constants{{"_pi", 3.141592653589793}};
    const std::vector<NamedValue> variables{{"M86", 1e-3}, {"M86_0", 2e-3}, {"P0", 1.0}, {"a", 1.0}};
    // Fills the list from the given values directly, so the dialog need not be shown.
    help.BuildList(constants, variables);
    CMyPropList* list = help.GetList();
    EXPECT_EQ(GroupOf(list, "_pi"), "constants");
    EXPECT_EQ(GroupOf(list, "M86"), "Measured Values");
    EXPECT_EQ(GroupOf(list, "M86_0"), "Measured Values");
    EXPECT_EQ(GroupOf(list, "P0"), "Propagation Parameter");
    EXPECT_EQ(GroupOf(list, "a"), "Propagation Parameter");
    EXPECT_EQ(list->GetPropertyByLabel("a")->GetValueAsString(), "1 (free parameter)");

    // The flags are set without a check box here, so the list has to be built again. That second
    // build must also drop the rows left by the first.
    CDialogParserHelp::ShownGroups()[kHelpMeasuredValues] = false;
    CDialogParserHelp::ShownGroups()[kHelpConstants] = false;
    help.BuildList(constants, variables);
    EXPECT_EQ(list->GetPropertyByLabel("M86"), nullptr);
    EXPECT_EQ(list->GetPropertyByLabel("Measured Values"), nullptr);
    EXPECT_EQ(list->GetPropertyByLabel("_pi"), nullptr);
    EXPECT_EQ(GroupOf(list, "P0"), "Propagation Parameter");
}

TEST_F(ParserHelpTest, WithoutAParserTheListIsEmpty) {
    CDialogParserHelp help(nullptr);
    help.Show();
    // Not even the headings of empty groups are left under the root.
    EXPECT_EQ(help.GetList()->GetRoot()->GetChildCount(), 0u);
}

// An expression field whose help button a test can press.
class HelpedEdit : public CParserEdit {
public:
    using CParserEdit::CParserEdit;
    void PressHelpButton() { OnButtonClick(); }
};

TEST_F(ParserHelpTest, TheHelpPopsUpBesideItsFieldAndTheFieldsDialogStaysUsable) {
    test::ScopedConfig config("parser-help");
    // Declared before the dialog and so destroyed after it: the fields hold a pointer to this
    // parser.
    CFormulaParser parser;
    CMyDialog dialog(999, nullptr, "fields");
    // Created with new because the dialog, as parent, deletes its fields; the dialog itself is on
    // the stack.
    auto* first = new HelpedEdit(&dialog, 1, "2*a");
    auto* second = new HelpedEdit(&dialog, 2, "b");
    first->SetParser(&parser, true);
    second->SetParser(&parser, true);
    int applied = 0;
    // No button with id 7 exists. The event sent further down stands in for a click and shows that
    // the dialog still handles commands while the help is open.
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++applied; }, 7);
    dialog.Show();
    // The help goes beside the field where the X server shows it.
    ASSERT_TRUE(test::SettleUntilShownWhereItIs(dialog)) << "the dialog was not shown";

    first->PressHelpButton();  // returns at once: the help has no loop of its own
    CDialogParserHelp* help = first->GetHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->IsShown());
    EXPECT_TRUE(test::SettleUntilShownWhereItIs(*help)) << "the help was not shown";
    EXPECT_FALSE(help->IsModal());
    EXPECT_TRUE(dialog.IsEnabled());
    // The help may overlap the field by at most one pixel: for a field at x = 100 that is 80 wide,
    // it has to start at 179 or further right.
    EXPECT_GE(help->GetScreenPosition().x, first->GetScreenPosition().x + first->GetSize().x - 1);
    wxCommandEvent click(wxEVT_BUTTON, 7);
    dialog.ProcessWindowEvent(click);
    EXPECT_EQ(applied, 1);
    first->SetValue("3*a");
    EXPECT_EQ(first->GetValue(), "3*a");

    // A group switched off in one field's help stays off in the next field's.
    Toggle(*help, CDialogParserHelp::kIdMathFunctions, false);
    // The second field opens its own help, which learns of the change only through the shared
    // flags.
    second->PressHelpButton();
    ASSERT_NE(second->GetHelp(), nullptr);
    EXPECT_FALSE(
        dynamic_cast<wxCheckBox*>(second->GetHelp()->FindWindow(CDialogParserHelp::kIdMathFunctions))->IsChecked());
    EXPECT_EQ(second->GetHelp()->GetList()->GetPropertyByLabel("min"), nullptr);

    // Close hides the help; the button shows the same window again.
    test::ClickButton(help, wxID_CLOSE);
    EXPECT_FALSE(help->IsShown());
    first->PressHelpButton();
    // The same pointer proves that Close only hid the window, so the pointer kept from the first
    // press stays valid.
    EXPECT_EQ(first->GetHelp(), help);
    EXPECT_TRUE(help->IsShown());
}

// Beside a field at the screen's bottom-right corner the help is kept on the screen.
TEST_F(ParserHelpTest, TheHelpOfAFieldAtTheScreensCornerStaysOnTheScreen) {
    test::ScopedConfig config("parser-help-corner");
    CFormulaParser parser;
    // The client area leaves out task bars and panels, so the help has to keep clear of those too.
    const wxRect screen = wxDisplay(0u).GetClientArea();
    CMyDialog dialog(999, nullptr, "fields");
    auto* edit = new HelpedEdit(&dialog, 1, "a");
    edit->SetParser(&parser, true);
    dialog.SetSize(200, 80);
    dialog.Show();
    ASSERT_TRUE(test::SettleUntilShownWhereItIs(dialog)) << "the dialog was not shown";
    // GetRight() is the last pixel inside the area. With an area 1920 wide from x = 0 it is 1919,
    // which puts the dialog at x = 1719 and leaves no room for a help window to the right of the
    // field.
    dialog.Move(screen.GetRight() - 200, screen.GetBottom() - 80);
    ASSERT_TRUE(test::SettleUntilShownWhereItIs(dialog)) << "the dialog was not moved";
    edit->PressHelpButton();
    ASSERT_NE(edit->GetHelp(), nullptr);
    EXPECT_TRUE(test::SettleUntilShownWhereItIs(*edit->GetHelp())) << "the help was not shown";
    const wxRect rect = edit->GetHelp()->GetScreenRect();
    // Contains() is true only if the whole rectangle lies inside; its numbers are printed on
    // failure, as they depend on the display.
    EXPECT_TRUE(screen.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    edit->GetHelp()->Hide();
}

TEST_F(ParserHelpTest, CloseEndsTheModalHelp) {
    CDialogParserHelp help(nullptr);
    // Queued before ShowModal(), which blocks until the dialog ends. The call runs inside the
    // modal loop; queued afterwards it would never get its turn. The captured reference holds
    // because the dialog outlives that loop.
    help.CallAfter([&] { test::ClickButton(&help, wxID_CLOSE); });
    EXPECT_EQ(help.ShowModal(), wxID_CLOSE);
}

}  // namespace
}  // namespace lumivo
