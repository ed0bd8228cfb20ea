/*
 * Fills label, field and unit cells of a dialog grid and attaches focus-loss handlers that stay
 * quiet while the dialog closes.
 */
#include "DispersionDialogSupport.h"

#include <wx/combo.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

namespace lumivo {

void AddFieldRow(wxWindow* parent, wxFlexGridSizer* grid, const std::string& label, wxWindow* field,
                 const std::string& unit) {
    grid->Add(new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 1, wxEXPAND);
    grid->Add(new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(unit)), 0, wxALIGN_CENTER_VERTICAL);
}

void BindKillFocus(wxWindow* control, std::function<void()> handler) {
    // While the user types, the focus sits in the combo's inner text control, so the event is
    // bound there; a combo without one keeps the binding itself.
    if (auto* combo = dynamic_cast<wxComboCtrl*>(control); combo && combo->GetTextCtrl())
        control = combo->GetTextCtrl();
    control->Bind(wxEVT_KILL_FOCUS, [control, handler = std::move(handler)](wxFocusEvent& event) {
        // Skip lets the control's own focus handling run as well, which a native text field needs.
        event.Skip();
        // Closing a dialog moves the focus too; a dialog on its way out has nothing to update.
        const wxWindow* top = wxGetTopLevelParent(control);
        if (top && (top->IsBeingDeleted() || !top->IsShown())) return;
        handler();
    });
}

}  // namespace lumivo
