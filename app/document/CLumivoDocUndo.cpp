// Undo and restore: the two stacks of field snapshots and the commands that step through them.

#include <utility>

#include "CLumivoDoc.h"

namespace lumivo {

namespace {

// What an undo and a restore ask the central update for; a restore also resamples the memory field.
CViewUpdateRequest StepRequest(bool restore) {
    // The field ranges are reset because the field stepped to may have another number of samples.
    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bParameterSet = true;
    request.bStatistics = true;
    request.bMeasure = true;
    request.bRedraw = true;
    request.bResetFieldRanges = true;
    request.bMemoryTrace = restore;
    return request;
}

}  // namespace

void CLumivoDoc::SetUndoMemoryBudget(size_t bytes) { m_undoBudget = bytes; }

// The byte count covers both stacks, but only undo snapshots are dropped, from the back, where the
// oldest lie. With a budget of 100, 90 held and 30 incoming, they go until at most 70 remain. An
// incoming snapshot larger than the budget empties the stack and is still pushed by the callers.
CDocumentData CLumivoDoc::DropOldestSnapshots(size_t incoming) {
    CDocumentData spare;
    while (!UndoStack.empty() && m_snapshotBytes + incoming > m_undoBudget) {
        // The size is read before the move, which takes the samples away.
        m_snapshotBytes -= UndoStack.back().GetSampleBytes();
        spare = std::move(UndoStack.back());
        UndoStack.pop_back();
    }
    return spare;
}

void CLumivoDoc::DropRedoStack() {
    for (const CDocumentData& snapshot : RedoStack) m_snapshotBytes -= snapshot.GetSampleBytes();
    RedoStack.clear();
}

void CLumivoDoc::PushUndo() {
    // Redo snapshots go first, so their bytes are free before any undo snapshot has to be dropped.
    DropRedoStack();
    const size_t incoming = CurrentData.GetSampleBytes();
    // A dropped snapshot of the same size takes the copy without a new allocation.
    CDocumentData snapshot = DropOldestSnapshots(incoming);
    snapshot.AssignForStorage(CurrentData);
    UndoStack.push_front(std::move(snapshot));
    m_snapshotBytes += incoming;
}

// For a caller that already holds the earlier state: it is moved onto the stack, not copied.
void CLumivoDoc::PushUndoOf(CDocumentData before) {
    DropRedoStack();
    const size_t incoming = before.GetSampleBytes();
    DropOldestSnapshots(incoming);
    UndoStack.push_front(std::move(before));
    m_snapshotBytes += incoming;
}

void CLumivoDoc::DiscardNewestUndo() {
    if (UndoStack.empty()) return;
    m_snapshotBytes -= UndoStack.front().GetSampleBytes();
    UndoStack.pop_front();
}

void CLumivoDoc::OnUndo() {
    if (UndoStack.empty()) return;
    // Both sizes are taken before the moves. With 40 bytes current and 30 on the stack the total
    // grows by 10.
    m_snapshotBytes += CurrentData.GetSampleBytes();
    m_snapshotBytes -= UndoStack.front().GetSampleBytes();
    RedoStack.push_front(std::move(CurrentData));
    CurrentData = std::move(UndoStack.front());
    UndoStack.pop_front();
    ResetBanks();
    const CViewUpdateRequest request = StepRequest(false);
    UpdateContents(&request, nullptr);
}

void CLumivoDoc::OnRestore() {
    if (RedoStack.empty()) return;
    m_snapshotBytes += CurrentData.GetSampleBytes();
    m_snapshotBytes -= RedoStack.front().GetSampleBytes();
    UndoStack.push_front(std::move(CurrentData));
    CurrentData = std::move(RedoStack.front());
    RedoStack.pop_front();
    ResetBanks();
    const CViewUpdateRequest request = StepRequest(true);
    UpdateContents(&request, nullptr);
}

void CLumivoDoc::OnUseSecondField() {
    // The snapshot must precede the switch: with the flag off, the update overwrites the second
    // field with zeros.
    PushUndo();
    CurrentData.bUseSecondField = CurrentData.bUseSecondField != 0 ? 0 : 1;
    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bParameterSet = true;
    request.bMeasure = true;
    request.bRedraw = true;
    UpdateContents(&request, nullptr);
}

}  // namespace lumivo
