#pragma once
// Small pieces shared by the dispersion dialogs: the question how copied numbers are written, rows
// of label, field and unit, and handlers for leaving a field.

#include <wx/sizer.h>
#include <wx/window.h>

#include <functional>
#include <string>

namespace lumivo {

// Asks how numbers copied to the clipboard are written; false when the user cancelled the copy.
// decimalDot comes in as the choice of the last copy and goes out as the new one.
using CopyFormatChooser = std::function<bool(wxWindow* parent, bool& decimalDot)>;
// Installs the question (the clipboard copy set-up of the views); null restores the default, which
// keeps the last choice (a decimal dot at start) without asking.
void SetCopyFormatChooser(CopyFormatChooser chooser);
// Asks, and remembers the answer for the next copy. False: copy nothing.
bool ChooseCopyFormat(wxWindow* parent, bool& decimalDot);

// Adds a label, the control and a unit text (may be empty) as one row of a three-column grid.
void AddFieldRow(wxWindow* parent, wxFlexGridSizer* grid, const std::string& label, wxWindow* field,
                 const std::string& unit);
// Calls handler when the control (the text part of an expression edit) loses the focus.
void BindKillFocus(wxWindow* control, std::function<void()> handler);

}  // namespace lumivo
