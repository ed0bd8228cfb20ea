/*
 * Edits the hole geometry and the Sellmeier glass of a photonic crystal fibre and copies tables
 * computed from them to the clipboard. The members are the working copy: handlers first read the
 * controls into them, then compute or copy, and write back to the screen where a value changed.
 * Pitch and hole diameter stay texts throughout, while the glass coefficients are numbers.
 */
#include "CDialogPCF.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CDialogReplaceCommabyDot.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "DispersionDialogSupport.h"
#include "ResourceImages.h"
#include "SellmeierFields.h"

namespace lumivo {

CDialogPCF::CDialogPCF(wxWindow* parent) : CMyDialog(kTemplateId, parent, "PCF Parameter") {
    auto* geometry = new wxFlexGridSizer(3, wxSize(8, 4));
    geometry->AddGrowableCol(1);
    AddFieldRow(this, geometry, "pitch L", new wxTextCtrl(this, kIdPitch), "\u00b5m");
    AddFieldRow(this, geometry, "hole diameter d", new wxTextCtrl(this, kIdHole), "\u00b5m");
    AddFieldRow(this, geometry, "d/L", new wxTextCtrl(this, kIdHoleRatio, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY), "");

    auto* copies = new wxStaticBoxSizer(wxVERTICAL, this, "Copy values to cliboard");
    copies->Add(new wxButton(this, kIdCopyDispersion, "dispersion D[ps/nm/km] "), 0, wxEXPAND | wxALL, 2);
    copies->Add(new wxButton(this, kIdCopyVW, "V and W parameter"), 0, wxEXPAND | wxALL, 2);
    copies->Add(new wxButton(this, kIdCopyIndex, "n_eff"), 0, wxEXPAND | wxALL, 2);
    copies->Add(new wxStaticText(this, wxID_ANY, "lambda = pitch/10 .. pitch * 2.0"), 0, wxALL, 2);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(geometry, 0, wxEXPAND);
    left->Add(copies, 0, wxEXPAND | wxTOP, 8);

    auto* crossSection = new CStaticPNG(this, kIdCrossSection);
    crossSection->SetPicture(LoadResourceBitmap("pcf-cross-section.png", 180));
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    upper->Add(left, 1, wxEXPAND | wxRIGHT, 8);
    upper->Add(crossSection, 0);

    auto* formula = new CStaticPNG(this, kIdFormula);
    formula->SetPicture(LoadResourceBitmap("sellmeier.png", 560));

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(upper, 0, wxEXPAND | wxALL, 8);
    top->Add(formula, 0, wxLEFT | wxRIGHT, 8);
    // The ids are listed as material, A, B1 to B3, C1 to C3. OnMaterial and OnCopy pass the
    // coefficients in that same order, so a change to one list has to be made in the others.
    top->Add(CreateSellmeierFields(this, {kIdMaterial, kIdA, kIdB1, kIdB2, kIdB3, kIdC1, kIdC2, kIdC3}, true), 0,
             wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // The ratio follows when either field loses the focus, not at each keystroke, so a half-typed
    // number is not evaluated.
    BindKillFocus(FindWindow(kIdPitch), [this] { UpdateHoleRatio(); });
    BindKillFocus(FindWindow(kIdHole), [this] { UpdateHoleRatio(); });
    Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnMaterial(); }, kIdMaterial);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(PcfTable::Dispersion); }, kIdCopyDispersion);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(PcfTable::VW); }, kIdCopyVW);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(PcfTable::EffectiveIndex); }, kIdCopyIndex);
}

void CDialogPCF::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdPitch, m_strPitch);
    DDX_Text(pDX, kIdHole, m_strHole);
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, kIdHoleRatio, m_dHoleRatio);  // computed, shown only
    DDX_Text(pDX, kIdA, m_dA);
    DDX_Text(pDX, kIdB1, m_dB1);
    DDX_Text(pDX, kIdB2, m_dB2);
    DDX_Text(pDX, kIdB3, m_dB3);
    DDX_Text(pDX, kIdC1, m_dC1);
    DDX_Text(pDX, kIdC2, m_dC2);
    DDX_Text(pDX, kIdC3, m_dC3);
}

// Reads the texts first, since the write-back at the end refills the whole dialog. The hole comes
// before the pitch in the call: with the defaults, 2 over 5 gives the 0.4 that m_dHoleRatio starts
// with.
void CDialogPCF::UpdateHoleRatio() {
    UpdateData(true);
    m_dHoleRatio = PcfHoleRatio(m_strHole, m_strPitch);
    UpdateData(false);
}

void CDialogPCF::OnMaterial() {
    // Takes in the geometry typed so far, because showing the new coefficients rewrites the other
    // fields as well.
    UpdateData(true);
    TakeSelectedGlass(this, kIdMaterial, true, {&m_dA, &m_dB1, &m_dB2, &m_dB3, &m_dC1, &m_dC2, &m_dC3});
    UpdateData(false);
}

void CDialogPCF::OnCopy(PcfTable table) {
    UpdateData(true);
    bool decimalDot = true;
    // Declining the separator question ends the command before anything is copied. The values read
    // above stay in the members.
    if (!AskDecimalSeparator(this, decimalDot)) return;
    CopyPcfTable(table, m_strHole, m_strPitch, {m_dA, m_dB1, m_dB2, m_dB3, m_dC1, m_dC2, m_dC3}, decimalDot);
}

}  // namespace lumivo
