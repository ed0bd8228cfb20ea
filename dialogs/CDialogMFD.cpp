/*
 * Edits the mode field diameter or, in its place, a simple beam propagation model, and charts the
 * beam while the model is on. The controls are bound straight to the attached parameter set, so a
 * save changes the set at once. Leaving a field that is bound for it, or clicking a check box,
 * saves first and then draws the chart from the set; drawing ends by loading the fields again. The
 * enable rules run with each exchange and follow the flags of the set.
 */
#include "CDialogMFD.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>

#include "BeamPropagationChart.h"
#include "CChartCtrl.h"
#include "CNLSEParameter.h"
#include "ColorRef.h"
#include "CParserEdit.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

using D = CDialogMFD;
// Ids, rows and m_edits go by one index: 5, for example, is the focal length in all three. The
// constructor and OnInitDialog also use these positions as plain numbers, so a new entry in the
// middle means changing them too.
constexpr std::array<int, 9> kEditIds = {D::kIdModeFieldDiameter, D::kIdBeamDiameter, D::kIdPhaseFront,
                                         D::kIdInitialFocalLength, D::kIdInitialDistance, D::kIdFocalLength,
                                         D::kIdDistance,           D::kIdPasses,          D::kIdSteps};
constexpr std::array<int, 9> kEditRows = {kRowModeFieldDiameter, kRowBpmInitialBeamDiameter,
                                          kRowBpmInitialPhaseFrontRadius, kRowBpmInitialFocalLength,
                                          kRowBpmInitialDistance, kRowBpmFocalLength, kRowBpmDistance,
                                          kRowBpmPasses, kRowSteps};

// A flag of the set through its check box: read as an int, stored back true only for a ticked box.
void DDX_SetFlag(CDataExchange* pDX, int id, bool& flag) {
    // DDX_Check works on an int, so the bool passes through a local one. In a load the flag is
    // simply written back with its own value.
    int checked = flag ? 1 : 0;
    DDX_Check(pDX, id, checked);
    flag = checked == 1;
}

}  // namespace

CDialogMFD::CDialogMFD(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "mode field diameter, focusing, simple beam propagation") {
    // The edits are created before the other controls, as the rows below take them by index; the
    // rows may then be laid out in a different order.
    for (size_t k = 0; k < m_edits.size(); ++k) m_edits[k] = new CParserEdit(this, kEditIds[k]);

    auto* fibre = MakeRowGrid();
    AddRow(fibre, this, "mode field diameter", m_edits[0], "µm", kIdModeFieldLabel, kIdModeFieldUnit);

    auto* beam = MakeRowGrid();
    int labelId = kIdFirstBeamLabel;
    // The beam model's labels and units carry ids, for its enable rule.
    const auto beamRow = [&](wxFlexGridSizer* grid, const char* label, CParserEdit* edit, const char* unit) {
        const int unitId = *unit != '\0' ? labelId + 1 : wxID_ANY;
        AddRow(grid, this, label, edit, unit, labelId, unitId);
        labelId += *unit != '\0' ? 2 : 1;
    };
    AddRow(beam, this, "", new wxCheckBox(this, kIdNonlinearFocusing, "include nonlinear focusing"));
    beamRow(beam, "input beam diameter", m_edits[1], "m");
    AddRow(beam, this, "phase front curvature R (inf=flat)", m_edits[2], "m");
    AddRow(beam, this, "", new wxCheckBox(this, kIdInitialFocusing, "Use initial focusing"));
    AddRow(beam, this, "initial focal length:", m_edits[3], "m");
    AddRow(beam, this, "distance to next focusing optic", m_edits[4], "m");

    auto* cavity = new wxStaticBoxSizer(wxVERTICAL, this, "Cavity");
    auto* cavityGrid = MakeRowGrid();
    beamRow(cavityGrid, "focal length (f=R/2):", m_edits[5], "m");
    beamRow(cavityGrid, "distance:", m_edits[6], "m");
    beamRow(cavityGrid, "number of passes", m_edits[7], "");
    cavity->Add(cavityGrid, 0, wxEXPAND | wxALL, 4);
    beamRow(beam, "steps", m_edits[8], "");
    AddRow(beam, this, "", new wxButton(this, kIdEigenmode, "eigenmode"));

    auto* settings = new wxBoxSizer(wxVERTICAL);
    settings->Add(fibre, 0, wxEXPAND | wxBOTTOM, 8);
    settings->Add(new wxCheckBox(this, kIdUseBeam, "beam propagation (focal, multi-pass) "), 0, wxBOTTOM, 4);
    settings->Add(beam, 0, wxEXPAND | wxBOTTOM, 4);
    settings->Add(cavity, 0, wxEXPAND);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(settings, 0, wxEXPAND | wxALL, 8);
    body->Add(m_chart = new CChartCtrl(this, kIdChart, wxDefaultPosition, wxSize(440, 320)), 1, wxEXPAND | wxALL, 8);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND);
    top->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);

    for (int id : {kIdBeamDiameter, kIdFocalLength, kIdDistance, kIdPasses, kIdSteps, kIdInitialFocalLength,
                   kIdInitialDistance})
        BindLeave(FindWindow(id), [this] {
            UpdateData(true);
            DrawBeamChart();
        });
    for (int id : {kIdUseBeam, kIdNonlinearFocusing, kIdInitialFocusing})
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
            UpdateData(true);
            DrawBeamChart();
        }, id);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Eigenmode(); }, kIdEigenmode);
}

