/*
 * Lets the user choose the step and iteration counts, the convergence figures and the equations to
 * be solved in each direction. The flags in the parameter set are the shared state: a click on one
 * of the four equation boxes goes through SaveChangeRefresh, and DoDataExchange then shows or
 * hides each NLSE box according to the power-equation flag of its direction. When saving, the
 * range checks run ahead of the exchanges, because those write into the parameter set one after
 * another.
 */
#include "CPropertyPageREnumerics.h"

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CNLSEParameter.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "ParameterRows.h"
#include "RateEquationPageRules.h"
#include "RateEquationPageParts.h"

namespace lumivo {

CPropertyPageREnumerics::CPropertyPageREnumerics() : CMyPropertyPage(kTemplateId, "numerics") {}

void CPropertyPageREnumerics::CreateControls() {
    auto* fields = new wxFlexGridSizer(3, wxSize(8, 4));
    fields->AddGrowableCol(1);
    // Read-only, because the length is not edited here; the text comes from m_strFiberLength.
    AddFieldRow(fields, this, "fiber length",
                new wxTextCtrl(this, kIdFiberLength, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY),
                "m");
    AddFieldRow(fields, this, "longitudinal steps anlong fiber", new wxTextCtrl(this, kIdLongitudinalSteps));
    AddFieldRow(fields, this, "max. iterations", new wxTextCtrl(this, kIdMaxIterations));

    auto* convergence = new wxStaticBoxSizer(wxVERTICAL, this, "convergence");
    auto* convergenceFields = new wxFlexGridSizer(2, wxSize(8, 4));
    convergenceFields->AddGrowableCol(1);
    wxWindow* box = convergence->GetStaticBox();
    AddFieldRow(convergenceFields, box, "convergency", new wxTextCtrl(box, kIdConvergency));
    AddFieldRow(convergenceFields, box, "deceleration*", new wxTextCtrl(box, kIdDeceleration));
    convergence->Add(convergenceFields, 0, wxEXPAND | wxALL, 4);
    convergence->Add(
        CreateLabel(box, "*choose 0.999 or 1.0 for faster convergence, if no instability is observed"), 0,
        wxALL, 4);

    auto* options = new wxBoxSizer(wxVERTICAL);
    // The first entry spells out std::pair so that the element type of the list can be deduced;
    // the bare braces after it are converted to that type. The order here is the order on screen.
    for (auto [id, label] : {std::pair{kIdPowerEquationForward, "use Power Equation forward"},
                             {kIdNlseForward, "use NLSE forward\n(instead of powers only)"},
                             {kIdPowerEquationBackward, "use Power Equation backward"},
                             {kIdNlseBackward, "use NLSE backward\n(instead of powers only)"},
                             {kIdSpontaneousEmission, "include laser spontaneous emission"},
                             {kIdThermalNoise, "include thermal  and spontaneous noise"},
                             {kIdRamanPowerGain, "use Raman Gain in Power Equations"}}) {
        // An NLSE box is set in beneath the power equation it depends on. A sizer item has one
        // border width for all its flagged sides, so these boxes get 20 pixels on the left and
        // also 20 below, the others 4 below.
        const bool indented = id == kIdNlseForward || id == kIdNlseBackward;
        options->Add(new wxCheckBox(this, id, label), 0, wxBOTTOM | (indented ? wxLEFT : 0),
                     indented ? 20 : 4);
    }

    auto* file = new wxStaticBoxSizer(wxVERTICAL, this, "if field is written to file ");
    file->Add(
        new wxCheckBox(file->GetStaticBox(), kIdSaveBackwardField, "save backward propagating field as well"),
        0, wxALL, 4);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(fields, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(convergence, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(options, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(file, 0, wxEXPAND);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND | wxALL, 8);
    top->Add(m_picture = CreateSchematic(this, kIdPicture, "rate-equation-numerics.png"), 0, wxALL, 8);
    SetSizer(top);

    // Ticking an NLSE option brings the power equation of its direction with it; the power-equation
    // boxes only show or hide their NLSE box, which the refresh does.
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { SaveChangeRefresh(*this); }, kIdPowerEquationForward);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { SaveChangeRefresh(*this); }, kIdPowerEquationBackward);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            // The flag is read from the parameter set, not from the box, so this step counts on
            // the click having been saved first. Ticking sets both flags; unticking finds
            // NLSE_RE_NLSE_FW false and leaves the power equation as it was.
            SaveChangeRefresh(*this, [this] {
                if (m_pParameter != nullptr && m_pParameter->NLSE_RE_NLSE_FW) m_pParameter->NLSE_PE_FW = true;
            });
        },
        kIdNlseForward);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            SaveChangeRefresh(*this, [this] {
                if (m_pParameter != nullptr && m_pParameter->NLSE_RE_NLSE_BW) m_pParameter->NLSE_PE_BW = true;
            });
        },
        kIdNlseBackward);
}

