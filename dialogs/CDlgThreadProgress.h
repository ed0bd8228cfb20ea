#pragma once
// The modeless "Progress" window of a run: three status lines, a bar and "Stop" (Esc does the
// same). Its rules are CThreadProgress; this class shows them. The worker's notice that the run has
// finished and the status notice of runs that report through the dialog arrive as queued events, so
// they may be sent from any thread. The window deletes itself when it is destroyed.

#include <wx/event.h>
#include <wx/timer.h>

#include "CMyDialog.h"
#include "CThreadProgress.h"

class wxGauge;

namespace lumivo {

// New status texts (0x8102) and the end of the run (0x8103).
wxDECLARE_EVENT(EVT_THREAD_PROGRESS_STATUS, wxThreadEvent);
wxDECLARE_EVENT(EVT_THREAD_PROGRESS_FINISHED, wxThreadEvent);

class CDlgThreadProgress : public CMyDialog, public CThreadProgress {
public:
    static constexpr unsigned kTemplateId = 295;
    enum { kIdLine1 = 1526, kIdLine2 = 2060, kIdLine3 = 2064, kIdProgressBar = 2056 };

    // Creates the window (hidden); a null parent makes a window of its own.
    explicit CDlgThreadProgress(wxWindow* parent = nullptr);
    ~CDlgThreadProgress() override;

    // Queues the notices for the dialog; safe on any thread while the dialog exists.
    void PostStatus();
    void PostFinished();

    bool IsTimerRunning() const { return m_timer.IsRunning(); }
    // Hides the window before it is destroyed: from now on it handles no notice and no timer.
    void Retire();

    // The window whose title shows the run's state: the application's main window unless set.
    wxWindow* m_pMainWindow = nullptr;

    // Stop and Esc: the button's id is Cancel, whose handling in the base is OnCancel.
    void OnCancel() override { OnStop(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool TryBefore(wxEvent& event) override;

    bool WindowExists() override;
    void ShowLines() override;
    void SetProgressBar(int maximum, int position) override;
    void StartTimer(int milliseconds) override;
    void StopTimer() override;
    void DisableStopButton() override;
    void SetMainWindowTitle(const std::string& title) override;

private:
    wxGauge* m_progressBar = nullptr;
    wxTimer m_timer;
    bool m_bDestroyed = false;
};

}  // namespace lumivo
