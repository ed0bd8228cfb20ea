#include "CDialogMultiPuls.h"

#include <climits>

#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

CDialogMultiPuls::CDialogMultiPuls(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Dialog") {
    wxFlexGridSizer* grid = MakeRowGrid();
    AddRow(grid, this, "anzahl", MakeEdit(this, kIdCount));
    AddRow(grid, this, "pulsbreite", MakeEdit(this, kIdWidth), "ps");
    AddRow(grid, this, "abstand", MakeEdit(this, kIdSeparation), "ps");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CDialogMultiPuls::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // Read into a copy and stored only when every field holds a possible value: a refused entry
    // changes nothing. A train needs a pulse and pulses need a width.
    CPulseTrainSettings entered = m_settings;
    DDX_Text(pDX, kIdCount, entered.count);
    DDV_MinMaxInt(pDX, entered.count, 1, INT_MAX);
    DDX_Text(pDX, kIdWidth, entered.width_ps);
    DDV_Range(pDX, entered.width_ps, CValueRange::GreaterThan(0.0));
    DDX_Text(pDX, kIdSeparation, entered.separation_ps);
    if (pDX->m_bSaveAndValidate) m_settings = entered;
}

}  // namespace lumivo
