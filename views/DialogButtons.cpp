/*
 * Builds the button row in a wxStdDialogButtonSizer, which arranges the added buttons in the
 * platform's order once Realize is called.
 */
#include "DialogButtons.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace lumivo {

wxSizer* MakeOkCancelRow(wxWindow* parent) {
    auto* buttons = new wxStdDialogButtonSizer();
    auto* ok = new wxButton(parent, wxID_OK, "OK");
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(parent, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    return buttons;
}

}  // namespace lumivo
