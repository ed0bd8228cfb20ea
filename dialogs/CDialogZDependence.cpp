/*
 * Lets the user pick two parameter files, each shown in its own row with a select button. A choice
 * goes into the string member of that row, and the data exchange moves both names between members
 * and fields.
 */
#include "CDialogZDependence.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

CDialogZDependence::CDialogZDependence(wxWindow* parent) : CMyDialog(kTemplateId, parent, "z dependence") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "linear interpolation between two propagation files must have the same length and "
                              "stepsize"),
             0, wxLEFT | wxRIGHT | wxTOP, 8);
    for (auto [edit, button] : {std::pair{kIdFile1, kIdChoose1}, {kIdFile2, kIdChoose2}}) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(MakeEdit(this, edit, true, 380), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        row->Add(new wxButton(this, button, "select"), 0, wxALIGN_CENTER_VERTICAL);
        top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
        // Picked while the row is built and captured by value, so each button keeps its own
        // target: kIdChoose1 fills m_strFile1, kIdChoose2 fills m_strFile2. The pointer stays
        // valid because the member belongs to the dialog that holds the handler.
        std::string* file = edit == kIdFile1 ? &m_strFile1 : &m_strFile2;
        Bind(wxEVT_BUTTON, [this, file](wxCommandEvent&) {
            ChooseFileInto(*this, true, "ppfx", "parameter", kParameterFileFilter, *file);
        }, button);
    }
    top->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CDialogZDependence::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdFile1, m_strFile1);
    DDX_Text(pDX, kIdFile2, m_strFile2);
}

}  // namespace lumivo
