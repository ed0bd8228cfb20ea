#pragma once
// Helpers of the rate-equation dialog tests: controls by id, typing, clicks and leaving a field as
// the user does them.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include <string>

#include "WidgetsTestSupport.h"

namespace lumivo::test {

inline std::string TextOf(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    if (auto* entry = dynamic_cast<wxTextEntry*>(control)) return entry->GetValue().utf8_string();
    return control != nullptr ? control->GetLabel().utf8_string() : std::string("<no control>");
}

inline void Type(wxWindow* dialog, int id, const std::string& text) {
    auto* entry = dynamic_cast<wxTextEntry*>(dialog->FindWindow(id));
    ASSERT_NE(entry, nullptr) << id;
    entry->SetValue(wxString::FromUTF8(text));
}

// The field loses the focus (an expression edit in its inner text field).
inline void LeaveField(wxWindow* dialog, int id) {
    wxWindow* control = dialog->FindWindow(id);
    ASSERT_NE(control, nullptr) << id;
    if (auto* combo = dynamic_cast<wxComboCtrl*>(control);
        combo != nullptr && combo->GetTextCtrl() != nullptr)
        control = combo->GetTextCtrl();
    wxFocusEvent event(wxEVT_KILL_FOCUS, control->GetId());
    event.SetEventObject(control);
    control->ProcessWindowEvent(event);
}

// A click on a check box: it toggles, then tells its dialog.
inline void ClickCheckBox(wxWindow* dialog, int id) {
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(event);
}

inline bool IsChecked(wxWindow* dialog, int id) {
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    return box != nullptr && box->GetValue();
}

inline bool IsShownById(wxWindow* dialog, int id) { return dialog->FindWindow(id)->IsShown(); }
inline bool IsEnabledById(wxWindow* dialog, int id) { return dialog->FindWindow(id)->IsEnabled(); }

}  // namespace lumivo::test
