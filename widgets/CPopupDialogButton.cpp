#include "CPopupDialogButton.h"

#include <wx/dialog.h>

#include <memory>

namespace lumivo {

CPopupDialogButton::CPopupDialogButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                       const wxPoint& pos, const wxSize& size)
    : wxButton(parent, id, label, pos, size) {
    // The click is the button's own: the parent gets no wxEVT_BUTTON from it.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenPopup(); });
}

void CPopupDialogButton::OpenPopup() {
    if (!m_factory) return;
    wxDialog* created = m_factory(this);
    if (created == nullptr) return;
    // Destroy, not delete: the dialog may still have events queued.
    std::unique_ptr<wxDialog, void (*)(wxDialog*)> popup(created, [](wxDialog* d) { d->Destroy(); });
    OnPopupCreated(*popup);
    ShowPopup(*popup);
    OnPopupClosing(*popup);
}

void CPopupDialogButton::ShowPopup(wxDialog& popup) {
    popup.Move(ClientToScreen(wxPoint(0, GetSize().y)));
    popup.ShowModal();
}

}  // namespace lumivo
