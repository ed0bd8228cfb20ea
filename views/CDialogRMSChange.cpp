/*
 * Lays out a form with a single number and exchanges it with m_nCount, whose starting value of 10
 * is what the edit first shows unless the opener sets another.
 */
#include "CDialogRMSChange.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DataExchange.h"
#include "DialogButtons.h"

namespace lumivo {

CDialogRMSChange::CDialogRMSChange(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Measure change of fields in BPF file") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The labels and the edit share one row so that they read as a sentence, such as "average the
    // last 10 files".
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "average the last"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(new wxTextCtrl(this, kIdCount, "", wxDefaultPosition, FromDIP(wxSize(70, -1))), 0,
             wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(this, wxID_ANY, "files"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    top->Add(row, 0, wxALL, 12);
    top->Add(MakeOkCancelRow(this), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CDialogRMSChange::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdCount, m_nCount);
}

}  // namespace lumivo
