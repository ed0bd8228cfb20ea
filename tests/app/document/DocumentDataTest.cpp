// The document's data model: what "New" leaves, snapshots, and the lookup of the current element.

#include <gtest/gtest.h>

#include <cmath>

#include "CDocumentData.h"
#include "CLumivoDoc.h"
#include "DocumentTestSupport.h"
#include "PhysicalConstants.h"

namespace lumivo::testing {
namespace {

// Checks the state a document holds apart from any run: what OnNewDocument resets and what it
// keeps, whether copies of CDocumentData are independent, and how the current parameter set and
// the active document are found. The tests first put the document into a state that differs from
// the expected one, then make a single call and compare. The lookup of the parameter set goes
// through the panes, which is why those tests use the linked document and read its log. The
// constant selects estimated FFT planning at start-up through its initialiser.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

// Expects 256 zero samples over 4 ps around 1060 nm. A failed ASSERT leaves only this helper, so
// the calling test goes on to its other checks.
void ExpectDefaultGrid(CDataArrayComplex& field) {
    ASSERT_EQ(field.GetSize(), 256);
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(field.GetReal(i), 0.0);
        ASSERT_EQ(field.GetImag(i), 0.0);
    }
    EXPECT_DOUBLE_EQ(field.sample_axis.time_intervall, 4e-12);
    EXPECT_NEAR(field.sample_axis.GetCenterWavelength(), 1060e-9, 1e-18);
    EXPECT_EQ(field.power_sum, 0.0);
}

TEST(DocumentNew, LeavesZeroFieldsEmptyStacksAndFourPanels) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    doc.CurrentData.FirstField.SetValue(3, 1.0, 2.0);
    doc.CurrentData.bUseSecondField = 1;
    // Two snapshots and one undo leave an entry on both the undo and the redo stack, so the reset
    // has something to remove from each.
    doc.PushUndo();
    doc.PushUndo();
    doc.OnUndo();
    doc.ViewSettings.content_id = {5, 5, 0, 0};
    doc.ViewSettings.scale_dyn_range[2] = 55.0;
    doc.ViewSettings.textfont_size = 33;
    doc.PlotterSettings.str_x = "M7";
    doc.PlotterSettings.data[3].bShowData = true;
    doc.last_bpf_filename_used = "old.bpfx";
    doc.SetModifiedFlag(true);

    ASSERT_TRUE(doc.OnNewDocument());

    ExpectDefaultGrid(doc.CurrentData.FirstField);
    ExpectDefaultGrid(doc.CurrentData.SecondField);
    ExpectDefaultGrid(doc.MemoryField);
    EXPECT_TRUE(doc.UndoStack.empty());
    EXPECT_TRUE(doc.RedoStack.empty());
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRestore());
    EXPECT_EQ(doc.CurrentData.bUseSecondField, 0);
    EXPECT_EQ(doc.GetStoredSnapshotBytes(), 0u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.bReload);
    // A new document drops its link to the view, so LinkView has to be called again before
    // UpdateContents has any effect.
    EXPECT_EQ(doc.View, nullptr);
    EXPECT_TRUE(doc.last_bpf_filename_used.empty());

    EXPECT_EQ(doc.ViewSettings.number_of_views, 4);
    EXPECT_EQ(doc.ViewSettings.content_id, (CViewSettings::PerPanel<int>{1, 2, 3, 4}));
    EXPECT_EQ(doc.ViewSettings.scale_dyn_range[2], 30.0);
    // What the user set up for the view and the plotter carries over to the new document.
    EXPECT_EQ(doc.ViewSettings.textfont_size, 33);
    EXPECT_EQ(doc.PlotterSettings.str_x, "M7");
    EXPECT_TRUE(doc.PlotterSettings.data[3].bShowData);
}

