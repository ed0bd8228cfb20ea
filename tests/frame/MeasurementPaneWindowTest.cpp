// The docked measured-values pane: it owns the tables the program measures into, lists every row
// under its group's caption with the group's colour, and renews the texts after a measurement.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "CDialogUserDefinedMeasures.h"
#include "CLumivoDoc.h"
#include "CMainFrame.h"
#include "CMeasurementListBox.h"
#include "CWndDockedMeasurement.h"
#include "FrameTestSupport.h"
#include "QuietView.h"

namespace lumivo {
namespace {

// Opens a main window for each test and works on the measurement pane inside it. The tests write
// names, texts or expressions straight into the pane's current table and then have the pane
// rebuild its rows, renew its texts or open its dialog, so what the list shows can be compared
// with known input.
class MeasurementPaneWindow : public testing::Test {
protected:
    void SetUp() override {
        m_frame = new CMainFrame();
        m_frame->Show();
        test::PumpIdle();
        m_pane = m_frame->GetMeasurementPane();
        ASSERT_NE(m_pane, nullptr);
    }
    void TearDown() override {
        m_frame->Close(true);
        test::PumpIdle();
    }

    test::ScopedConfig m_config{"lumivo-measurement-pane"};
    test::RecordingUi m_ui;
    CMainFrame* m_frame = nullptr;
    CWndDockedMeasurement* m_pane = nullptr;
};

TEST_F(MeasurementPaneWindow, OwnsTheTablesWhileItExists) {
    EXPECT_EQ(GetDockedMeasurementPane(), m_pane);
    EXPECT_EQ(m_pane->GetId(), 105);
    ASSERT_NE(m_pane->FindWindow(CWndDockedMeasurement::kIdUserDefined), nullptr);
    EXPECT_EQ(m_pane->FindWindow(CWndDockedMeasurement::kIdUserDefined)->GetLabel(),
              "user defined measurements >>");
    // The list holds one item for each group's caption besides the 205 table rows.
    EXPECT_EQ(m_pane->GetList()->GetItemCount(), m_pane->GetRows().Groups().size() + 205);
    m_frame->Close(true);
    // The first window is closed but not yet deleted when the second is made. Its pane therefore
    // goes away after the new one exists, and must not clear the accessor that by then names the
    // new pane. From here on m_pane is out of date.
    m_frame = new CMainFrame();  // TearDown closes this one
    test::PumpIdle();
    EXPECT_EQ(GetDockedMeasurementPane(), m_frame->GetMeasurementPane());
}

TEST_F(MeasurementPaneWindow, ThreeGroupsAreMarkedRedGreenAndBlue) {
    CMeasuredValueTable& table = m_pane->GetCurrentTable();
    // The part of a name before the dot decides the group: A for rows 0 to 39, B up to the first
    // parameter row, C from there on. The caption of the parameter group also gets "Propagation -
    // " in front.
    for (int r = 0; r < kMeasuredValueRowCount; ++r)
        table.name[r] = r < 40 ? "A.x" : r < kFirstParameterRow ? "B.x" : "C.x";
    m_pane->BuildRows();
    ASSERT_EQ(m_pane->GetRows().Groups().size(), 3u);
    EXPECT_EQ(m_pane->GetRows().Groups()[2], "Propagation - C");
    EXPECT_EQ(m_pane->GetGroupColour(0), 0xFFFF0000u);
    EXPECT_EQ(m_pane->GetGroupColour(1), 0xFF00FF00u);
    EXPECT_EQ(m_pane->GetGroupColour(2), 0xFF0000FFu);
    // An index past the three groups gets the colour of the last one, blue.
    EXPECT_EQ(m_pane->GetGroupColour(7), 0xFF0000FFu);
    EXPECT_EQ(m_pane->GetList()->GetItemCount(), 3u + 205u);
}

TEST_F(MeasurementPaneWindow, ValuesAreRenewedOnlyWhenShown) {
    CMeasuredValueTable& table = m_pane->GetCurrentTable();
    // Searches the pane's rows anew at each call, so it returns the text as it is now, or an empty
    // string if the row is not listed.
    const auto text = [this](int tableRow) {
        for (const auto& row : m_pane->GetRows().Rows())
            if (!row.caption && row.tableRow == tableRow) return row.text;
        return std::string();
    };
    table.display_text[0] = "7";
    // With false the texts stay as they were, although the table already holds the 7.
    m_pane->UpdateValues(false);
    EXPECT_EQ(text(0).find("= 7"), std::string::npos);
    m_frame->UpdateValues(true);  // as the central update does
    EXPECT_EQ(text(0).substr(0, 5), "(M0) ");
    EXPECT_EQ(text(0).substr(text(0).size() - 4), " = 7");
    test::SaveScreenshot(m_frame, "measurement-pane");
}

// The pane's button opens the user-defined measurements through the frame; "Test" measures the
// typed expressions at once, and Esc keeps what was tested.
TEST_F(MeasurementPaneWindow, UserDefinedMeasurementsAreTestedInTheirDialog) {
    test::QuietView view;
    CLumivoDoc doc;
    SetActiveDoc(&doc);
    doc.LinkView(&view);
    doc.SetPanes(m_frame);
    CMeasuredValueTable& table = m_pane->GetCurrentTable();
    // Fills the expressions from index 6 on with known texts, so the end of the test can tell
    // whether the dialog left them alone.
    for (int k = 6; k < kUserDefinedMeasureCount; ++k) table.user_expression[k] = "M1+" + std::to_string(k);

    std::string label, result;
    bool driven = false;
    // The click below opens a modal dialog and does not return until it is closed. The steps are
    // therefore queued first and run inside the dialog's own event loop.
    wxTheApp->CallAfter([&] {
        CDialogUserDefinedMeasures* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<CDialogUserDefinedMeasures*>(window); found && found->IsModal())
                dialog = found;
        // A failure leaves just this function, so driven stays false and the check after the click
        // fails too.
        ASSERT_NE(dialog, nullptr);
        driven = true;
        label = dialog->FindWindow(CDialogUserDefinedMeasures::kLabelIds[0])->GetLabel().utf8_string();
        dynamic_cast<wxTextEntry*>(dialog->FindWindow(CDialogUserDefinedMeasures::kExpressionIds[0]))
            ->SetValue("M6*2");
        test::ClickButton(dialog, CDialogUserDefinedMeasures::kIdTest);
        result = dynamic_cast<wxTextEntry*>(dialog->FindWindow(CDialogUserDefinedMeasures::kResultIds[0]))
                     ->GetValue()
                     .utf8_string();
        // Ends the modal loop, which lets the click on the pane's button return.
        test::PressKey(dialog, dialog, WXK_ESCAPE);
    });
    test::ClickButton(m_pane, CWndDockedMeasurement::kIdUserDefined);
    EXPECT_TRUE(driven);
    EXPECT_EQ(label, "M83");
    // M6, the repetition rate, is 1e8 Hz for the empty field.
    EXPECT_EQ(result, "200000000");
    // The tested value is also in the table itself: 2 * 1e8 = 200000000.
    EXPECT_EQ(table.value[kFirstUserDefinedRow], 2 * table.value[6]);
    EXPECT_EQ(table.user_expression[0], "M6*2");
    for (int k = 6; k < kUserDefinedMeasureCount; ++k)
        EXPECT_EQ(table.user_expression[k], "M1+" + std::to_string(k));

    // Document and view are local to the test, so the links to them are undone before they go out
    // of scope.
    doc.SetPanes(nullptr);
    doc.LinkView(nullptr);
    SetActiveDoc(nullptr);
}

}  // namespace
}  // namespace lumivo
