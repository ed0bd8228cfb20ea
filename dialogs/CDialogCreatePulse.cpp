/*
 * Ties the pulse controls to a parameter set and has the pulse created again after edits. A
 * typical handler saves the controls with UpdateData(true), which runs DoDataExchange, changes the
 * set directly or through the presenter, shows the result with UpdateData(false) and calls
 * RegeneratePulse. A value changed outside the controls must be loaded before the next save, or
 * the old control text overwrites it. The constructor builds the rows before BindHandlers, which
 * finds controls by id and walks the list of spins the rows filled.
 */
#include "CDialogCreatePulse.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <functional>
#include <utility>

#include "CLumivoDoc.h"
#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "CreatePulsePresenter.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "ParameterRows.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// The list index is stored as NLSE_PULSE_CREATE_TYPE, so the order is part of the saved meaning.
// The file entry must stay at index 7 to match kShapeFromFile.
const char* const kShapes[] = {"Gauss",          "Sech",      "Parabolic",   "Rect",
                               "Parabolic Spec", "Rect Spec", "Soliton Fit", "from file ..."};
// Item i stands for 2^(i + 4) points: item 0 is 16, item 6 is 1k and item 16 is 1M. The index
// itself goes to the presenter's SelectSize, so the list must keep its order and have no gaps.
const char* const kSizes[] = {"16 (2^4)",    "32 (2^5)",   "64 (2^6)",   "128 (2^7)",   "256 (2^8)",
                              "512 (2^9)",   "1k (2^10)",  "2k (2^11)",  "4k (2^12)",   "8k (2^13)",
                              "16k (2^14)",  "32k (2^15)", "64k (2^16)", "128k (2^17)", "256k (2^18)",
                              "512k (2^19)", "1M (2^20)"};

// The three kinds of spin step, by spin id.
enum class StepKind { kNone, kHalfInterval, kPositive, kSigned, kCoupled };
// Maps a spin to the presenter call that steps its value. The row is the parameter row to step; -1
// marks entries that pass no row.
struct SpinStep {
    int spinId;
    StepKind kind;
    int row;
};
constexpr SpinStep kSpinSteps[] = {
    {CDialogCreatePulse::kIdSpinHalfInterval, StepKind::kHalfInterval, -1},
    {CDialogCreatePulse::kIdSpinDuration, StepKind::kPositive, kRowPulseDuration},
    {CDialogCreatePulse::kIdSpinWavelength, StepKind::kPositive, kRowPulseWavelength},
    {CDialogCreatePulse::kIdSpinShift, StepKind::kSigned, kRowPulseShift},
    {CDialogCreatePulse::kIdSpinChirp, StepKind::kSigned, kRowPulseChirp},
    {CDialogCreatePulse::kIdSpinEnergy, StepKind::kCoupled, kRowPulseEnergy},
    {CDialogCreatePulse::kIdSpinPower, StepKind::kCoupled, kRowPulseAveragePower},
    {CDialogCreatePulse::kIdSpinRepetitionRate, StepKind::kCoupled, kRowPulseRepetitionRate},
    {CDialogCreatePulse::kIdSpinPhase, StepKind::kNone, -1},
    {CDialogCreatePulse::kIdSpinCubicChirp, StepKind::kNone, -1},
    {CDialogCreatePulse::kIdSpinArrayWavelength, StepKind::kNone, -1},
};

void ShowAll(const std::vector<wxWindow*>& windows, bool show) {
    for (wxWindow* window : windows) window->Show(show);
}

}  // namespace

