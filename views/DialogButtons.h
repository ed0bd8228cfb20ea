#pragma once
// The closing row of the views' small dialogs: OK (the default button) and Cancel, at the right.

class wxSizer;
class wxWindow;

namespace lumivo {

wxSizer* MakeOkCancelRow(wxWindow* parent);

}  // namespace lumivo
