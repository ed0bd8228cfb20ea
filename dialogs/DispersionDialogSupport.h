#pragma once
// Small pieces shared by the dispersion dialogs: rows of label, field and unit, and handlers for
// leaving a field.

#include <wx/sizer.h>
#include <wx/window.h>

#include <functional>
#include <string>

namespace lumivo {

// Adds a label, the control and a unit text (may be empty) as one row of a three-column grid.
void AddFieldRow(wxWindow* parent, wxFlexGridSizer* grid, const std::string& label, wxWindow* field,
                 const std::string& unit);
// Calls handler when the control (the text part of an expression edit) loses the focus.
void BindKillFocus(wxWindow* control, std::function<void()> handler);

}  // namespace lumivo
