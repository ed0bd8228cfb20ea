#include "CDlgGenericFileList.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace lumivo {

CDlgGenericFileList::CDlgGenericFileList(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Files", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* list =
        new wxListCtrl(this, kIdFileList, wxDefaultPosition, wxSize(420, 240), wxLC_REPORT | wxLC_SINGLE_SEL);
    list->AppendColumn("Filename", wxLIST_FORMAT_LEFT, 400);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(list, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
}

}  // namespace lumivo