// The presenter is held by reference and must outlive the dialog. Its parameter set and document
// pointers are copied here once, so later code tests them for null before use.
CDialogCreatePulse::CDialogCreatePulse(wxWindow* parent, CCreatePulsePresenter& presenter)
    : CMyDialog(kTemplateId, parent, "Pulse Profile and Data Array"), m_pulse(presenter) {
    m_pParameter = presenter.m_pParameter;
    m_pDoc = presenter.m_pDoc;

    // Data array.
    auto* arrayGrid = new wxFlexGridSizer(3, wxSize(6, 4));
    arrayGrid->AddGrowableCol(1);
    m_type = new wxChoice(this, kIdType);
    for (const char* shape : kShapes) m_type->Append(shape);
    AddFieldRow(arrayGrid, "Type", m_type, 0, "", nullptr);
    m_size = new wxChoice(this, kIdSize);
    for (const char* size : kSizes) m_size->Append(size);
    AddFieldRow(arrayGrid, "Size", m_size, 0, "", &m_gridControls);
    AddFieldRow(arrayGrid, "array center wavelength", MakeExpressionEdit(kIdArrayWavelength),
                kIdSpinArrayWavelength, "nm", &m_gridControls);
    AddFieldRow(arrayGrid, "half intervall", MakeEdit(this, kIdHalfInterval), kIdSpinHalfInterval, "ps",
                &m_gridControls);
    AddFieldRow(arrayGrid, "vacuum length (full intervall)", MakeEdit(this, kIdVacuumLength, true), 0, "m",
                &m_gridControls);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    auto* fileName = MakeEdit(this, kIdFileName, true, 200);
    auto* chooseFile =
        new wxButton(this, kIdChooseFile, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    fileRow->Add(fileName, 1, wxEXPAND | wxRIGHT, 4);
    fileRow->Add(chooseFile);
    // These two are shown only for the file shape, while the windows collected in m_gridControls
    // are shown for the other shapes; ShowShapeControls swaps the groups.
    m_fileControls = {fileName, chooseFile};
    auto* arrayBox = new wxStaticBoxSizer(wxVERTICAL, this, "data array");
    arrayBox->Add(arrayGrid, 0, wxEXPAND | wxALL, 4);
    arrayBox->Add(fileRow, 0, wxEXPAND | wxALL, 4);

    // Pulse.
    auto* pulseGrid = new wxFlexGridSizer(3, wxSize(6, 4));
    pulseGrid->AddGrowableCol(1);
    AddFieldRow(pulseGrid, "pulse duration (FWHM)", MakeExpressionEdit(kIdDuration), kIdSpinDuration, "ps",
                &m_gridControls);
    AddFieldRow(pulseGrid, "TempShift", MakeExpressionEdit(kIdShift), kIdSpinShift, "ps", nullptr);
    AddFieldRow(pulseGrid, "phase", MakeExpressionEdit(kIdPhase), kIdSpinPhase, "rad", nullptr);
    AddFieldRow(pulseGrid, "wavelength", MakeExpressionEdit(kIdWavelength), kIdSpinWavelength, "nm",
                &m_gridControls);
    AddFieldRow(pulseGrid, "2nd order spectral phase", MakeExpressionEdit(kIdChirp), kIdSpinChirp, "fs\u00b2",
                nullptr);
    AddFieldRow(pulseGrid, "3rd order", MakeExpressionEdit(kIdCubicChirp), kIdSpinCubicChirp, "fs\u00b3",
                nullptr);
    // The checkbox takes the label cell of the three-column grid, which is why the next
    // AddFieldRow gets a null label. The average power row below works the same way.
    pulseGrid->Add(new wxCheckBox(this, kIdEnergyMaster, "energy"), 0, wxALIGN_CENTER_VERTICAL);
    AddFieldRow(pulseGrid, nullptr, MakeExpressionEdit(kIdEnergy), kIdSpinEnergy, "J", nullptr);
    pulseGrid->Add(new wxCheckBox(this, kIdPowerMaster, "average power"), 0, wxALIGN_CENTER_VERTICAL);
    AddFieldRow(pulseGrid, nullptr, MakeExpressionEdit(kIdPower), kIdSpinPower, "W", nullptr);
    AddFieldRow(pulseGrid, "repetition rate", MakeExpressionEdit(kIdRepetitionRate), kIdSpinRepetitionRate,
                "Hz", nullptr);
    // The spacers fill the first and third cells, so the checkbox lands in the field column and
    // the grid stays in step for later rows.
    pulseGrid->AddSpacer(0);
    pulseGrid->Add(new wxCheckBox(this, kIdCw, "cw"));
    pulseGrid->AddSpacer(0);
    auto* pulseBox = new wxStaticBoxSizer(wxVERTICAL, this, "pulse");
    pulseBox->Add(pulseGrid, 0, wxEXPAND | wxALL, 4);

    auto* doubleGrid = new wxFlexGridSizer(3, wxSize(6, 4));
    doubleGrid->AddGrowableCol(1);
    AddFieldRow(doubleGrid, "separation", MakeExpressionEdit(kIdSeparation), 0, "ps", nullptr);
    AddFieldRow(doubleGrid, "relative magnitude", MakeExpressionEdit(kIdRelativeMagnitude), 0, "", nullptr);
    auto* doubleBox = new wxStaticBoxSizer(wxVERTICAL, this, "double pulsing");
    doubleBox->Add(doubleGrid, 0, wxEXPAND | wxALL, 4);

    auto* optionsBox = new wxStaticBoxSizer(wxVERTICAL, this, "noise");
    for (auto [id, label] : {std::pair{kIdQuantumNoise, "add quantum noise (one photon per spectral node)"},
                             {kIdScramblePhase, "scramble spectral phase (random phase)"},
                             {kIdPhaseDiffusion, "phase diffusion modell with given linewidth"}})
        optionsBox->Add(new wxCheckBox(this, id, label), 0, wxALL, 3);
    auto* targetBox = new wxStaticBoxSizer(wxVERTICAL, this, "target");
    for (auto [id, label] : {std::pair{kIdCreateFirst, "create field in data array 1"},
                             {kIdAddFirst, "add field to data array 1"},
                             {kIdCreateSecond, "create field in data array 2"},
                             {kIdAddSecond, "add field to data array 2"}})
        targetBox->Add(new wxCheckBox(this, id, label), 0, wxALL, 3);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(arrayBox, 0, wxEXPAND);
    left->Add(optionsBox, 0, wxEXPAND | wxTOP, 8);
    left->Add(targetBox, 0, wxEXPAND | wxTOP, 8);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(pulseBox, 0, wxEXPAND);
    right->Add(doubleBox, 0, wxEXPAND | wxTOP, 8);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 1, wxEXPAND | wxRIGHT, 8);
    body->Add(right, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, kIdApplyButton, "Apply"), 0, wxRIGHT, 8);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    // Hidden after the fit, when the grid and file controls were all still visible too, so the
    // window size was worked out with room for every row.
    FindWindow(kIdCreateSecond)->Hide();
    FindWindow(kIdAddSecond)->Hide();
    BindHandlers();
}

