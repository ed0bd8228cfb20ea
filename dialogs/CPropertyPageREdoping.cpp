/*
 * Edits the doping of an active fibre in the parameter set that the page points to. The
 * concentration can be given as mass share, molecular share or ion density; one of them is the
 * master and the others are derived from it. Clicks on the master boxes, the ion buttons and
 * leaving certain fields go through SaveChangeRefresh, which ties the change to an exchange with
 * the controls. On saving, the entered values are checked together before the first of them is
 * stored.
 */
#include "CPropertyPageREdoping.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CDialogRareEarthIonCrossSection.h"
#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "ParameterExchange.h"
#include "ParameterRows.h"
#include "RateEquationPageRules.h"
#include "RateEquationPageParts.h"

namespace lumivo {

CPropertyPageREdoping::CPropertyPageREdoping() : CMyPropertyPage(kTemplateId, "RE-doping") {}

void CPropertyPageREdoping::CreateControls() {
    auto* quantities = new wxFlexGridSizer(4, wxSize(8, 4));
    quantities->AddGrowableCol(2);
    // One row per way to state the concentration: master box, label, value, unit. The value sits
    // in column 2, the one that grows.
    for (auto [master, id, label, unit] :
         {std::tuple{kIdMassMaster, kIdMass, "ion mass concentration", "ppm"},
          {kIdMolecularMaster, kIdMolecular, "molecular concentration", "mol%"},
          {kIdIonDensityMaster, kIdIonDensity, "ion density", "1/m³"}}) {
        quantities->Add(new wxCheckBox(this, master, ""), 0, wxALIGN_CENTER_VERTICAL);
        quantities->Add(CreateLabel(this, label), 0, wxALIGN_CENTER_VERTICAL);
        quantities->Add(new CParserEdit(this, id), 1, wxEXPAND);
        quantities->Add(CreateLabel(this, unit), 0, wxALIGN_CENTER_VERTICAL);
    }

    auto* hostFields = new wxFlexGridSizer(3, wxSize(8, 4));
    hostFields->AddGrowableCol(1);
    AddFieldRow(hostFields, this, "host material density", new wxTextCtrl(this, kIdHostDensity), "kg/m³");
    AddFieldRow(hostFields, this, "atomic mass ions", new wxTextCtrl(this, kIdIonMass), "u");
    AddFieldRow(hostFields, this, "molecule mass", new wxTextCtrl(this, kIdMoleculeMass), "kg/mol");
    auto* ions = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, label] : {std::pair{kIdYb2O3, "Yb2O3"}, {kIdEr2O3, "Er2O3"}, {kIdTm2O3, "Tm2O3"}})
        ions->Add(new wxButton(this, id, label), 0, wxRIGHT, 4);

    auto* fibre = new wxFlexGridSizer(3, wxSize(8, 4));
    fibre->AddGrowableCol(1);
    AddFieldRow(fibre, this, "quantum efficiency of pump to upper level",
                new CParserEdit(this, kIdQuantumEfficiency));
    AddFieldRow(fibre, this, "fluorescence lifetime", new wxTextCtrl(this, kIdLifetime), "ms");
    AddFieldRow(fibre, this, "doped core diameter", new CParserEdit(this, kIdDopedCore), "µm");
    auto* temperature = new wxTextCtrl(this, kIdTemperature);
    temperature->Disable();
    AddFieldRow(fibre, this, "Temperature", temperature, "K");

    auto* fibres = new wxBoxSizer(wxHORIZONTAL);
    auto* list = new wxChoice(this, kIdFibers);
    list->Disable();
    fibres->Add(list, 1, wxRIGHT, 8);
    fibres->Add(new wxButton(this, kIdCrossSections, "cross sections"));

    // Inhomogeneous broadening was never offered; its controls stay hidden.
    auto* monteCarlo = new wxBoxSizer(wxHORIZONTAL);
    monteCarlo->Add(new wxCheckBox(this, kIdMonteCarlo, "use Monte-Carlo inhom. broadening"), 0, wxRIGHT, 8);
    monteCarlo->Add(new wxTextCtrl(this, kIdLinewidth), 0, wxRIGHT, 8);
    monteCarlo->Add(new wxTextCtrl(this, kIdRealizations));

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(quantities, 0, wxEXPAND | wxBOTTOM, 12);
    left->Add(hostFields, 0, wxEXPAND | wxBOTTOM, 4);
    left->Add(ions, 0, wxBOTTOM, 12);
    left->Add(fibre, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(fibres, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(monteCarlo);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND | wxALL, 8);
    top->Add(m_picture = CreateSchematic(this, kIdPicture, "rate-equation-doping.png"), 0, wxALL, 8);
    SetSizer(top);

    // The box's own id doubles as the argument, so SelectMaster knows which quantity was clicked.
    for (int master : {kIdMassMaster, kIdMolecularMaster, kIdIonDensityMaster})
        Bind(
            wxEVT_CHECKBOX, [this, master](wxCommandEvent&) { SelectMaster(master); }, master);
    // Atomic masses in u of the three dopant ions. A button sets only dopant_mass, for example
    // 173.04 for Yb2O3; the molecule mass keeps its entered value.
    for (auto [id, mass] : {std::pair{kIdYb2O3, 173.04}, {kIdEr2O3, 167.26}, {kIdTm2O3, 168.93}}) {
        Bind(
            wxEVT_BUTTON,
            [this, mass](wxCommandEvent&) {
                SaveChangeRefresh(*this, [this, mass] {
                    if (m_pParameter != nullptr) m_pParameter->cross_section.dopant_mass = mass;
                });
            },
            id);
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OpenCrossSections(); }, kIdCrossSections);
    // Leaving one of these fields saves and refreshes without a further change, so the dependent
    // values on the page follow the entry. Fields not listed here are taken with the next saving
    // exchange.
    for (int id : {kIdMass, kIdHostDensity, kIdIonMass, kIdDopedCore, kIdIonDensity, kIdMolecular})
        OnLeavingField(FindWindow(id), [this] { SaveChangeRefresh(*this); });
}