TEST(DocumentNew, DerivedArraysAndBanksStartSmallAndZero) {
    CLumivoDoc doc;
    for (CDataArrayComplex* array : {&doc.TemporalPhase, &doc.SpectralPhase, &doc.Autocorrelation,
                                     &doc.FirstFieldShown, &doc.SecondSpectrum}) {
        ASSERT_EQ(array->GetSize(), 256);
        EXPECT_EQ(array->GetReal(17), 0.0);
    }
    // The bank has all 256 slots from the start, but each checked slot holds one sample until an
    // update fills it; BankCount says that one slot is in use.
    ASSERT_EQ(doc.FieldBank.size(), 256u);
    EXPECT_EQ(doc.FieldBank[255].GetSize(), 1);
    EXPECT_EQ(doc.BankCount, 1);
    EXPECT_EQ(doc.BankIndex, 0);
    EXPECT_EQ(doc.GetCurrentSpectrum(), &doc.SpectrumBank[0]);
}

TEST(DocumentData, AssignmentCarriesTheFlagAndCopiesAreDeep) {
    CDocumentData original;
    original.FirstField.SetSize(4);
    original.FirstField.Clear();
    original.FirstField.SetValue(1, 0.5, -0.5);
    original.SecondField = original.FirstField;
    original.Position.AddStep(0.25, 3);
    original.bUseSecondField = 1;

    CDocumentData assigned;
    assigned = original;
    CDocumentData copied(original);
    for (const CDocumentData* data : {&assigned, &copied}) {
        EXPECT_EQ(data->bUseSecondField, 1);
        EXPECT_EQ(data->FirstField.GetImag(1), -0.5);
        EXPECT_EQ(data->SecondField.GetReal(1), 0.5);
        EXPECT_EQ(data->Position.GetIteratorWithinElement(), 3);
    }

    // One copy is changed in its first field and the other in its second; the original must keep
    // 0.5 in both, which shared sample storage would break.
    assigned.FirstField.SetValue(1, 9.0, 9.0);
    copied.SecondField.SetValue(1, 7.0, 7.0);
    EXPECT_EQ(original.FirstField.GetReal(1), 0.5);
    EXPECT_EQ(original.SecondField.GetReal(1), 0.5);
    // Two fields of 4 samples, each a complex number of two 8-byte doubles, make 128 bytes.
    EXPECT_EQ(original.GetSampleBytes(), 2u * 4u * 16u);
}

TEST(DocumentParameter, NeedsTheElementPane) {
    CLinkedDocument linked;
    // Without the element pane the lookup returns null and logs nothing, so callers have to check
    // the result.
    linked.panes.parameterPane = false;
    EXPECT_EQ(linked.document.GetCurrentParameter(true, true), nullptr);

    linked.panes.parameterPane = true;
    linked.panes.pendingEdits = true;
    EXPECT_EQ(linked.document.GetCurrentParameter(true, true), &linked.document.Parameter);
    EXPECT_EQ(linked.document.Parameter.parser, &linked.document.Parser);
    // The log holds a single refresh, from the second lookup, whose last argument is 1 because
    // edits were pending.
    EXPECT_EQ(linked.log, (CallLog{"panes.RefreshParameterPane(1,0,1)"}));

    // A document that was never given panes returns null too, even when neither option is
    // requested.
    CLumivoDoc alone;
    EXPECT_EQ(alone.GetCurrentParameter(false, false), nullptr);
}

TEST(DocumentRegistry, ActiveDocumentIsTheRegisteredOne) {
    EXPECT_EQ(GetActiveDoc(), nullptr);
    {
        // The inner scope destroys the document while it is registered. Its destruction must clear
        // the registration, or GetActiveDoc would return a dangling pointer.
        CLumivoDoc doc;
        SetActiveDoc(&doc);
        EXPECT_EQ(GetActiveDoc(), &doc);
    }
    EXPECT_EQ(GetActiveDoc(), nullptr);
}

}  // namespace
}  // namespace lumivo::testing