// Adds exactly three cells when a label is given and two when it is null, in which case the caller
// must already have filled the first cell. A spinId of 0 means no spin. An empty unit still adds a
// text, since a missing cell would shift the rows after it.
void CDialogCreatePulse::AddFieldRow(wxFlexGridSizer* grid, const char* label, wxWindow* field, int spinId,
                                     const char* unit, std::vector<wxWindow*>* group) {
    std::vector<wxWindow*> row{field};
    if (label != nullptr) {
        auto* text = new wxStaticText(this, wxID_ANY, label);
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        row.push_back(text);
    }
    if (spinId != 0) {
        auto* spin = new wxSpinButton(this, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
        // The resting value 0 lies between the limits, so one press up or down has room to move
        // and raises an event. OnSpin puts it back to 0 after each press.
        spin->SetRange(-1, 1);
        spin->SetValue(0);
        m_spins.push_back(spin);
        auto* box = new wxBoxSizer(wxHORIZONTAL);
        box->Add(field, 1, wxALIGN_CENTER_VERTICAL);
        box->Add(spin, 0, wxEXPAND | wxLEFT, 2);
        grid->Add(box, 1, wxEXPAND);
        row.push_back(spin);
    } else {
        grid->Add(field, 1, wxEXPAND);
    }
    auto* unitText = new wxStaticText(this, wxID_ANY, unit);
    grid->Add(unitText, 0, wxALIGN_CENTER_VERTICAL);
    row.push_back(unitText);
    // A null group means the row stays visible for every shape.
    if (group != nullptr) group->insert(group->end(), row.begin(), row.end());
}

// Also records the edit in m_expressionEdits, from which OnInitDialog gives each one the
// document's parser. An expression field made in another way would miss it.
CParserEdit* CDialogCreatePulse::MakeExpressionEdit(int id) {
    auto* edit = new CParserEdit(this, id, wxEmptyString, wxDefaultPosition, wxSize(130, -1));
    m_expressionEdits.push_back(edit);
    return edit;
}

// Needs all controls to exist. Handlers that have already saved pass false to RegeneratePulse,
// which spares a second save.
void CDialogCreatePulse::BindHandlers() {
    const auto leave = [this](int id, std::function<void()> action) {
        BindLeave(FindWindow(id), std::move(action));
    };

    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            // Saves under the old shape first, because DoDataExchange skips the grid fields once
            // the type is the file shape. The type is set by hand as the exchange does not cover
            // it. The save inside RegeneratePulse then runs ShowShapeControls with the new type,
            // which swaps the controls.
            UpdateData(true);
            if (m_pParameter != nullptr) m_pParameter->NLSE_PULSE_CREATE_TYPE = m_type->GetSelection();
            RegeneratePulse(true);
        },
        kIdType);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            UpdateData(true);
            // The list takes the item SelectSize returns rather than the one clicked. It is kept
            // in m_nSizeItem because each load for a grid shape selects that item again.
            m_nSizeItem = m_pulse.SelectSize(m_size->GetSelection());
            m_size->SetSelection(m_nSizeItem);
            RegeneratePulse(true);
        },
        kIdSize);
    for (int id : {kIdType, kIdSize}) leave(id, [this] { UpdateData(true); });
    for (int id : {kIdHalfInterval, kIdDuration, kIdShift})
        leave(id, [this] {
            // The load after the save refreshes what depends on the edit: a new half interval, for
            // example, gives a new vacuum length, which is computed only on loading.
            UpdateData(true);
            UpdateData(false);
            RegeneratePulse(true);
        });
    for (int id : {kIdWavelength, kIdArrayWavelength})
        leave(id, [this] {
            UpdateData(true);
            RegeneratePulse(false);
        });
    for (int id : {kIdChirp, kIdCubicChirp, kIdSeparation, kIdRelativeMagnitude})
        leave(id, [this] {
            UpdateData(true);
            RegeneratePulse(true);
        });
    for (int id : {kIdEnergy, kIdPower, kIdRepetitionRate})
        leave(id, [this] {
            // Energy, average power and repetition rate hang together, so the load after the save
            // brings the derived one of energy and power up to date.
            UpdateData(true);
            UpdateData(false);
            RegeneratePulse(false);
        });
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            // The save stores the flag, and the exchange also enables or disables the repetition
            // rate to match it.
            UpdateData(true);
            UpdateData(false);
            RegeneratePulse(false);
        },
        kIdCw);
    const auto noiseOption = [this] {
        UpdateData(true);
        RegeneratePulse(false);
    };
    for (int id : {kIdQuantumNoise, kIdScramblePhase, kIdPhaseDiffusion})
        Bind(
            wxEVT_CHECKBOX, [noiseOption](wxCommandEvent&) { noiseOption(); }, id);
    leave(kIdQuantumNoise, noiseOption);
    // The index is cast to CreatePulseTarget in OnTarget, so the order of the ids must match that
    // enum; target 2, for example, belongs to kIdCreateSecond.
    for (int target : {0, 1, 2, 3}) {
        const int id = std::array{kIdCreateFirst, kIdAddFirst, kIdCreateSecond, kIdAddSecond}[target];
        Bind(
            wxEVT_CHECKBOX, [this, target](wxCommandEvent&) { OnTarget(target); }, id);
    }
    for (bool energy : {true, false})
        Bind(
            wxEVT_CHECKBOX,
            [this, energy](wxCommandEvent&) {
                // The save still runs with the old master, so the expression in the edit enabled
                // until now is kept. Then the clicked box decides the master and the load sets
                // both boxes, so they act as a pair of radio buttons: clicking the ticked one
                // leaves it ticked.
                UpdateData(true);
                if (m_pParameter != nullptr) m_pParameter->NLSE_RE_USE_ENERGY_AS_MASTER = energy;
                UpdateData(false);
            },
            energy ? kIdEnergyMaster : kIdPowerMaster);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseFile(); }, kIdChooseFile);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            m_pulse.Apply();
            RegeneratePulse(true);
        },
        kIdApplyButton);
    // Captures the id, not the spin, because OnSpin looks up both the control and its step by id.
    for (wxSpinButton* spin : m_spins) {
        const int id = spin->GetId();
        spin->Bind(wxEVT_SPIN_UP, [this, id](wxSpinEvent&) { OnSpin(id, true); });
        spin->Bind(wxEVT_SPIN_DOWN, [this, id](wxSpinEvent&) { OnSpin(id, false); });
    }
}

