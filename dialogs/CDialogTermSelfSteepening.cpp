/*
 * Shows one editable expression, the additional shock time, whose text moves between its field and
 * m_strShockTime through the data exchange. The opener copies the member in before the dialog runs
 * and reads it afterwards.
 */
#include "CDialogTermSelfSteepening.h"

#include "CStaticPNG.h"
#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

CDialogTermSelfSteepening::CDialogTermSelfSteepening(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "term self steepening") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakePicture(this, kIdPicture, "term-self-steepening.png", 520), 0, wxALL, 8);
    auto* grid = MakeRowGrid();
    AddRow(grid, this, "additional shock time tau_A", MakeEdit(this, kIdShockTime), "fs");
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(MakeClosingButtons(this, "use self steepening term", "exclude self steepening"), 0,
             wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CDialogTermSelfSteepening::OnCancel() {
    // Stores before the base handles the cancel, so excluding the term does not lose the typed
    // text.
    StoreBack();
    CMyDialog::OnCancel();
}

void CDialogTermSelfSteepening::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdShockTime, m_strShockTime);
}

}  // namespace lumivo
