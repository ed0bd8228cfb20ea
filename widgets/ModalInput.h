#pragma once
// Windows that a dialog opens beside itself (the formula help of an expression field, a pop-up list)
// are top-level windows of their own. While the dialog runs modally, GTK sends the mouse and the keys
// of the program's windows to the modal dialog alone: a window it opens must then run modally itself,
// or its clicks would do nothing and Esc in it would end the dialog under it.

class wxWindow;

namespace lumivo {

// Whether the opener belongs to a dialog that runs modally.
bool IsInModalDialog(const wxWindow& opener);

}  // namespace lumivo