bool CDialogCreatePulse::OnInitDialog() {
    // Must come before the loads, which select m_nSizeItem in the size list.
    const int item = m_pulse.Initialise();
    m_nSizeItem = item;
    const int shape = m_pParameter != nullptr ? m_pParameter->NLSE_PULSE_CREATE_TYPE : -1;
    // An index outside the list, such as -1 without a parameter set or 8 with the eight shapes,
    // leaves the list without a selection.
    m_type->SetSelection(shape >= 0 && shape < static_cast<int>(m_type->GetCount()) ? shape : wxNOT_FOUND);
    CMyDialog::OnInitDialog();
    CFormulaParser* parser = m_pDoc != nullptr ? &m_pDoc->Parser : nullptr;
    // The parser is null when there is no document. It is set before the load below fills the
    // edits.
    for (CParserEdit* edit : m_expressionEdits) edit->SetParser(parser, true);
    UpdateData(false);
    // Creates the pulse once at opening, so the fields match the dialog before the first edit.
    RegeneratePulse(true);
    return true;
}

// Runs in both directions. Without a parameter set it stops after the base class, so neither the
// fields nor their visibility are touched.
void CDialogCreatePulse::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    if (m_pParameter == nullptr) return;
    CNLSEParameter& p = *m_pParameter;
    const bool load = !pDX->m_bSaveAndValidate;

    // Local copies: on saving, what the boxes hold is dropped, because only their click handler
    // changes the master. On loading they give the two boxes opposite states.
    bool energyMaster = p.NLSE_RE_USE_ENERGY_AS_MASTER;
    bool powerMaster = !energyMaster;
    DDX_CheckBool(pDX, kIdEnergyMaster, energyMaster);
    DDX_CheckBool(pDX, kIdPowerMaster, powerMaster);
    FindWindow(kIdPower)->Enable(!p.NLSE_RE_USE_ENERGY_AS_MASTER);
    FindWindow(kIdEnergy)->Enable(p.NLSE_RE_USE_ENERGY_AS_MASTER);

    const bool fromFile = p.NLSE_PULSE_CREATE_TYPE == kShapeFromFile;
    // For the file shape these controls are hidden, and skipping them leaves the stored grid and
    // pulse values as they were.
    if (!fromFile) {
        if (load) m_size->SetSelection(m_nSizeItem);
        DDX_ParameterText(pDX, kIdWavelength, kRowPulseWavelength);
        DDX_ParameterText(pDX, kIdArrayWavelength, kRowPulseArrayWavelength);
        DDX_ParameterText(pDX, kIdDuration, kRowPulseDuration);
        DDX_Text(pDX, kIdHalfInterval, p.NLSE_PULSE_CREATE_TIME_INTERVALL);
        if (load) {
            double vacuumLength = CCreatePulsePresenter::VacuumLength(p.NLSE_PULSE_CREATE_TIME_INTERVALL);
            DDX_Text(pDX, kIdVacuumLength, vacuumLength);
        }
    }
    DDX_CheckFlag(pDX, kIdCw, p.NLSE_FORCE_REPRATE_TO_PBC);
    // The master of energy and power is an expression; the other one shows the value derived from it.
    const int master = p.NLSE_RE_USE_ENERGY_AS_MASTER ? kIdEnergy : kIdPower;
    const int derived = p.NLSE_RE_USE_ENERGY_AS_MASTER ? kIdPower : kIdEnergy;
    DDX_ParameterText(pDX, master, master == kIdEnergy ? kRowPulseEnergy : kRowPulseAveragePower);
    // On saving, the derived edit is not read, so its number cannot replace the stored expression.
    // With energy as master, the power edit shows GetValue of the average power row.
    if (load) {
        double value = p.GetValue(derived == kIdEnergy ? kRowPulseEnergy : kRowPulseAveragePower);
        DDX_Text(pDX, derived, value);
    }
    DDX_ParameterText(pDX, kIdRepetitionRate, kRowPulseRepetitionRate);
    DDX_ParameterText(pDX, kIdChirp, kRowPulseChirp);
    DDX_ParameterText(pDX, kIdCubicChirp, kRowPulseCubicChirp);
    DDX_ParameterText(pDX, kIdSeparation, kRowPulseSeparation);
    DDX_ParameterText(pDX, kIdRelativeMagnitude, kRowPulseRelativeMagnitude);
    DDX_ParameterText(pDX, kIdShift, kRowPulseShift);
    DDX_ParameterText(pDX, kIdPhase, kRowPulsePhase);
    DDX_Text(pDX, kIdFileName, p.NLSE_PULSE_CREATE_FROM_FILENAME);
    DDX_CheckFlag(pDX, kIdQuantumNoise, p.NLSE_PULSE_CREATE_ADD_QNOISE);
    DDX_CheckFlag(pDX, kIdScramblePhase, p.NLSE_PULSE_CREATE_SCRAMBLE_SPECTRAL_PHASE);
    DDX_CheckFlag(pDX, kIdPhaseDiffusion, p.NLSE_PULSE_CREATE_PHASE_DIFFUSION);
    DDX_Check(pDX, kIdCreateFirst, m_pulse.m_bCreateFirst);
    DDX_Check(pDX, kIdAddFirst, m_pulse.m_bAddFirst);
    DDX_Check(pDX, kIdCreateSecond, m_pulse.m_bCreateSecond);
    DDX_Check(pDX, kIdAddSecond, m_pulse.m_bAddSecond);

    // Called on saving as well as loading, so a changed shape takes effect at the next exchange of
    // either kind.
    ShowShapeControls();
    FindWindow(kIdRepetitionRate)->Enable(!p.NLSE_FORCE_REPRATE_TO_PBC);
}

