/*
 * Edits the settings of the pulse-manipulation element on a copy. LoadSettings takes them from the
 * parameter set, DoDataExchange moves them between members and controls, and StoreSettings writes
 * them back, so a cancelled dialog changes none of them as long as the opener calls StoreSettings
 * only after OK. The temporal delay takes another path: its field is tied directly to a row of the
 * set and has no member here.
 */
#include "CDlgManipulation.h"

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CNLSEParameter.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "ParameterRows.h"

namespace lumivo {

CDlgManipulation::CDlgManipulation(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Manipulation") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    const auto check = [this](int id, const char* label) { return new wxCheckBox(this, id, label); };
    // Adds one line with a tick box, its value and the unit. It captures by reference, which is
    // fine only because it is called within this constructor, while top and check still exist.
    const auto checkAndEdit = [&](int checkId, const char* label, int editId, const char* unit) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(check(checkId, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
        row->Add(MakeEdit(this, editId), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
        row->Add(new wxStaticText(this, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
        top->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    };

    top->Add(check(kIdCreatePulse, "Create Pulse"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(check(kIdCenterPulse, "Center Pulse"), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    checkAndEdit(kIdChangeRepRate, "change repetition rate to", kIdNewRepRate, "Hz");

    // The delay and the phase-shift option share a box with the double-pulse tick, since they
    // belong to that operation. The delay row at the end of this block stands outside it because
    // it shifts the pulse as a whole.
    auto* doubled = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    doubled->Add(check(kIdDoublePulse, "Create double pulse"), 0, wxALL, 4);
    auto* delayGrid = MakeRowGrid();
    AddRow(delayGrid, this, "delay of pulses (will be centered)", MakeEdit(this, kIdDoublePulseDelay), "ps");
    doubled->Add(delayGrid, 0, wxEXPAND | wxALL, 4);
    doubled->Add(check(kIdPhaseShift, "take phase shift into account (Mach-Zehnder equivalent)"), 0, wxALL, 4);
    top->Add(doubled, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    checkAndEdit(kIdDelayPulse, "Delay Pulse (temporal shift)", kIdDelay, "ps");

    // Both domains have the same layout, so one helper builds them and only ids and texts differ.
    // The text naming the usable variables also serves as the label of the real-part row, and the
    // row labelled "i" takes the imaginary part.
    const auto multiplication = [&](int checkId, const char* title, int helper, int re, int im, const char* variables) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
        box->Add(check(checkId, title), 0, wxALL, 4);
        auto* grid = MakeRowGrid();
        AddRow(grid, this, "helper variable h =", MakeEdit(this, helper, false, 360));
        AddRow(grid, this, variables, MakeEdit(this, re, false, 360));
        AddRow(grid, this, "i", MakeEdit(this, im, false, 360));
        box->Add(grid, 0, wxEXPAND | wxALL, 4);
        top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    };
    multiplication(kIdTemporal, "Complex Multiplication Temporal Domain", kIdTemporalHelper, kIdTemporalRe,
                   kIdTemporalIm, "t - time in sec");
    multiplication(kIdSpectral, "Complex Multiplication Spectral Domain", kIdSpectralHelper, kIdSpectralRe,
                   kIdSpectralIm, "wl - wavelength in m, f - frequency in Hz");

    top->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

// Call this before the dialog is shown, because the exchange fills the controls from these
// members. Flags become 0 or 1, as the tick boxes are exchanged through int members. m_nDelayPulse
// is not loaded and keeps its initial 0.
void CDlgManipulation::LoadSettings(const CNLSEParameter& p) {
    m_nDoublePulse = p.NLSE_MANIPULATION_DOUBLE_PULSES ? 1 : 0;
    m_strNewRepRate = p.NLSE_MANIPULATION_NEW_REP_RATE;
    m_nChangeRepRate = p.NLSE_MANIPULATION_CHANGE_REP_RATE ? 1 : 0;
    // The pulse distance is kept as an expression in a parameter row, so it is read by row, unlike
    // the plain members around it.
    m_strDoublePulseDelay = p.GetExpression(kRowManipulationDoublePulseDelay);
    m_nPhaseShift = p.NLSE_MANIPULATION_PHASE_SHIFT ? 1 : 0;
    m_nCenterPulse = p.NLSE_CENTER_PULSE ? 1 : 0;
    m_nCreatePulse = p.NLSE_CREATE_PULSE ? 1 : 0;
    m_nTemporal = p.NLSE_COMPLEX_MUL_TEMP ? 1 : 0;
    m_nSpectral = p.NLSE_COMPLEX_MUL_SPEC ? 1 : 0;
    m_strTemporalRe = p.NLSE_COMPLEX_MUL_TEMP_RE;
    m_strTemporalIm = p.NLSE_COMPLEX_MUL_TEMP_IM;
    m_strSpectralRe = p.NLSE_COMPLEX_MUL_SPEC_RE;
    m_strSpectralIm = p.NLSE_COMPLEX_MUL_SPEC_IM;
    m_strTemporalHelper = p.NLSE_COMPLEX_MUL_TEMP_HELPER;
    m_strSpectralHelper = p.NLSE_COMPLEX_MUL_SPEC_HELPER;
}

// The counterpart of LoadSettings: a setting added to one needs its line in the other, or it is
// lost between set and dialog. The members hold the user's input only after the exchange has read
// the controls. Any non-zero tick counts as true, so a flag loaded as 1 returns as true.
void CDlgManipulation::StoreSettings(CNLSEParameter& p) const {
    p.NLSE_MANIPULATION_DOUBLE_PULSES = m_nDoublePulse != 0;
    p.NLSE_MANIPULATION_NEW_REP_RATE = m_strNewRepRate;
    p.NLSE_MANIPULATION_CHANGE_REP_RATE = m_nChangeRepRate != 0;
    p.SetExpression(kRowManipulationDoublePulseDelay, m_strDoublePulseDelay);
    p.NLSE_MANIPULATION_PHASE_SHIFT = m_nPhaseShift != 0;
    p.NLSE_CENTER_PULSE = m_nCenterPulse != 0;
    p.NLSE_CREATE_PULSE = m_nCreatePulse != 0;
    p.NLSE_COMPLEX_MUL_TEMP = m_nTemporal != 0;
    p.NLSE_COMPLEX_MUL_SPEC = m_nSpectral != 0;
    p.NLSE_COMPLEX_MUL_TEMP_RE = m_strTemporalRe;
    p.NLSE_COMPLEX_MUL_TEMP_IM = m_strTemporalIm;
    p.NLSE_COMPLEX_MUL_SPEC_RE = m_strSpectralRe;
    p.NLSE_COMPLEX_MUL_SPEC_IM = m_strSpectralIm;
    p.NLSE_COMPLEX_MUL_TEMP_HELPER = m_strTemporalHelper;
    p.NLSE_COMPLEX_MUL_SPEC_HELPER = m_strSpectralHelper;
}

void CDlgManipulation::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdDoublePulse, m_nDoublePulse);
    DDX_Check(pDX, kIdCreatePulse, m_nCreatePulse);
    DDX_Check(pDX, kIdChangeRepRate, m_nChangeRepRate);
    DDX_Text(pDX, kIdDoublePulseDelay, m_strDoublePulseDelay);
    DDX_Text(pDX, kIdNewRepRate, m_strNewRepRate);
    DDX_Check(pDX, kIdPhaseShift, m_nPhaseShift);
    DDX_Check(pDX, kIdTemporal, m_nTemporal);
    DDX_Check(pDX, kIdSpectral, m_nSpectral);
    DDX_Check(pDX, kIdCenterPulse, m_nCenterPulse);
    // The tick lives only in this member; neither LoadSettings nor StoreSettings touches it.
    DDX_Check(pDX, kIdDelayPulse, m_nDelayPulse);
    // Bound to the row itself, so this text does not wait for StoreSettings.
    DDX_ParameterText(pDX, kIdDelay, kRowManipulationDelay);
    DDX_Text(pDX, kIdTemporalRe, m_strTemporalRe);
    DDX_Text(pDX, kIdTemporalIm, m_strTemporalIm);
    DDX_Text(pDX, kIdSpectralRe, m_strSpectralRe);
    DDX_Text(pDX, kIdSpectralIm, m_strSpectralIm);
    DDX_Text(pDX, kIdTemporalHelper, m_strTemporalHelper);
    DDX_Text(pDX, kIdSpectralHelper, m_strSpectralHelper);
}

}  // namespace lumivo
