/*
 * Edits the seven Sellmeier coefficients, typed or filled in from a glass preset. The caller
 * brings them in with TakeSettings before the dialog runs and fetches them with StoreSettings; in
 * between they live in members that DoDataExchange ties to the edits.
 */
#include "CDialogSellmeier.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CStaticPNG.h"
#include "DataExchange.h"
#include "DispersionDialogSupport.h"
#include "ResourceImages.h"
#include "SellmeierFields.h"
#include "ToolDialogSettings.h"

namespace lumivo {

CDialogSellmeier::CDialogSellmeier(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Dielectric dispersive medium") {
    auto* picture = new CStaticPNG(this, kIdPicture);
    picture->SetPicture(LoadResourceBitmap("sellmeier.png", 560));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(picture, 0, wxALL, 8);
    top->Add(CreateSellmeierFields(this, {kIdMaterial, kIdA, kIdB1, kIdB2, kIdB3, kIdC1, kIdC2, kIdC3}), 0,
             wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnMaterial(); }, kIdMaterial);
}

void CDialogSellmeier::TakeSettings(const CSellmeierSettings& s) {
    m_dA = s.A;
    m_dB1 = s.B1, m_dB2 = s.B2, m_dB3 = s.B3;
    m_dC1 = s.C1, m_dC2 = s.C2, m_dC3 = s.C3;
}

void CDialogSellmeier::StoreSettings(CSellmeierSettings& s) const {
    s.A = m_dA;
    s.B1 = m_dB1, s.B2 = m_dB2, s.B3 = m_dB3;
    s.C1 = m_dC1, s.C2 = m_dC2, s.C3 = m_dC3;
}

// The material choice is not exchanged: it acts only through OnMaterial, and the coefficients are
// what is kept.
void CDialogSellmeier::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdA, m_dA);
    DDX_Text(pDX, kIdB1, m_dB1);
    DDX_Text(pDX, kIdB2, m_dB2);
    DDX_Text(pDX, kIdB3, m_dB3);
    DDX_Text(pDX, kIdC1, m_dC1);
    DDX_Text(pDX, kIdC2, m_dC2);
    DDX_Text(pDX, kIdC3, m_dC3);
}

// Typed values are read first, so that a coefficient the preset call leaves alone keeps its text.
// The pointers follow the order A, B1 to B3, C1 to C3, as the ids do in the constructor.
void CDialogSellmeier::OnMaterial() {
    UpdateData(true);
    TakeSelectedGlass(this, kIdMaterial, false, {&m_dA, &m_dB1, &m_dB2, &m_dB3, &m_dC1, &m_dC2, &m_dC3});
    UpdateData(false);
}

}  // namespace lumivo
