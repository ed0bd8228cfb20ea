// Undo and restore: snapshots of the fields, the two stacks, the memory budget.

#include <gtest/gtest.h>

#include "CLumivoDoc.h"
#include "DocumentTestSupport.h"

namespace lumivo::testing {
namespace {

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

// A field command: snapshot, then a change of the first field that leaves `marker` in sample 0.
void FieldCommand(CLumivoDoc& doc, double marker) {
    doc.PushUndo();
    doc.CurrentData.FirstField.SetValue(0, marker, 0.0);
}

double Marker(const CLumivoDoc& doc) { return doc.CurrentData.FirstField.GetReal(0); }

TEST(Undo, UseSecondFieldComesBackWithTheFields) {
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    doc.CurrentData.SecondField.SetValue(5, 0.25, 0.0);
    doc.OnUseSecondField();
    EXPECT_TRUE(doc.IsSecondFieldUsed());
    EXPECT_EQ(SetFlags(doc.requests.back()), "bNewField bParameterSet bMeasure bRedraw");
    // In use, the second field took part in the update and kept its sample.
    EXPECT_EQ(doc.CurrentData.SecondField.GetReal(5), 0.25);

    doc.OnUndo();
    EXPECT_FALSE(doc.IsSecondFieldUsed());
    EXPECT_TRUE(doc.CanRestore());
    doc.OnRestore();
    EXPECT_TRUE(doc.IsSecondFieldUsed());
    EXPECT_EQ(doc.CurrentData.SecondField.GetReal(5), 0.25);
}

TEST(Undo, StepsBackAndForthThroughTheStates) {
    CRecordingLinkedDocument linked;
    CRequestRecordingDoc& doc = linked.document;
    EXPECT_FALSE(doc.CanUndo());
    doc.OnUndo();  // nothing to undo: no update either
    EXPECT_TRUE(doc.requests.empty());

    FieldCommand(doc, 1.0);
    FieldCommand(doc, 2.0);
    doc.CurrentData.Position.AddStep(0.5, 7);
    const double before = Marker(doc);

    doc.OnUndo();
    EXPECT_EQ(Marker(doc), 1.0);
    EXPECT_EQ(doc.CurrentData.Position.GetIteratorWithinElement(), 0);
    doc.OnUndo();
    EXPECT_EQ(Marker(doc), 0.0);
    EXPECT_FALSE(doc.CanUndo());
    doc.OnRestore();
    EXPECT_EQ(Marker(doc), 1.0);
    doc.OnRestore();
    EXPECT_EQ(Marker(doc), before);
    EXPECT_EQ(doc.CurrentData.Position.GetIteratorWithinElement(), 7);
    EXPECT_FALSE(doc.CanRestore());
    EXPECT_EQ(doc.UndoStack.size(), 2u);

    ASSERT_EQ(doc.requests.size(), 4u);
    EXPECT_EQ(SetFlags(doc.requests[0]),
              "bNewField bParameterSet bMeasure bStatistics bRedraw bResetFieldRanges");
    EXPECT_EQ(SetFlags(doc.requests[3]),
              "bNewField bParameterSet bMeasure bMemoryTrace bStatistics bRedraw bResetFieldRanges");
    // The banks were reset to the restored grid before the update rebuilt them.
    EXPECT_EQ(doc.FieldBank[0].GetReal(0), before);
}

TEST(Undo, AFieldCommandAfterUndoEndsRestore) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    FieldCommand(doc, 1.0);
    doc.OnUndo();
    EXPECT_TRUE(doc.CanRestore());
    FieldCommand(doc, 3.0);
    EXPECT_FALSE(doc.CanRestore());
    doc.OnRestore();
    EXPECT_EQ(Marker(doc), 3.0);

    // A command cancelled after its snapshot takes the snapshot back.
    const size_t stored = doc.UndoStack.size();
    doc.PushUndo();
    doc.DiscardNewestUndo();
    EXPECT_EQ(doc.UndoStack.size(), stored);
    EXPECT_EQ(doc.GetStoredSnapshotBytes(), stored * doc.CurrentData.GetSampleBytes());
}

TEST(Undo, BudgetDropsTheOldestSnapshotsFirst) {
    CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    const size_t snapshot = doc.CurrentData.GetSampleBytes();
    doc.SetUndoMemoryBudget(3 * snapshot);
    for (int k = 1; k <= 6; ++k) FieldCommand(doc, k);
    // The states before commands 4, 5 and 6 are kept, newest first.
    ASSERT_EQ(doc.UndoStack.size(), 3u);
    EXPECT_EQ(doc.GetStoredSnapshotBytes(), 3 * snapshot);
    for (double expected : {5.0, 4.0, 3.0}) {
        doc.OnUndo();
        EXPECT_EQ(Marker(doc), expected);
    }
    EXPECT_FALSE(doc.CanUndo());
    // Undo and restore move snapshots between the stacks without dropping any.
    for (int k = 0; k < 3; ++k) doc.OnRestore();
    EXPECT_EQ(Marker(doc), 6.0);
    EXPECT_EQ(doc.UndoStack.size(), 3u);

    // A budget smaller than one snapshot still keeps the newest.
    doc.SetUndoMemoryBudget(snapshot / 2);
    FieldCommand(doc, 7.0);
    ASSERT_EQ(doc.UndoStack.size(), 1u);
    doc.OnUndo();
    EXPECT_EQ(Marker(doc), 6.0);
}

}  // namespace
}  // namespace lumivo::testing
