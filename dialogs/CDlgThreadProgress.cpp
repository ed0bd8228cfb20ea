/*
 * Puts the progress rules of CThreadProgress on the screen. Notices from the worker are queued as
 * events and handled with the timer ticks on the window's own thread, where they call the base's
 * OnStatus, OnFinished and OnTimer; the base in turn drives texts, bar, timer and title through
 * the overrides here. m_bDestroyed is the common guard: once set, none of these handlers calls the
 * base any more.
 */
#include "CDlgThreadProgress.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "DataExchange.h"

namespace lumivo {

wxDEFINE_EVENT(EVT_THREAD_PROGRESS_STATUS, wxThreadEvent);
wxDEFINE_EVENT(EVT_THREAD_PROGRESS_FINISHED, wxThreadEvent);

CDlgThreadProgress::CDlgThreadProgress(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Progress"), m_timer(this, kTimerId) {
    m_pMainWindow = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    // The dialog already exists here and can itself be the application's top window, for instance
    // when no other one is open. It must not take the run's title then.
    if (m_pMainWindow == this) m_pMainWindow = nullptr;

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* barRow = new wxBoxSizer(wxHORIZONTAL);
    m_progressBar = new wxGauge(this, kIdProgressBar, 100, wxDefaultPosition, FromDIP(wxSize(280, 20)));
    barRow->Add(m_progressBar, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    barRow->Add(new wxButton(this, wxID_CANCEL, "Stop"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(barRow, 0, wxEXPAND | wxALL, 8);
    for (int id : {kIdLine1, kIdLine2, kIdLine3}) {
        // A fixed width with an ellipsis keeps long or changing status texts from resizing the
        // window.
        auto* line = new wxStaticText(this, id, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(360, -1)),
                                      wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
        top->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    }
    SetSizerAndFit(top);

    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (!m_bDestroyed) OnTimer();
    }, kTimerId);
    Bind(EVT_THREAD_PROGRESS_STATUS, [this](wxThreadEvent&) {
        if (!m_bDestroyed) OnStatus();
    });
    Bind(EVT_THREAD_PROGRESS_FINISHED, [this](wxThreadEvent&) {
        if (!m_bDestroyed) OnFinished();
    });
}

// After Retire, OnWindowDestroyed is called a second time here, so it has to bear that.
CDlgThreadProgress::~CDlgThreadProgress() {
    // The window's destruction: the run is no longer watched.
    m_bDestroyed = true;
    m_timer.Stop();
    OnWindowDestroyed();
}

void CDlgThreadProgress::Retire() {
    Hide();
    m_bDestroyed = true;
    m_timer.Stop();
    OnWindowDestroyed();
}

// wxQueueEvent takes ownership of the event, so it is not deleted here.
void CDlgThreadProgress::PostStatus() { wxQueueEvent(this, new wxThreadEvent(EVT_THREAD_PROGRESS_STATUS)); }

void CDlgThreadProgress::PostFinished() { wxQueueEvent(this, new wxThreadEvent(EVT_THREAD_PROGRESS_FINISHED)); }

void CDlgThreadProgress::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdLine1, m_strLine1);
    DDX_Text(pDX, kIdLine2, m_strLine2);
    DDX_Text(pDX, kIdLine3, m_strLine3);
}

bool CDlgThreadProgress::OnInitDialog() {
    CMyDialog::OnInitDialog();
    ClearFinishedMark();
    return true;
}

bool CDlgThreadProgress::TryBefore(wxEvent& event) {
    // Runs ahead of the dialog's own handlers and cannot stop the event, as the base's result is
    // returned.
    if (!m_bDestroyed) BeforeEvent();
    return CMyDialog::TryBefore(event);
}

bool CDlgThreadProgress::WindowExists() { return !m_bDestroyed && !IsBeingDeleted(); }

// Copies the inherited line texts into the three labels.
void CDlgThreadProgress::ShowLines() { UpdateData(false); }

void CDlgThreadProgress::SetProgressBar(int maximum, int position) {
    if (m_progressBar == nullptr) return;
    // A gauge needs a positive range; the position stays inside it.
    const int range = maximum > 0 ? maximum : 1;
    if (m_progressBar->GetRange() != range) m_progressBar->SetRange(range);
    // With maximum 200, position 250 shows 200; with maximum 0 the range is 1, so position 5 shows
    // 1.
    m_progressBar->SetValue(std::clamp(position, 0, range));
}

// The timer repeats until it is stopped.
void CDlgThreadProgress::StartTimer(int milliseconds) { m_timer.Start(milliseconds); }

void CDlgThreadProgress::StopTimer() { m_timer.Stop(); }

void CDlgThreadProgress::DisableStopButton() {
    if (wxWindow* stop = FindWindow(wxID_CANCEL)) stop->Disable();
}

void CDlgThreadProgress::SetMainWindowTitle(const std::string& title) {
    if (m_pMainWindow != nullptr) m_pMainWindow->SetLabel(wxString::FromUTF8(title));
}

}  // namespace lumivo
