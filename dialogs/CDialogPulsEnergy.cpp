#include "CDialogPulsEnergy.h"

#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

CDialogPulsEnergy::CDialogPulsEnergy(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Puls Energy") {
    wxFlexGridSizer* grid = MakeRowGrid();
    AddRow(grid, this, "energy", MakeEdit(this, kIdEnergy, false, 140), "J");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CDialogPulsEnergy::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdEnergy, m_dEnergy);
}

}  // namespace lumivo