bool CPropertyPageREdoping::OnInitDialog() {
    CMyPropertyPage::OnInitDialog();
    // The help is given the parameter pointer as it is now, so m_pParameter has to be set before
    // the page is initialised.
    AttachFormulaHelp({dynamic_cast<CParserEdit*>(FindWindow(kIdMass)),
                       dynamic_cast<CParserEdit*>(FindWindow(kIdMolecular)),
                       dynamic_cast<CParserEdit*>(FindWindow(kIdIonDensity)),
                       dynamic_cast<CParserEdit*>(FindWindow(kIdQuantumEfficiency)),
                       dynamic_cast<CParserEdit*>(FindWindow(kIdDopedCore))},
                      m_pParameter);
    auto* list = dynamic_cast<wxChoice*>(FindWindow(kIdFibers));
    // Clearing first keeps the placeholder from appearing twice if the page is initialised again.
    list->Clear();
    list->Append("available fibers ...");
    list->SetSelection(0);
    return true;
}

// Makes one quantity the master, like a radio button. The tick itself is not read: clicking the
// box that is already ticked selects it again, so the user cannot end up without a master.
void CPropertyPageREdoping::SelectMaster(int masterId) {
    SaveChangeRefresh(*this, [this, masterId] {
        CNLSEParameter* p = m_pParameter;
        if (p == nullptr) return;
        // Exactly one comparison holds for the three ids bound here. A click on the ion density
        // box gives false, true, false in this order.
        p->NLSE_RE_USE_CONCENTRATION_MASS_PPM = masterId == kIdMassMaster;
        p->NLSE_RE_USE_CONCENTRATION_ION_DENSITY = masterId == kIdIonDensityMaster;
        p->NLSE_RE_USE_CONCENTRATION_ION_PERCENT = masterId == kIdMolecularMaster;
        // Reading the new master lets the set derive the other two from it.
        p->GetValue(masterId == kIdMassMaster         ? kRowDopingPpm
                    : masterId == kIdIonDensityMaster ? kRowDopingIonDensity
                                                      : kRowDopingMolPercent);
    });
}

void CPropertyPageREdoping::OpenCrossSections() {
    // The page is saved first, because the dialog works on the same parameter set and would
    // otherwise start from older values. If a value is refused, the dialog does not open.
    if (!UpdateData(true)) return;
    CDialogRareEarthIonCrossSection dialog(nullptr);
    // Both share the set through this pointer, not a copy. After OK the page therefore only has to
    // show the values again.
    dialog.m_pParameter = m_pParameter;
    if (RunCrossSectionDialog(dialog) == wxID_OK) UpdateData(false);
}

int CPropertyPageREdoping::RunCrossSectionDialog(CDialogRareEarthIonCrossSection& dialog) {
    return dialog.ShowModal();
}