void CDialogCreatePulse::ShowShapeControls() {
    const bool fromFile = m_pParameter != nullptr && m_pParameter->NLSE_PULSE_CREATE_TYPE == kShapeFromFile;
    // Must be read before the controls are switched. At the first exchange with a grid shape the
    // file name is still visible from the constructor, so this is true and the layout runs; later
    // exchanges with the same shape skip it.
    const bool changed = FindWindow(kIdFileName)->IsShown() != fromFile;
    ShowAll(m_gridControls, !fromFile);
    ShowAll(m_fileControls, fromFile);
    // Neither box belongs to a group, so both are hidden separately, whatever the shape.
    FindWindow(kIdCreateSecond)->Hide();
    FindWindow(kIdAddSecond)->Hide();
    if (changed) Layout();
}

// The first argument is for callers whose controls are not yet saved. Only OnOK passes a parameter
// set; other calls leave createWith null.
void CDialogCreatePulse::RegeneratePulse(bool saveFirst, CNLSEParameter* createWith) {
    if (saveFirst) UpdateData(true);
    m_pulse.RegeneratePulse(true, createWith);
}

void CDialogCreatePulse::OnSpin(int spinId, bool up) {
    if (auto* spin = dynamic_cast<wxSpinButton*>(FindWindow(spinId))) spin->SetValue(0);
    const SpinStep* step = nullptr;
    // An id missing from the table, or one of kind kNone, ends the call without a step or a new
    // pulse.
    for (const SpinStep& s : kSpinSteps)
        if (s.spinId == spinId) step = &s;
    if (step == nullptr || step->kind == StepKind::kNone) return;
    if (step->kind != StepKind::kSigned) UpdateData(true);
    switch (step->kind) {
        case StepKind::kHalfInterval:
            m_pulse.StepHalfInterval(up);
            break;
        case StepKind::kPositive:
            m_pulse.StepPositiveRow(step->row, up);
            break;
        case StepKind::kSigned:
            m_pulse.StepSignedRow(step->row, up);
            break;
        case StepKind::kCoupled:
            m_pulse.StepCoupledRow(step->row, up);
            break;
        // Already returned above; listed so that the switch names every kind.
        case StepKind::kNone:
            break;
    }
    // Must come before RegeneratePulse(true), which saves the controls: without this load, the old
    // text would be written back over the stepped value.
    UpdateData(false);
    RegeneratePulse(true);
}