bool CDialogMFD::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // Together with the next line this gives a parser to edits 1 and 3 to 8; the mode field
    // diameter (0) and the phase front radius (2) get none.
    for (size_t k = 3; k < m_edits.size(); ++k) m_edits[k]->SetParser(AttachedParser(m_pParameter), true);
    m_edits[1]->SetParser(AttachedParser(m_pParameter), true);
    DrawBeamChart();
    return true;
}

void CDialogMFD::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    if (m_pParameter != nullptr) {
        DDX_SetFlag(pDX, kIdUseBeam, m_pParameter->NLSE_USE_BPM);
        DDX_SetFlag(pDX, kIdInitialFocusing, m_pParameter->NLSE_USE_BPM_INITIAL_FOCUSING);
        DDX_SetFlag(pDX, kIdNonlinearFocusing, m_pParameter->NLSE_USE_BPM_NONLINEAR_FOCUSING);
    }
    for (size_t k = 0; k < m_edits.size(); ++k) DDX_ParameterText(pDX, kEditIds[k], kEditRows[k], m_edits[k]);
    // Comes last because the rules read the flags that the exchange may just have stored.
    ApplyEnableRules();
}

void CDialogMFD::ApplyEnableRules() {
    const bool beam = m_pParameter != nullptr && m_pParameter->NLSE_USE_BPM;
    // Initial focusing counts only within the beam model: with its own flag set but the model off,
    // its two fields stay disabled. Without a set both values are false, which leaves the mode
    // field diameter as the one enabled edit that these rules govern besides the phase front
    // radius they do not touch.
    const bool initial = beam && m_pParameter->NLSE_USE_BPM_INITIAL_FOCUSING;
    for (int id : {kIdModeFieldDiameter, kIdModeFieldLabel, kIdModeFieldUnit})
        if (wxWindow* w = FindWindow(id)) w->Enable(!beam);
    for (int id : {kIdNonlinearFocusing, kIdBeamDiameter, kIdFocalLength, kIdDistance, kIdPasses, kIdSteps})
        FindWindow(id)->Enable(beam);
    for (int id = kIdFirstBeamLabel; id <= kIdLastBeamLabel; ++id)
        if (wxWindow* w = FindWindow(id)) w->Enable(beam);
    for (int id : {kIdInitialFocalLength, kIdInitialDistance}) FindWindow(id)->Enable(initial);
    // The layout is redone only when the chart appears or disappears, not at each exchange.
    if (m_chart->IsShown() != beam) {
        m_chart->Show(beam);
        Layout();
    }
}

// Callers must save the fields first: the load at the end replaces typed text with the values of
// the set. Without a set or a first field the chart is emptied, so no curve from earlier remains.
void CDialogMFD::DrawBeamChart() {
    const CDataArrayComplex* field = DocumentFirstField(m_pDoc);
    CChartModel& chart = m_chart->Model();
    if (m_pParameter != nullptr && field != nullptr)
        BuildBeamPropagationChart(*m_pParameter, *field, chart);
    else
        chart.RemoveAllSeries();
    chart.chartAreaFill = FromWxColour(GetBackgroundColour());
    chart.plotAreaFill = kChartWhite;
    m_chart->Redraw();
    UpdateData(false);
}

void CDialogMFD::Eigenmode() {
    // Saved first because the eigenmode is worked out from the values in the set, not from the
    // fields.
    UpdateData(true);
    const CDataArrayComplex* field = DocumentFirstField(m_pDoc);
    if (m_pParameter != nullptr && field != nullptr)
        ApplyCavityEigenmode(*m_pParameter, field->sample_axis.GetCenterWavelength());
    // Loaded before anything can save again, or the old texts would overwrite the new values in
    // the set.
    UpdateData(false);
    DrawBeamChart();
}

}  // namespace lumivo
