/*
 * Builds a dialog with a file name edit and a button that opens a file choice; both work on
 * m_strFileName.
 */
#include "CDialogCustomFilter.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

CDialogCustomFilter::CDialogCustomFilter(wxWindow* parent) : CMyDialog(kTemplateId, parent, "custom filter") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "custom filter from ASCII file"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(MakeEdit(this, kIdFileName, true, 380), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(new wxButton(this, kIdChooseFile, "file ..."), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "(wavelength in nm TAB multiplier intensity TAB additional phase)"), 0,
             wxLEFT | wxRIGHT, 8);
    top->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Brings m_strFileName up to date with the edit before ChooseFileInto works on it.
        UpdateData(true);
        ChooseFileInto(*this, true, "", "", kDataFileFilter, m_strFileName);
    }, kIdChooseFile);
}

void CDialogCustomFilter::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // On loading the member fills the edit, on saving the edit fills the member, so the opener
    // must set the name before the dialog is shown.
    DDX_Text(pDX, kIdFileName, m_strFileName);
}

}  // namespace lumivo
