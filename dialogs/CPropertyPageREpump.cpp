/*
 * Edits the pumps of both directions and shows the absorption computed for each of them. Forward
 * and backward share one layout and one exchange loop; IdsOf supplies the control ids that differ.
 * Powers, wavelengths, cores and losses travel both ways between the controls and the parameter
 * set, whereas the absorptions are worked out from the parameter set and only displayed.
 * CreateControls must come first, because it fills m_edits, on which OnInitDialog relies, and
 * creates the windows that DoDataExchange looks up by id.
 */
#include "CPropertyPageREpump.h"

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "NumberText.h"
#include "ParameterRows.h"
#include "RateEquationPageParts.h"

namespace lumivo {

namespace {

// The control ids of one direction. The three arrays are held by reference, which stays valid
// after IdsOf returns because they are static constants of the page class.
struct DirectionIds {
    const CPropertyPageREpump::PumpIds& power;
    const CPropertyPageREpump::PumpIds& wavelength;
    const CPropertyPageREpump::PumpIds& absorption;
    int core;
    int loss;
    int lossUnit;
    int lossRow;
};

DirectionIds IdsOf(PumpDirection direction) {
    using Page = CPropertyPageREpump;
    if (direction == PumpDirection::forward)
        return {Page::kIdPowerForward,        Page::kIdWavelengthForward, Page::kIdAbsorptionForward,
                Page::kIdCoreForward,         Page::kIdLossForward,       Page::kIdLossUnitForward,
                kRowPumpBackgroundLossForward};
    return {Page::kIdPowerBackward,        Page::kIdWavelengthBackward, Page::kIdAbsorptionBackward,
            Page::kIdCoreBackward,         Page::kIdLossBackward,       Page::kIdLossUnitBackward,
            kRowPumpBackgroundLossBackward};
}

}  // namespace

CPropertyPageREpump::CPropertyPageREpump() : CMyPropertyPage(kTemplateId, "pump") {}

// Finds an expression edit by its id, also inside the group boxes. The result is null when no such
// window exists yet or when it is a plain text field, as the absorption and loss fields are.
CParserEdit* CPropertyPageREpump::Edit(int id) const { return dynamic_cast<CParserEdit*>(FindWindow(id)); }

// Returns a sizer that belongs to no other yet; the caller has to add it to its own layout. All
// controls are children of the group's static box.
wxSizer* CPropertyPageREpump::CreateDirection(PumpDirection direction) {
    const bool forward = direction == PumpDirection::forward;
    const DirectionIds ids = IdsOf(direction);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, forward ? "forward pump" : "backward pump");
    wxWindow* box = group->GetStaticBox();

    auto* pumps = new wxFlexGridSizer(3, wxSize(8, 2));
    for (int c = 0; c < 3; ++c) pumps->AddGrowableCol(c);
    for (const char* head : {"power\n(W)", "wavelength\n(nm)", "small signal absorption\n(dB/m)"})
        pumps->Add(CreateLabel(box, head), 0, wxALIGN_BOTTOM);
    const wxSize field(90, -1);
    // The grid fills row by row, so the three controls of a pump must be added in the order of the
    // column heads: power, wavelength, absorption.
    for (int k = 0; k < kRateEquationPumpCount; ++k) {
        pumps->Add(new CParserEdit(box, ids.power[static_cast<size_t>(k)], "", wxDefaultPosition, field), 1,
                   wxEXPAND);
        pumps->Add(new CParserEdit(box, ids.wavelength[static_cast<size_t>(k)], "", wxDefaultPosition, field),
                   1, wxEXPAND);
        pumps->Add(new wxTextCtrl(box, ids.absorption[static_cast<size_t>(k)], "", wxDefaultPosition, field,
                                  wxTE_READONLY),
                   1, wxEXPAND);
    }

    auto* fibre = new wxFlexGridSizer(3, wxSize(8, 2));
    fibre->AddGrowableCol(1);
    AddFieldRow(fibre, box, "pump core diameter", new CParserEdit(box, ids.core), "µm");
    fibre->Add(CreateLabel(box, "background loss"), 0, wxALIGN_CENTER_VERTICAL);
    fibre->Add(new wxTextCtrl(box, ids.loss), 1, wxEXPAND);
    // The label given here is a first text; DoDataExchange replaces it with the unit that the
    // parameter set reports for the loss.
    fibre->Add(new wxButton(box, ids.lossUnit, "1/m", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
               wxALIGN_CENTER_VERTICAL);

    group->Add(pumps, 0, wxEXPAND | wxALL, 4);
    group->Add(fibre, 0, wxEXPAND | wxALL, 4);
    return group;
}

void CPropertyPageREpump::CreateControls() {
    // The two directions side by side: one above the other, the sheet would not fit a 1280 x 800
    // screen.
    auto* directions = new wxBoxSizer(wxHORIZONTAL);
    directions->Add(CreateDirection(PumpDirection::forward), 1, wxEXPAND | wxRIGHT, 8);
    directions->Add(CreateDirection(PumpDirection::backward), 1, wxEXPAND);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(directions, 0, wxEXPAND | wxBOTTOM, 8);
    // A spectral width of the pumps was never used; its fields stay hidden.
    auto* bandwidth = new wxBoxSizer(wxHORIZONTAL);
    // The label, field and unit have to be created even though they are not shown, because
    // DoDataExchange finds all three by id and calls Hide on them.
    bandwidth->Add(CreateLabel(this, "bandwidth", kIdBandwidthLabel), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                   8);
    bandwidth->Add(new wxTextCtrl(this, kIdBandwidth), 0, wxRIGHT, 8);
    bandwidth->Add(CreateLabel(this, "nm", kIdBandwidthUnit), 0, wxALIGN_CENTER_VERTICAL);
    left->Add(bandwidth);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND | wxALL, 8);
    top->Add(m_picture = CreateSchematic(this, kIdPicture, "rate-equation-pump.png"), 0, wxALL, 8);
    SetSizer(top);

