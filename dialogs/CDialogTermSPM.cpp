/*
 * Builds the dialog for the self-phase modulation term and connects its fields with the parameter
 * set. The three parameter expressions are tied to rows of the set, while the two saturation
 * values pass through members that the opener fills beforehand. The controls are filled when the
 * window is initialised, and OnCancel stores before the dialog closes.
 */
#include "CDialogTermSPM.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>

#include "CParserEdit.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "ParameterRows.h"

namespace lumivo {

CDialogTermSPM::CDialogTermSPM(wxWindow* parent) : CMyDialog(kTemplateId, parent, "term self phase modulation") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakePicture(this, kIdPicture, "term-spm.png", 520), 0, wxALL, 8);

    auto* grid = MakeRowGrid();
    AddRow(grid, this, "n2", m_editN2 = new CParserEdit(this, kIdN2), "m²/W");
    AddRow(grid, this, "TPA", m_editTPA = new CParserEdit(this, kIdTPA), "m/W");
    AddRow(grid, this, "", new wxStaticText(this, wxID_ANY, "TPA is experimental so far ..."));
    AddRow(grid, this, "f R", m_editFR = new CParserEdit(this, kIdRamanFraction));
    // Box and saturation field are disabled, so they only display what the opener copied into the
    // members.
    auto* saturate = new wxCheckBox(this, kIdSaturate, "saturate SPM");
    saturate->Disable();
    AddRow(grid, this, "", saturate);
    auto* saturation = MakeEdit(this, kIdSaturation);
    saturation->Disable();
    AddRow(grid, this, "saturation power density", saturation, "GW/cm²");
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    top->Add(MakeClosingButtons(this, "use SPM and TPA", "exclude SPM"), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CDialogTermSPM::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // Without a document the field gets a null parser, and AttachedParser is not called.
    m_editFR->SetParser(m_pDoc != nullptr ? AttachedParser(m_pParameter) : nullptr, true);
    UpdateData(false);
    return true;
}

void CDialogTermSPM::OnCancel() {
    // Comes before the base's cancel handling, so the expressions are kept although the term is
    // excluded.
    StoreBack();
    CMyDialog::OnCancel();
}

void CDialogTermSPM::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_ParameterText(pDX, kIdN2, kRowN2, m_editN2);
    DDX_ParameterText(pDX, kIdTPA, kRowTwoPhotonAbsorption, m_editTPA);
    DDX_ParameterText(pDX, kIdRamanFraction, kRowRamanFraction, m_editFR);
    DDX_Text(pDX, kIdSaturation, m_strSaturation);
    DDX_Check(pDX, kIdSaturate, m_nSaturate);
}

}  // namespace lumivo
