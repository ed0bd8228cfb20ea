#include "CDataExchange.h"

#include <wx/debug.h>
#include <wx/window.h>

namespace lumivo {

CDataExchange::CDataExchange(wxWindow* dialog, bool saveAndValidate, bool quiet)
    : m_bSaveAndValidate(saveAndValidate), m_bQuiet(quiet && saveAndValidate), m_pDlgWnd(dialog) {}

wxWindow* CDataExchange::PrepareCtrl(int controlId) {
    // A range check belongs to the number exchanged just before it: whatever the exchange of this
    // control notes (or leaves unnoted, when its text is refused) is what that check may restore.
    m_restoreLastNumber = nullptr;
    wxWindow* control = m_pDlgWnd ? m_pDlgWnd->FindWindow(controlId) : nullptr;
    wxASSERT_MSG(control != nullptr, wxString::Format("data exchange: no control with id %d", controlId));
    if (control != nullptr) m_lastControl = control;
    return control;
}

void CDataExchange::Fail() {
    if (!m_bQuiet && m_lastControl != nullptr) m_lastControl->SetFocus();
    throw CDataExchangeFailure();
}

void CDataExchange::RestoreLastNumber() {
    if (m_restoreLastNumber) m_restoreLastNumber();
    m_restoreLastNumber = nullptr;
}

bool RunDataExchange(wxWindow* dialog, bool saveAndValidate,
                     const std::function<void(CDataExchange*)>& exchange, bool quiet) {
    // A refusal's message and focus change make the field that loses the focus save the same
    // window again; that save would only repeat the refusal. UI thread only.
    static wxWindow* saving = nullptr;
    if (saveAndValidate && saving != nullptr && saving == dialog) return false;
    struct Restore {
        wxWindow* outer;
        ~Restore() { saving = outer; }
    } restore{saving};
    if (saveAndValidate) saving = dialog;
    CDataExchange dx(dialog, saveAndValidate, quiet);
    try {
        exchange(&dx);
    } catch (const CDataExchangeFailure&) {
        return false;
    }
    return !dx.Refused();
}

}  // namespace lumivo
