/*
 * Gives dialogs a common cycle for moving values between controls and members. UpdateData(false)
 * fills the controls, UpdateData(true) reads them and decides whether OK may close, and derived
 * classes supply the fields in DoDataExchange. Buttons, Enter, Esc and the close box lead to
 * OnApply, OnOK or OnCancel; the last two finish in CloseDialog. The window's placement is stored
 * under m_templateId, so that id has to differ between dialogs that should be placed separately.
 */
#include "CMyDialog.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "CParserEdit.h"
#include "DataExchange.h"
#include "DialogPlacement.h"
#include "ParameterExchange.h"

namespace lumivo {

CMyDialog::CMyDialog(unsigned templateId, wxWindow* parent, const std::string& caption)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_templateId(templateId) {
    Bind(wxEVT_INIT_DIALOG, &CMyDialog::HandleInitDialog, this);
    Bind(wxEVT_CHAR_HOOK, &CMyDialog::HandleCharHook, this);
    Bind(wxEVT_BUTTON, &CMyDialog::HandleButton, this, kIdApply);
    Bind(wxEVT_BUTTON, &CMyDialog::HandleButton, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CMyDialog::HandleButton, this, wxID_CANCEL);
    // The title bar's close box is Cancel, as Esc is; a close that cannot be refused (the
    // application ending) destroys the dialog as usual.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            OnCancel();
        else
            event.Skip();
    });
}

CMyDialog::~CMyDialog() {
    // A dialog already closed through CloseDialog is hidden by now and was saved there; this
    // covers one destroyed while still visible.
    if (IsShown()) SaveDialogPlacement(*this, m_templateId);
}

bool CMyDialog::UpdateData(bool saveAndValidate) {
    return RunDataExchange(this, saveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

// Differs from UpdateData(true) in the extra last argument. The callers here ignore the result, so
// a failed exchange stops neither opening nor cancelling.
bool CMyDialog::StoreBack() {
    return RunDataExchange(
        this, true, [this](CDataExchange* pDX) { DoDataExchange(pDX); }, true);
}

void CMyDialog::DoDataExchange(CDataExchange*) {}

bool CMyDialog::OnInitDialog() {
    // The controls must be filled before StoreBack reads them; the other way round, their initial
    // contents would overwrite the members.
    UpdateData(false);
    wxBusyCursor wait;
    StoreBack();
    Refresh();
    Update();
    return true;
}

bool CMyDialog::OnApply() { return UpdateData(true); }

void CMyDialog::OnOK() {
    // A failed exchange leaves the dialog open with the input in place.
    if (UpdateData(true)) CloseDialog(wxID_OK);
}

void CMyDialog::OnCancel() {
    if (m_bSaveOnCancel) StoreBack();
    CloseDialog(wxID_CANCEL);
}

void CMyDialog::CloseDialog(int returnCode) {
    // Set explicitly because the modeless branch only hides the window, while EndModal would
    // record the code itself.
    SetReturnCode(returnCode);
    if (IsShown()) SaveDialogPlacement(*this, m_templateId);
    if (IsModal())
        EndModal(returnCode);
    else
        Hide();
}

void CMyDialog::DDX_ParameterText(CDataExchange* pDX, int controlId, int rowIndex, CParserEdit* edit) {
    // The qualification is needed: inside the class the plain name finds this member and not the
    // free function.
    lumivo::DDX_ParameterText(pDX, controlId, rowIndex, edit, m_pParameter, m_pDoc);
}

void CMyDialog::DDX_CheckFlag(CDataExchange* pDX, int controlId, bool& flag) {
    DDX_CheckBool(pDX, controlId, flag);
}

bool CMyDialog::Show(bool show) {
    const bool first = show && !m_placementRestored;
    if (first) {
        // Set before anything is shown, so a nested Show(true) during initialisation does not
        // count as the first one.
        m_placementRestored = true;
        PlaceDialog(*this, m_templateId);
    }
    // Has to come before wxDialog::Show, after which IsShown would already be false.
    if (!show && IsShown()) SaveDialogPlacement(*this, m_templateId);
    const bool changed = wxDialog::Show(show);
    // Showing runs OnInitDialog, where a dialog may add its pages and fit itself: placed once more
    // with the size it opens at, before anything is painted.
    if (first) PlaceDialog(*this, m_templateId);
    return changed;
}

void CMyDialog::HandleInitDialog(wxInitDialogEvent&) { OnInitDialog(); }

void CMyDialog::HandleButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kIdApply:
            OnApply();
            break;
        case wxID_OK:
            OnOK();
            break;
        // Of the three ids bound to this handler, only wxID_CANCEL arrives here.
        default:
            OnCancel();
            break;
    }
}

void CMyDialog::HandleCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Shift, Ctrl or Alt with Enter or Esc keeps its usual meaning.
    if (event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    if (key == WXK_ESCAPE) {
        // Esc is sent as a button event, so it takes the same path as a click on Cancel, including
        // handlers a derived class binds to that id.
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(this);
        ProcessWindowEvent(cancel);
        return;
    }
    if (key != WXK_RETURN && key != WXK_NUMPAD_ENTER) {
        event.Skip();
        return;
    }
    // Enter keeps its own meaning on a focused button and in edits that take line breaks or
    // handle Enter themselves.
    auto* origin = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (dynamic_cast<wxButton*>(origin) != nullptr) {
        event.Skip();
        return;
    }
    if (auto* text = dynamic_cast<wxTextCtrl*>(origin);
        text != nullptr && (text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER))) {
        event.Skip();
        return;
    }
    // Enter applies the values and leaves the dialog open. As the key event is not skipped, it
    // does not also press the default button.
    wxCommandEvent apply(wxEVT_BUTTON, kIdApply);
    apply.SetEventObject(this);
    ProcessWindowEvent(apply);
}

}  // namespace lumivo
