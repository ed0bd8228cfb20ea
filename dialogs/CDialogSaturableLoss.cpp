/*
 * Edits a saturable absorber and lets the user pick one of three models with check boxes that act
 * like radio buttons. Data takes two paths: the mirror's rows go directly between the edits and
 * the parameter set in DoDataExchange, while the model flags and the values of the other two
 * models rest in members. LoadSettings has to fill those members before the dialog runs, and
 * StoreSettings copies them back. Leaving a bound field stores and redisplays everything, which
 * keeps dependent values current.
 */
#include "CDialogSaturableLoss.h"

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CNLSEParameter.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "ParameterRows.h"
#include "ReflectivityLimits.h"

namespace lumivo {

CDialogSaturableLoss::CDialogSaturableLoss(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Saturable Loss") {
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* mirror = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    mirror->Add(new wxCheckBox(this, kIdTimeConstants, "saturable absorber mirror with time constants"), 0, wxALL, 4);
    auto* grid = MakeRowGrid();
    AddRow(grid, this, "unsaturated reflectivity", MakeEdit(this, kIdUnsaturated), "%");
    AddRow(grid, this, "saturable reflectivity", MakeEdit(this, kIdSaturable), "%");
    AddRow(grid, this, "saturation fluence", MakeEdit(this, kIdFluence), "µJ/cm²");
    AddRow(grid, this, "focal spot diameter", MakeEdit(this, kIdSpot), "µm");
    AddRow(grid, this, "temporal response A", MakeEdit(this, kIdTauA), "ps");
    AddRow(grid, this, "temporal response B", MakeEdit(this, kIdTauB), "ps", kIdTauBLabel, kIdTauBUnit);
    AddRow(grid, this, "strength of response A", MakeEdit(this, kIdStrengthA), "%", kIdStrengthLabel, kIdStrengthUnit);
    AddRow(grid, this, "", new wxStaticText(this, kIdStrengthBLabel, "strength of response B = 1 - A"));
    AddRow(grid, this, "saturation energy", MakeEdit(this, kIdSaturationEnergy, true), "nJ");
    mirror->Add(grid, 0, wxEXPAND | wxALL, 4);
    top->Add(mirror, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    auto* fast = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    auto* fastLeft = new wxBoxSizer(wxVERTICAL);
    fastLeft->Add(new wxCheckBox(this, kIdFast, "Fast saturable loss"), 0, wxALL, 4);
    auto* fastGrid = MakeRowGrid();
    AddRow(fastGrid, this, "R0", MakeEdit(this, kIdFastR0), "%");
    AddRow(fastGrid, this, "dR", MakeEdit(this, kIdFastDR), "%");
    AddRow(fastGrid, this, "PA", MakeEdit(this, kIdFastPA), "W");
    fastLeft->Add(fastGrid, 0, wxEXPAND | wxALL, 4);
    fast->Add(fastLeft, 1, wxEXPAND);
    fast->Add(MakePicture(this, wxID_ANY, "sam-fast.png", 240), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    top->Add(fast, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    auto* sine = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    sine->Add(new wxCheckBox(this, kIdSinSquared, wxString::FromUTF8("use R=R0+dR*sin²((Pi/2)*(P/PA)+phi_0)")), 0, wxALL, 4);
    auto* sineGrid = MakeRowGrid();
    AddRow(sineGrid, this, "R0", MakeEdit(this, kIdSinR0), "%");
    AddRow(sineGrid, this, "dR", MakeEdit(this, kIdSinDR), "%");
    AddRow(sineGrid, this, "PA", MakeEdit(this, kIdSinPA), "W");
    AddRow(sineGrid, this, "phi_0", MakeEdit(this, kIdSinPhi0), "rad");
    sine->Add(sineGrid, 0, wxEXPAND | wxALL, 4);
    top->Add(sine, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    top->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // Each box hands over its own flag by reference, and ChooseModel sets that flag whatever state
    // the click left the box in.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ChooseModel(m_nFast); }, kIdFast);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ChooseModel(m_nTimeConstants); }, kIdTimeConstants);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ChooseModel(m_nSinSquared); }, kIdSinSquared);

    // Builds a leave handler for one field of an R0/dR pair. The typed text is read first, then
    // the field just left is limited against its partner, then the result is shown. The partner is
    // passed as const, so only the edited value can change. The handler keeps references to
    // members, which live as long as the dialog.
    const auto limit = [this](double& edited, const double& other) {
        return [this, &edited, &other] {
            UpdateData(true);
            LimitReflectivity(edited, other);
            UpdateData(false);
        };
    };
    // Both fields of a pair are bound, with the roles swapped, so the value entered last is the
    // one that gives way.
    BindLeave(FindWindow(kIdFastDR), limit(m_dFastDR, m_dFastR0));
    BindLeave(FindWindow(kIdFastR0), limit(m_dFastR0, m_dFastDR));
    BindLeave(FindWindow(kIdSinR0), limit(m_dSinR0, m_dSinDR));
    BindLeave(FindWindow(kIdSinDR), limit(m_dSinDR, m_dSinR0));
    // The store puts the new mirror values into the parameter set, and the redisplay then fetches
    // the saturation energy that follows from them.
    for (int id : {kIdUnsaturated, kIdSaturable, kIdStrengthA, kIdFluence, kIdSpot, kIdSaturationEnergy})
        BindLeave(FindWindow(id), [this] {
            UpdateData(true);
            UpdateData(false);
        });
}

// Copies the flags as they stand; it is ChooseModel that makes them exclusive, on a click. The
// mirror's rows are absent here because the exchange handles them.
void CDialogSaturableLoss::LoadSettings(const CNLSEParameter& p) {
    m_nTimeConstants = p.NLSE_BSAMWTB ? 1 : 0;
    m_nFast = p.NLSE_BSAMWOTB ? 1 : 0;
    m_dFastPA = p.NLSE_FSAM_PSAT;
    m_dFastDR = p.NLSE_FSAM_DELTA_R;
    m_dFastR0 = p.NLSE_FSAM_R0;
    m_nSinSquared = p.NLSE_SAM_SIN_SQUARED ? 1 : 0;
    m_dSinR0 = p.NLSE_SAM_SIN_R0;
    m_dSinPA = p.NLSE_SAM_PSAT;
    m_dSinDR = p.NLSE_SAM_SIN_DR;
    m_dSinPhi0 = p.NLSE_SAM_SIN_PHI_0;
}

// The counterpart of LoadSettings: a setting added to one must be added to the other, or it is
// lost on the way in or out.
void CDialogSaturableLoss::StoreSettings(CNLSEParameter& p) const {
    p.NLSE_BSAMWTB = m_nTimeConstants != 0;
    p.NLSE_BSAMWOTB = m_nFast != 0;
    p.NLSE_FSAM_PSAT = m_dFastPA;
    p.NLSE_FSAM_DELTA_R = m_dFastDR;
    p.NLSE_FSAM_R0 = m_dFastR0;
    p.NLSE_SAM_SIN_SQUARED = m_nSinSquared == 1;
    p.NLSE_SAM_SIN_R0 = m_dSinR0;
    p.NLSE_SAM_PSAT = m_dSinPA;
    p.NLSE_SAM_SIN_DR = m_dSinDR;
    p.NLSE_SAM_SIN_PHI_0 = m_dSinPhi0;
}

// The ids hidden here must belong to windows made in the constructor, as FindWindow gives null for
// an unknown id. Sizers leave out hidden windows, so the size hints are set after the hiding; the
// constructor fitted the dialog with these rows still showing.
bool CDialogSaturableLoss::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // The second response of the mirror is not modelled.
    for (int id : {kIdTauB, kIdStrengthA, kIdTauBLabel, kIdTauBUnit, kIdStrengthLabel, kIdStrengthUnit,
                   kIdStrengthBLabel})
        FindWindow(id)->Hide();
    // Without those rows the dialog's minimum shrinks too, so that it fits a 1280 x 800 screen.
    GetSizer()->SetSizeHints(this);
    return true;
}

void CDialogSaturableLoss::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_ParameterText(pDX, kIdUnsaturated, kRowSamUnsaturatedReflectivity);
    DDX_ParameterText(pDX, kIdSaturable, kRowSamSaturableReflectivity);
    DDX_ParameterText(pDX, kIdFluence, kRowSamSaturationFluence);
    DDX_ParameterText(pDX, kIdSpot, kRowSamFocalSpot);
    DDX_ParameterText(pDX, kIdTauA, kRowSamTau);
    // The energy is derived, so it is shown but not read back. Without a parameter set there is
    // nothing to derive it from and the field is left alone.
    if (!pDX->m_bSaveAndValidate && m_pParameter != nullptr) {
        double energy = m_pParameter->GetSamSaturationEnergy();
        DDX_Text(pDX, kIdSaturationEnergy, energy);
    }
    DDX_Check(pDX, kIdTimeConstants, m_nTimeConstants);
    DDX_Check(pDX, kIdFast, m_nFast);
    DDX_Text(pDX, kIdFastR0, m_dFastR0);
    DDX_Text(pDX, kIdFastDR, m_dFastDR);
    DDX_Text(pDX, kIdFastPA, m_dFastPA);
    DDX_Check(pDX, kIdSinSquared, m_nSinSquared);
    DDX_Text(pDX, kIdSinR0, m_dSinR0);
    DDX_Text(pDX, kIdSinDR, m_dSinDR);
    DDX_Text(pDX, kIdSinPA, m_dSinPA);
    DDX_Text(pDX, kIdSinPhi0, m_dSinPhi0);
}

// Reads the edits first, since the closing redisplay would otherwise overwrite typed text with old
// member values.
void CDialogSaturableLoss::ChooseModel(int& model) {
    UpdateData(true);
    // The parameter refers to one of these three flags, so it must be set after the clearing. With
    // the fast model on, a click on its own box reads 0 for all three and ends with m_nFast at 1
    // again: a model is left only by choosing another.
    m_nTimeConstants = m_nFast = m_nSinSquared = 0;
    model = 1;
    UpdateData(false);
}

}  // namespace lumivo
