#pragma once
// The run host of the program window: the main window's title and enabled state, the modeless
// "Progress" dialog of the run, and a nested event loop that keeps the windows alive (repaints, the
// dialog's timer, Stop and Esc) until the worker has finished. The worker's finished notice reaches
// the dialog as a queued event and wakes the loop at once.

#include <mutex>

#include <wx/weakref.h>

#include "IRunHost.h"

namespace lumivo {

class CDlgThreadProgress;
class CLumivoDoc;

class CWxRunHost : public IRunHost {
public:
    // mainWindow (may be null) shows the titles and is disabled during a run; document (may be null)
    // receives the live copies of the running field.
    CWxRunHost(wxWindow* mainWindow, CLumivoDoc* document);
    CWxRunHost(const CWxRunHost&) = delete;
    CWxRunHost& operator=(const CWxRunHost&) = delete;
    ~CWxRunHost() override;

    void SetMainWindowTitle(const std::string& text) override;
    bool IsMainWindowEnabled() override;
    void EnableMainWindow(bool enable) override;
    void CreateProgressDialog() override;
    void AttachProgressDialog(CThreadInfoStruct& context) override;
    void DestroyProgressDialog() override;
    bool HasGraphPane() override;
    void NotifyWorkerFinished() override;
    void PumpUntilFinished() override;

    // The dialog of the run under way, or null.
    CDlgThreadProgress* GetProgressDialog();

private:
    wxWindow* m_mainWindow;
    // The window that had the keyboard when the run disabled the main window: the toolkit takes the
    // focus from a disabled window and gives it to none when the window is enabled again.
    wxWeakRef<wxWindow> m_focusBeforeRun;
    CLumivoDoc* m_document;
    std::mutex m_mutex;  // guards m_dialog, which the worker reads in NotifyWorkerFinished
    CDlgThreadProgress* m_dialog = nullptr;
};

}  // namespace lumivo