bool CPropertyPageREnumerics::OnInitDialog() {
    CMyPropertyPage::OnInitDialog();
    // Both boxes stay out of sight but must still be created: DoDataExchange goes on exchanging
    // them, so they carry their flags through a save although the user cannot reach them.
    FindWindow(kIdThermalNoise)->Hide();
    FindWindow(kIdRamanPowerGain)->Hide();
    FindWindow(kIdThermalNoise)->Disable();
    return true;
}

// Looks at the texts still in the controls, so a refusal comes while the parameter set is
// untouched. Steps typed as "0.5" read as 0 and are refused, as is a deceleration of 1.5; "250
// steps" reads as 250 and passes.
void CPropertyPageREnumerics::RefuseImpossibleValues(CDataExchange* pDX) {
    // The two rows are read as the leading whole number of their text, whatever follows it.
    for (const auto& [id, range] : {std::pair{kIdLongitudinalSteps, kLongitudinalStepsRange},
                                    std::pair{kIdMaxIterations, kMaxIterationsRange}})
        DDV_Range(pDX, id, CNLSEParameter::ParseIntValueText(PeekText(pDX, id)), range, true);
    // A text that is no number is left to the exchange of its field.
    for (const auto& [id, range] :
         {std::pair{kIdConvergency, kConvergencyRange}, std::pair{kIdDeceleration, kDecelerationRange}})
        if (const std::optional<double> value = PeekNumber(pDX, id)) DDV_Range(pDX, id, *value, range);
}

void CPropertyPageREnumerics::DoDataExchange(CDataExchange* pDX) {
    CMyPropertyPage::DoDataExchange(pDX);
    // Exchanged ahead of the test for a parameter set, since the text belongs to the page and can
    // be shown without one.
    DDX_Text(pDX, kIdFiberLength, m_strFiberLength);
    if (CNLSEParameter* p = m_pParameter) {
        // Has to stay in front of the exchanges below: a refusal halfway through them would leave
        // some fields stored and others not.
        if (pDX->m_bSaveAndValidate) RefuseImpossibleValues(pDX);
        DDX_CheckFlag(pDX, kIdSpontaneousEmission, p->NLSE_RE_USE_ASE);
        DDX_CheckFlag(pDX, kIdThermalNoise, p->NLSE_RE_USE_SRS_ASE);
        DDX_CheckFlag(pDX, kIdRamanPowerGain, p->NLSE_RE_USE_RAMAN_POWER_GAIN);
        DDX_ParameterText(pDX, kIdLongitudinalSteps, kRowLongitudinalSteps);
        DDX_Text(pDX, kIdConvergency, p->NLSE_RE_CONVERGENCY);
        DDX_ParameterText(pDX, kIdMaxIterations, kRowMaxIterations);
        DDX_CheckFlag(pDX, kIdNlseForward, p->NLSE_RE_NLSE_FW);
        DDX_CheckFlag(pDX, kIdNlseBackward, p->NLSE_RE_NLSE_BW);
        DDX_CheckFlag(pDX, kIdPowerEquationBackward, p->NLSE_PE_BW);
        DDX_CheckFlag(pDX, kIdPowerEquationForward, p->NLSE_PE_FW);
        DDX_CheckFlag(pDX, kIdSaveBackwardField, p->NLSE_RE_WRITE_BACKWARD_FIELD_TO_FILE);
        DDX_Text(pDX, kIdDeceleration, p->NLSE_SCALE);
        // Comes after the flags have been exchanged, so that it follows the boxes just read when
        // saving and the stored values when loading. Hiding changes visibility alone; the tick of
        // a hidden NLSE box is kept and exchanged like the others.
        FindWindow(kIdNlseForward)->Show(p->NLSE_PE_FW);
        FindWindow(kIdNlseBackward)->Show(p->NLSE_PE_BW);
    }
}

}  // namespace lumivo
