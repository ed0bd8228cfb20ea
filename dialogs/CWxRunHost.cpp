#include "CWxRunHost.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/window.h>

#include "CDlgThreadProgress.h"
#include "CLumivoDoc.h"
#include "CProgressState.h"
#include "IDocumentPanes.h"

namespace lumivo {

namespace {
// The longest the loop sleeps before it looks at the finished flag again, should a wake-up be missed.
constexpr unsigned long kPumpTimeoutMilliseconds = 20;
}  // namespace

CWxRunHost::CWxRunHost(wxWindow* mainWindow, CLumivoDoc* document)
    : m_mainWindow(mainWindow), m_document(document) {}

CWxRunHost::~CWxRunHost() { DestroyProgressDialog(); }

void CWxRunHost::SetMainWindowTitle(const std::string& text) {
    if (m_mainWindow != nullptr) m_mainWindow->SetLabel(wxString::FromUTF8(text));
}

bool CWxRunHost::IsMainWindowEnabled() { return m_mainWindow == nullptr || m_mainWindow->IsEnabled(); }

void CWxRunHost::EnableMainWindow(bool enable) {
    if (m_mainWindow == nullptr) return;
    if (!enable) {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus != nullptr && wxGetTopLevelParent(focus) == m_mainWindow) m_focusBeforeRun = focus;
    }
    m_mainWindow->Enable(enable);
    if (!enable) return;
    // Once the progress dialog is gone too: the keys go where they went before the run (the main
    // window when that window is gone), so that they are not lost until the next click.
    wxWindow* main = m_mainWindow;
    m_mainWindow->CallAfter([main, before = m_focusBeforeRun] {
        if (wxWindow::FindFocus() != nullptr || !main->IsEnabled()) return;
        wxWindow* target = before.get();
        if (target == nullptr || !target->IsShownOnScreen() || !target->IsEnabled()) target = main;
        target->SetFocus();
    });
}

void CWxRunHost::CreateProgressDialog() {
    DestroyProgressDialog();
    auto* dialog = new CDlgThreadProgress(nullptr);
    dialog->m_pMainWindow = m_mainWindow;
    {
        std::lock_guard lock(m_mutex);
        m_dialog = dialog;
    }
    dialog->Show();
}

void CWxRunHost::AttachProgressDialog(CThreadInfoStruct& context) {
    CDlgThreadProgress* dialog = GetProgressDialog();
    if (dialog == nullptr) return;
    dialog->Reset();
    dialog->Attach(&context, m_document);
    if (!dialog->IsEnabled()) dialog->Enable();
}

void CWxRunHost::DestroyProgressDialog() {
    CDlgThreadProgress* dialog = nullptr;
    {
        std::lock_guard lock(m_mutex);
        dialog = m_dialog;
        m_dialog = nullptr;
    }
    if (dialog == nullptr) return;
    // A window is gone at once: notices still queued for it (a finished notice that arrives after the
    // run ended) are dropped rather than handled by a window on its way out.
    dialog->Retire();
    dialog->Destroy();
}

CDlgThreadProgress* CWxRunHost::GetProgressDialog() {
    std::lock_guard lock(m_mutex);
    return m_dialog;
}

bool CWxRunHost::HasGraphPane() {
    IDocumentPanes* panes = m_document != nullptr ? m_document->GetPanes() : nullptr;
    return panes != nullptr && panes->HasGraphPane();
}

void CWxRunHost::NotifyWorkerFinished() {
    {
        std::lock_guard lock(m_mutex);
        if (m_dialog != nullptr) m_dialog->PostFinished();
    }
    wxWakeUpIdle();
}

void CWxRunHost::PumpUntilFinished() {
    wxGUIEventLoop loop;
    wxEventLoopActivator activate(&loop);
    while (!GetProgressState().IsFinished()) {
        if (loop.Pending())
            loop.Dispatch();
        else
            loop.DispatchTimeout(kPumpTimeoutMilliseconds);
    }
}

}  // namespace lumivo
