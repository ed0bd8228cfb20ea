#include "CDialogPulsEnergy.h"

#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

CDialogPulsEnergy::CDialogPulsEnergy(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Puls Energy") {
    wxFlexGridSizer* grid = MakeRowGrid();
    AddRow(grid, this, "energy", MakeNumberEdit(this, kIdEnergy, 140), "J");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CDialogPulsEnergy::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // A pulse has an energy above 0; a refused entry keeps the energy the dialog had, so that Cancel
    // after it scales to that one.
    double energy = m_dEnergy;
    DDX_Text(pDX, kIdEnergy, energy);
    DDV_Range(pDX, energy, CValueRange::GreaterThan(0.0));
    m_dEnergy = energy;
}

}  // namespace lumivo