void CDialogCreatePulse::OnTarget(int target) {
    // The save puts the click into the presenter's four flags, SetTarget then settles them for the
    // chosen target, and the load shows the outcome in the boxes.
    UpdateData(true);
    m_pulse.SetTarget(static_cast<CreatePulseTarget>(target));
    UpdateData(false);
    RegeneratePulse(false);
}

void CDialogCreatePulse::OnChooseFile() {
    // Stores pending edits first, because the load further down would replace them with the values
    // in the set. If no file is chosen, the edits stay saved and no new pulse is created.
    UpdateData(true);
    std::string path;
    if (!Ui().FileDialog(false, "", "", "file (*.*)|*.*||", path)) return;
    if (m_pParameter != nullptr) m_pParameter->NLSE_PULSE_CREATE_FROM_FILENAME = path;
    UpdateData(false);
    RegeneratePulse(false);
}

void CDialogCreatePulse::OnOK() {
    // A failed save keeps the dialog open, with the pulse as it was.
    if (!UpdateData(true)) return;
    CloseDialog(wxID_OK);
    CNLSEParameter* current = m_pDoc != nullptr ? m_pDoc->GetCurrentParameter(true, true) : nullptr;
    RegeneratePulse(true, current);
}

void CDialogCreatePulse::OnCancel() {
    // Must come before CancelRepetitionRate: a save after it would overwrite the restored
    // expression with the edit's text.
    StoreBack();
    m_pulse.CancelRepetitionRate();
    CloseDialog(wxID_CANCEL);
}

}  // namespace lumivo