// Checks the doping as it stands in the controls, before the exchange stores it. It needs a
// parameter set, which DoDataExchange ensures by returning earlier when there is none.
void CPropertyPageREdoping::RefuseImpossibleValues(CDataExchange* pDX) {
    const CNLSEParameter& p = *m_pParameter;
    // A field that holds no number keeps its stored value here; its own exchange reports it.
    const auto number = [pDX](int id, double stored) { return PeekNumber(pDX, id).value_or(stored); };
    CDopingValues values;
    values.hostDensity = number(kIdHostDensity, p.cross_section.host_density);
    values.ionMass = number(kIdIonMass, p.cross_section.dopant_mass);
    values.moleculeMass = number(kIdMoleculeMass, p.cross_section.molecular_mass);
    values.lifetime = number(kIdLifetime, p.cross_section.fluorescence_lifetime);
    // Mass is the fallback when neither of the other flags is set. If both were set, ion density
    // would win, as it is tested first.
    int masterId = kIdMass;
    if (p.NLSE_RE_USE_CONCENTRATION_ION_DENSITY) {
        values.master = DopingMaster::ionDensity;
        masterId = kIdIonDensity;
    } else if (p.NLSE_RE_USE_CONCENTRATION_ION_PERCENT) {
        values.master = DopingMaster::molPercent;
        masterId = kIdMolecular;
    }
    // Only the master's field is examined, as the other two concentrations are derived. It is read
    // as an expression with the parameter set, unlike the plain numbers above.
    values.masterValue = PeekExpressionValue(pDX, masterId, p);
    const std::optional<CDopingRefusal> refusal = RefuseDoping(values);
    if (!refusal) return;
    // Finds the edit to report the refusal on. A refusal of the master keeps the id chosen above:
    // with ion density as master that is kIdIonDensity.
    int id = masterId;
    switch (refusal->field) {
        case DopingField::hostDensity:
            id = kIdHostDensity;
            break;
        case DopingField::ionMass:
            id = kIdIonMass;
            break;
        case DopingField::moleculeMass:
            id = kIdMoleculeMass;
            break;
        case DopingField::lifetime:
            id = kIdLifetime;
            break;
        case DopingField::master:
            break;
    }
    DDV_Refuse(pDX, id, refusal->message);
}

void CPropertyPageREdoping::DoDataExchange(CDataExchange* pDX) {
    CMyPropertyPage::DoDataExchange(pDX);
    CNLSEParameter* p = m_pParameter;
    // The master boxes only show the flags; the flags change through the clicks alone.
    if (p != nullptr && !pDX->m_bSaveAndValidate) {
        dynamic_cast<wxCheckBox*>(FindWindow(kIdMassMaster))->SetValue(p->NLSE_RE_USE_CONCENTRATION_MASS_PPM);
        dynamic_cast<wxCheckBox*>(FindWindow(kIdIonDensityMaster))
            ->SetValue(p->NLSE_RE_USE_CONCENTRATION_ION_DENSITY);
        dynamic_cast<wxCheckBox*>(FindWindow(kIdMolecularMaster))
            ->SetValue(p->NLSE_RE_USE_CONCENTRATION_ION_PERCENT);
    }
    // These are hidden again in both directions of the exchange, and also without a parameter set,
    // hence before the null check.
    for (int id : {kIdLinewidth, kIdRealizations, kIdMonteCarlo}) FindWindow(id)->Hide();
    if (p == nullptr) return;
    // This has to come before the exchanges below: they overwrite the stored values, which the
    // check uses where a field holds no number.
    if (pDX->m_bSaveAndValidate) RefuseImpossibleValues(pDX);
    DDX_ParameterText(pDX, kIdDopedCore, kRowDopedCoreDiameter);
    DDX_Text(pDX, kIdLifetime, p->cross_section.fluorescence_lifetime);
    DDX_Text(pDX, kIdHostDensity, p->cross_section.host_density);
    DDX_Text(pDX, kIdIonMass, p->cross_section.dopant_mass);
    // Only the master's field accepts input; the derived ones are shown but locked. The flags are
    // read on saving too, so the fields follow them after either direction.
    FindWindow(kIdMass)->Enable(p->NLSE_RE_USE_CONCENTRATION_MASS_PPM);
    FindWindow(kIdIonDensity)->Enable(p->NLSE_RE_USE_CONCENTRATION_ION_DENSITY);
    FindWindow(kIdMolecular)->Enable(p->NLSE_RE_USE_CONCENTRATION_ION_PERCENT);
    DDX_ParameterText(pDX, kIdMass, kRowDopingPpm);
    DDX_ParameterText(pDX, kIdIonDensity, kRowDopingIonDensity);
    DDX_ParameterText(pDX, kIdMolecular, kRowDopingMolPercent);
    DDX_ParameterText(pDX, kIdQuantumEfficiency, kRowPumpQuantumEfficiency);
    DDX_Text(pDX, kIdMoleculeMass, p->cross_section.molecular_mass);
}

}  // namespace lumivo
