/*
 * Polls the shared progress state on a timer and turns it into three text lines, a bar and window
 * titles until the run is marked finished. Attach stores the run and the document before it calls
 * Start, because Start arms the live copy and the timer. On a tick the live copy comes first, then
 * the texts and the bar. The document's bLiveCopyDrawn works as a handshake: 1 permits one copy,
 * which sets it to 0 until it is raised again.
 */
#include "CThreadProgress.h"

#include <algorithm>
#include <mutex>

#include "CLumivoDoc.h"
#include "CNLSEParameter.h"
#include "CProgressState.h"
#include "CThreadInfoStruct.h"
#include "ProgressStateMutex.h"

namespace lumivo {

namespace {
// The bar's range is a 16-bit value.
constexpr int kLargestBarMaximum = 32767;
}  // namespace

void CThreadProgress::Reset() {
    m_pContext = nullptr;
    m_pDoc = nullptr;
    m_strLine1 = "please wait ...";
    m_strLine2.clear();
    m_strLine3.clear();
    m_bFinished = false;
}

void CThreadProgress::Attach(CThreadInfoStruct* context, CLumivoDoc* document) {
    m_pContext = context;
    m_pDoc = document;
    Start();
}

void CThreadProgress::Start() {
    // A flag left at 0 would make CopyLiveField return on the ticks that follow, so the first copy
    // would not come.
    if (m_pDoc != nullptr && m_pDoc->bLiveCopyDrawn == 0) m_pDoc->bLiveCopyDrawn = 1;
    const CProgressState& progress = GetProgressState();
    m_strLine1 = progress.GetText1();
    m_strLine2 = progress.GetText2();
    m_strLine3 = progress.GetText3();
    UpdateProgressBar();
    StartTimer(kTimerMilliseconds);
    // OnTimer returns on a finished state without calling OnFinished, so a run that ended before
    // this point is handled here.
    if (progress.IsFinished()) OnFinished();
}

void CThreadProgress::UpdateProgressBar() {
    const CProgressState& progress = GetProgressState();
    // A maximum of 40000 becomes 32767 and a negative one becomes 0.
    SetProgressBar(std::clamp(progress.GetMaximum(), 0, kLargestBarMaximum), progress.GetPosition());
    if (WindowExists()) ShowLines();
}

void CThreadProgress::OnTimer() {
    if (GetProgressState().IsFinished()) return;
    CopyLiveField();
    OnStatus();
}

void CThreadProgress::CopyLiveField() {
    if (m_pDoc == nullptr || m_pContext == nullptr) return;
    const CNLSEParameter* set = m_pContext->parameters;
    if (set == nullptr || !set->NLSE_LIVE || m_pDoc->bLiveCopyDrawn == 0) return;
    CDocumentData& data = m_pDoc->CurrentData;
    CDataArrayComplex* second = data.bUseSecondField != 0 ? &data.SecondField : nullptr;
    // Before the worker's first step there is nothing new to show; the next tick tries again.
    if (!m_pContext->CopyLiveFields(data.FirstField, second)) return;
    // Cleared before the update, so that a view which draws during the call can raise it again
    // without the mark being overwritten.
    m_pDoc->bLiveCopyDrawn = 0;
    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bRedraw = true;
    m_pDoc->UpdateContents(&request, nullptr);
}

void CThreadProgress::OnStatus() {
    // Once finished, the texts stay frozen and only the bar is refreshed.
    if (!m_bFinished) {
        const CProgressState& progress = GetProgressState();
        m_strLine1 = progress.GetText1();
        m_strLine2 = progress.GetText2();
        m_strLine3 = progress.GetText3();
        if (m_pContext != nullptr) {
            std::lock_guard lock(GetProgressStateMutex());
            m_pContext->SetProgressReport(true);
        }
    }
    UpdateProgressBar();
}

void CThreadProgress::OnStop() {
    if (m_pDoc != nullptr) SetMainWindowTitle("stop pressed");
    DisableStopButton();
    StopTimer();
    if (m_pDoc != nullptr) SetMainWindowTitle("stop pressed - infrastructure ok");
    CProgressState& progress = GetProgressState();
    if (progress.IsFinished()) {
        SetMainWindowTitle("finishing Thread");
        OnFinished();
    }
    progress.SetStopRequest(true);
    if (progress.IsFinished()) OnFinished();
}

void CThreadProgress::OnFinished() {
    SetMainWindowTitle("Thread to finish?");
    // A repeated call, which OnStop can cause within one press, changes nothing but the title.
    if (m_bFinished) return;
    m_pContext = nullptr;
    StopTimer();
    m_bFinished = true;
    SetMainWindowTitle("Thread is about to end");
}

void CThreadProgress::BeforeEvent() {
    if (m_bFinished || !GetProgressState().IsStopRequested()) return;
    m_bFinished = true;
    OnFinished();
}

}  // namespace lumivo
