/*
 * Drives the loop settings, round-trip and element selection dialogs and checks what they hand
 * back. The first two are opened through CWxLoopDialogs: one lambda makes the modal call and keeps
 * its bool answer, the other works the open dialog and ends it with Cancel or OK. The element
 * selection is used without a modal loop, on arrays that belong to the test.
 */
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listctrl.h>

#include "CDialogLoops.h"
#include "CDialogRoundtripToFile.h"
#include "CDlgElementSelection.h"
#include "CLumivoDoc.h"
#include "DialogsTestSupport.h"
#include "LoopDialogs.h"

using namespace lumivo;

namespace {

TEST(LoopDialogs, CancelKeepsTheTypedLoopCount) {
    CLumivoDoc doc;
    CWxLoopDialogs dialogs(nullptr);
    // Starts as true so that the false checked below must come from the cancelled dialog.
    bool confirmed = true;
    test::RunOpener<CDialogLoops>(
        [&] {
            confirmed = dialogs.EditLoopSettings(doc);
            return 0;
        },
        [](CDialogLoops& dialog) {
            test::Find<wxTextCtrl>(&dialog, CDialogLoops::kIdLoops)->ChangeValue("50");
            test::Find<wxCheckBox>(&dialog, CDialogLoops::kIdConsider)->SetValue(true);
            test::ClickButton(&dialog, wxID_CANCEL);
        });
    EXPECT_FALSE(confirmed);
    // A false answer does not mean an unchanged document: the count and the flag are stored even
    // on Cancel.
    EXPECT_EQ(doc.ME_number_of_loops, 50);
    EXPECT_EQ(doc.ME_consider, 1);
}

TEST(LoopDialogs, RoundtripGridSumsTheNewFramesOfEveryPass) {
    RoundtripRows rows;
    rows[0] = {"/x/fibre.ppfx", true, false, 1.5, 7};
    // This row is not selected, so the grid has two rows and its row 1 stands for rows[2]. That
    // row is labelled "3", counting from one, and its path is cut down to "amp".
    rows[1] = {"/x/unused.ppfx", false, false, 0.0, 4};
    rows[2] = {"/x/amp.ppfx", true, true, 0.25, 3};
    RoundtripRows result = rows;
    CWxLoopDialogs dialogs(nullptr);
    bool confirmed = false;
    test::RunOpener<CDialogRoundtripToFile>(
        [&] {
            confirmed = dialogs.EditRoundtrip(result);
            return 0;
        },
        [](CDialogRoundtripToFile& dialog) {
            wxGrid* grid = dialog.GetGrid();
            ASSERT_EQ(grid->GetNumberRows(), 2);
            EXPECT_EQ(grid->GetCellValue(1, CDialogRoundtripToFile::kColElement), "3");
            EXPECT_EQ(grid->GetCellValue(1, CDialogRoundtripToFile::kColFile), "amp");
            // The sum starts at 1, and a row whose second flag is set counts twice: 1 + 7 + 2 * 3
            // = 14. With the new counts below it is 1 + 10 + 2 * 20 = 51.
            EXPECT_EQ(dialog.GetSum(), 1 + 7 + 3 + 3);
            grid->SetCellValue(0, CDialogRoundtripToFile::kColNewFrames, "10");
            grid->SetCellValue(1, CDialogRoundtripToFile::kColNewFrames, "20");
            // Setting a cell from code sends no cell-changed event, so the sum has to be updated
            // by hand.
            dialog.UpdateFrameSum();
            EXPECT_EQ(test::TextOf(&dialog, CDialogRoundtripToFile::kIdSum), "51");
            // A negative count is not taken (OK refuses it; see RefusedValues.RoundtripNewFrames).
            grid->SetCellValue(0, CDialogRoundtripToFile::kColNewFrames, "-5");
            dialog.UpdateFrameSum();
            EXPECT_EQ(dialog.GetSum(), 51);
            // A valid count has to be back in the cell before OK, which would refuse -5.
            grid->SetCellValue(0, CDialogRoundtripToFile::kColNewFrames, "10");
            dialog.UpdateFrameSum();
            test::ClickButton(&dialog, wxID_OK);
        });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(result[0].frames, 10);
    // The unselected row has no grid line and must come back with its old count.
    EXPECT_EQ(result[1].frames, 4);
    EXPECT_EQ(result[2].frames, 20);
}

TEST(LoopDialogs, ElementSelectionNoneClearsOnlyTheListedElements) {
    bool inUse[10] = {false, false, true, false, false, true, false, false, false, false};
    bool checked[10] = {true, true, true, true, true, true, true, true, true, true};
    auto* dialog = new CDlgElementSelection(nullptr);
    // Both arrays have to be set before FillList, which lists the elements in use: of the ten, 2
    // and 5. The dialog is given plain pointers, so the arrays must outlive its use.
    dialog->m_pbInUse = inUse;
    dialog->m_pbChecked = checked;
    dialog->FillList();
    ASSERT_EQ(dialog->GetRowCount(), 2);
    EXPECT_EQ(dialog->GetRowElement(0), 2);
    EXPECT_EQ(dialog->GetRowElement(1), 5);
    EXPECT_NE(dialog->FindWindow(CDlgElementSelection::kIdList), nullptr);
    test::ClickButton(dialog, CDlgElementSelection::kIdNone);
    EXPECT_FALSE(dialog->IsRowChecked(0));
    EXPECT_FALSE(dialog->IsRowChecked(1));
    // Created with new and never run modally, so the test has to destroy the dialog itself.
    dialog->Destroy();
}

}  // namespace