    // Fills m_edits in pairs of power and wavelength: forward pump k gets entries 2k and 2k + 1,
    // backward pump k gets 10 + 2k and 11 + 2k, and the cores take 20 and 21. Backward pump 2,
    // counted from 0, thus has its power at 14. The array size of 22 is 4 times the pump count
    // plus 2 and must change with that count.
    size_t e = 0;
    for (PumpDirection direction : {PumpDirection::forward, PumpDirection::backward}) {
        const DirectionIds ids = IdsOf(direction);
        for (int k = 0; k < kRateEquationPumpCount; ++k) {
            m_edits[e++] = Edit(ids.power[static_cast<size_t>(k)]);
            m_edits[e++] = Edit(ids.wavelength[static_cast<size_t>(k)]);
        }
    }
    m_edits[e++] = Edit(kIdCoreForward);
    m_edits[e++] = Edit(kIdCoreBackward);

    // Leaving a core or one of the first wavelengths refreshes the absorptions; other fields show
    // theirs at the page's next exchange.
    for (int id : {static_cast<int>(kIdCoreForward), kIdWavelengthForward[0], kIdWavelengthBackward[0],
                   static_cast<int>(kIdCoreBackward), kIdWavelengthForward[1]})
        OnLeavingField(FindWindow(id), [this] { SaveChangeRefresh(*this); });
    // Each button is tied to the scale flag of its own direction, so the two losses can be given
    // in different units.
    BindUnitToggle(*this, kIdLossUnitForward, &CNLSEParameter::NLSE_RE_PUMP_FW_LOSS_USE_DB_SCALE);
    BindUnitToggle(*this, kIdLossUnitBackward, &CNLSEParameter::NLSE_RE_PUMP_BW_LOSS_USE_DB_SCALE);
}

bool CPropertyPageREpump::OnInitDialog() {
    CMyPropertyPage::OnInitDialog();
    for (CParserEdit* edit : m_edits) AttachFormulaHelp({edit}, m_pParameter);
    return true;
}

void CPropertyPageREpump::DoDataExchange(CDataExchange* pDX) {
    CMyPropertyPage::DoDataExchange(pDX);
    // Done before the test for a parameter set, so the bandwidth fields disappear even on a page
    // that has none.
    for (int id : {kIdBandwidth, kIdBandwidthLabel, kIdBandwidthUnit}) FindWindow(id)->Hide();
    CNLSEParameter* p = m_pParameter;
    if (p == nullptr) return;

    // Pump k of a direction has its own two parameter rows, chosen by direction and index, so the
    // controls and the rows must count the pumps in the same order.
    for (PumpDirection direction : {PumpDirection::forward, PumpDirection::backward}) {
        const DirectionIds ids = IdsOf(direction);
        for (int k = 0; k < kRateEquationPumpCount; ++k) {
            const int power = ids.power[static_cast<size_t>(k)];
            const int wavelength = ids.wavelength[static_cast<size_t>(k)];
            DDX_ParameterText(pDX, power, PumpPowerRow(direction, k), Edit(power));
            DDX_ParameterText(pDX, wavelength, PumpWavelengthRow(direction, k), Edit(wavelength));
        }
    }
    DDX_ParameterText(pDX, kIdCoreForward, kRowPumpCoreForward, Edit(kIdCoreForward));
    DDX_ParameterText(pDX, kIdCoreBackward, kRowPumpCoreBackward, Edit(kIdCoreBackward));

    // Computed figures go to their read-only fields only; what they show is never read back.
    if (!pDX->m_bSaveAndValidate) {
        for (PumpDirection direction : {PumpDirection::forward, PumpDirection::backward})
            for (int k = 0; k < kRateEquationPumpCount; ++k) {
                // Computed from the stored parameters, not from the texts in the edits. A newly
                // typed wavelength therefore affects the figure only once it has been saved and
                // the page loaded again. The text is a named variable because the exchange works
                // on a string it can refer to.
                std::string text = PumpAbsorptionText(PumpSmallSignalAbsorption(*p, direction, k));
                DDX_Text(pDX, IdsOf(direction).absorption[static_cast<size_t>(k)], text);
            }
    }

    // Runs when saving as well as when loading, so the buttons follow the parameter set in both
    // cases.
    FindWindow(kIdLossUnitForward)->SetLabel(wxString::FromUTF8(p->GetUnit(kRowPumpBackgroundLossForward)));
    FindWindow(kIdLossUnitBackward)->SetLabel(wxString::FromUTF8(p->GetUnit(kRowPumpBackgroundLossBackward)));
    DDX_ParameterText(pDX, kIdLossForward, kRowPumpBackgroundLossForward);
    DDX_ParameterText(pDX, kIdLossBackward, kRowPumpBackgroundLossBackward);
}

}  // namespace lumivo
