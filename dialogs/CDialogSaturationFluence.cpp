/*
 * Asks for one saturation fluence and, through its two closing buttons, whether gain saturation is
 * used. The exchange moves the value between the edit and m_dFluence, which the opener fills
 * beforehand.
 */
#include "CDialogSaturationFluence.h"

#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

CDialogSaturationFluence::CDialogSaturationFluence(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "temporal gain saturation") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = MakeRowGrid();
    AddRow(grid, this, "saturation fluence", MakeEdit(this, kIdFluence), "J/cm²");
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(MakeClosingButtons(this, "use gain saturation", "exclude gain satuation"), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

// Cancel is an answer here, so StoreBack runs before the base handles it.
void CDialogSaturationFluence::OnCancel() {
    StoreBack();
    CMyDialog::OnCancel();
}

void CDialogSaturationFluence::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdFluence, m_dFluence);
}

}  // namespace lumivo
