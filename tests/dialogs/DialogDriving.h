#pragma once
// Driving a dialog's fields as a user does: typing, leaving a field, picking a list item, ticking a box.
// Its own namespace: DialogsTestSupport.h has helpers of the same names that work differently (typing
// there sends the change event), and both headers end up in the one test program.

#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <string>

namespace lumivo::test::driving {

// The text part of a field (an expression edit's inner text control).
inline wxWindow* TextPart(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    if (auto* combo = dynamic_cast<wxComboCtrl*>(control)) return combo->GetTextCtrl();
    return control;
}

inline void Type(wxWindow* dialog, int id, const std::string& text) {
    static_cast<wxTextCtrl*>(TextPart(dialog, id))->ChangeValue(wxString::FromUTF8(text));
}

inline std::string Shown(wxWindow* dialog, int id) {
    return static_cast<wxTextCtrl*>(TextPart(dialog, id))->GetValue().utf8_string();
}

// What leaving a field sends.
inline void Leave(wxWindow* dialog, int id) {
    wxWindow* control = TextPart(dialog, id);
    wxFocusEvent event(wxEVT_KILL_FOCUS, control->GetId());
    event.SetEventObject(control);
    control->ProcessWindowEvent(event);
}

inline void Pick(wxWindow* dialog, int id, int item) {
    auto* list = static_cast<wxComboBox*>(dialog->FindWindow(id));
    list->SetSelection(item);
    wxCommandEvent event(wxEVT_COMBOBOX, id);
    event.SetInt(item);
    event.SetEventObject(list);
    list->ProcessWindowEvent(event);
}

inline bool Ticked(wxWindow* dialog, int id) { return static_cast<wxCheckBox*>(dialog->FindWindow(id))->GetValue(); }

// What a click on a check box sends: the box toggles, then tells its dialog.
inline void ClickCheck(wxWindow* dialog, int id) {
    auto* box = static_cast<wxCheckBox*>(dialog->FindWindow(id));
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetInt(box->GetValue());
    event.SetEventObject(box);
    box->ProcessWindowEvent(event);
}

}  // namespace lumivo::test::driving

namespace lumivo::test {
using namespace driving;
}  // namespace lumivo::test
