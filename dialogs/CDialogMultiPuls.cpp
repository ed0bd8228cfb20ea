#include "CDialogMultiPuls.h"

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
    DDX_Text(pDX, kIdCount, m_settings.count);
    DDX_Text(pDX, kIdWidth, m_settings.width_ps);
    DDX_Text(pDX, kIdSeparation, m_settings.separation_ps);
}

}  // namespace lumivo
