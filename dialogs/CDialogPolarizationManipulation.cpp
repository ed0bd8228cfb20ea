/*
 * Edits the complex 2x2 Jones matrix and the rotation angle of a polarisation element. The nine
 * numbers live in m_dValues, and the index enum ties together the three places that use them: the
 * copies from and to the parameter set, the preset buttons and the control exchange. LoadSettings
 * and StoreSettings touch no control, so values reach the screen and come back through
 * DoDataExchange.
 */
#include "CDialogPolarizationManipulation.h"

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CNLSEParameter.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "JonesPresets.h"

namespace lumivo {

namespace {
using D = CDialogPolarizationManipulation;
}

CDialogPolarizationManipulation::CDialogPolarizationManipulation(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Polarization Manipulation") {
    auto* matrix = new wxStaticBoxSizer(wxVERTICAL, this, "Jones Matrix");
    // Seven columns: three windows (real part, "+ i ", imaginary part) for each of two elements,
    // plus the spacer between them, 3 + 1 + 3. The spacer is a cell of its own, so leaving it out
    // would move the following windows one column to the left.
    auto* grid = new wxFlexGridSizer(7, wxSize(4, 6));
    // J11 upper left, J21 upper right, J12 lower left, J22 lower right.
    const int cells[2][2][2] = {{{kId11Re, kId11Im}, {kId21Re, kId21Im}}, {{kId12Re, kId12Im}, {kId22Re, kId22Im}}};
    for (const auto& row : cells) {
        for (int column = 0; column < 2; ++column) {
            grid->Add(MakeEdit(this, row[column][0], false, 90), 0);
            grid->Add(new wxStaticText(this, wxID_ANY, "+ i "), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(MakeEdit(this, row[column][1], false, 90), 0);
            if (column == 0) grid->AddSpacer(24);
        }
    }
    matrix->Add(grid, 0, wxALL, 4);

    auto* rotation = new wxBoxSizer(wxHORIZONTAL);
    rotation->Add(new wxStaticText(this, wxID_ANY, "rotation angle (0-360 deg) of element"), 0,
                  wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    rotation->Add(MakeEdit(this, kIdRotation, false, 90), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    rotation->Add(new wxStaticText(this, wxID_ANY, "with respect to axis x"), 0, wxALIGN_CENTER_VERTICAL);

    auto* presets = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, label] : {std::pair{kIdXPolarizer, "x-polarizer"}, {kIdYPolarizer, "y-polarizer"},
                             {kIdHalfWave, "half wave plate"}, {kIdQuarterWave, "quater wave plate"}})
        presets->Add(new wxButton(this, id, label), 0, wxRIGHT, 6);

    auto* birefringent = new wxStaticBoxSizer(wxHORIZONTAL, this, "birefringent material");
    auto* set = new wxButton(birefringent->GetStaticBox(), kIdBirefringentSet, "set");
    birefringent->Add(set, 0, wxALL, 4);
    birefringent->SetMinSize(wxSize(220, -1));
    // The set button is a child of the static box, so disabling the box disables the button with
    // it.
    birefringent->GetStaticBox()->Disable();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(matrix, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(rotation, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(presets, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(birefringent, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // Each handler captures its preset by value, since the loop variable is gone by the time a
    // button is pressed.
    for (auto [id, preset] : {std::pair{kIdXPolarizer, JonesPreset::XPolarizer}, {kIdYPolarizer, JonesPreset::YPolarizer},
                              {kIdHalfWave, JonesPreset::HalfWavePlate}, {kIdQuarterWave, JonesPreset::QuarterWavePlate}})
        Bind(wxEVT_BUTTON, [this, preset](wxCommandEvent&) {
            // Reading the controls first keeps a rotation angle that was just typed: the
            // UpdateData(false) below rewrites all nine fields, and the preset replaces just the
            // eight matrix numbers.
            UpdateData(true);
            const CJonesMatrix m = JonesPresetMatrix(preset);
            m_dValues[k11Re] = m.j11.real();
            m_dValues[k11Im] = m.j11.imag();
            m_dValues[k12Re] = m.j12.real();
            m_dValues[k12Im] = m.j12.imag();
            m_dValues[k21Re] = m.j21.real();
            m_dValues[k21Im] = m.j21.imag();
            m_dValues[k22Re] = m.j22.real();
            m_dValues[k22Im] = m.j22.imag();
            UpdateData(false);
        }, id);
}

void CDialogPolarizationManipulation::LoadSettings(const CNLSEParameter& p) {
    // The list is positional and must follow the index enum: NLSE_POL_12R lands at 2 (k12Re) and
    // NLSE_POL_21R at 4 (k21Re). The screen order differs, with J21 in the upper row.
    m_dValues = {p.NLSE_POL_11R, p.NLSE_POL_11I, p.NLSE_POL_12R, p.NLSE_POL_12I, p.NLSE_POL_21R,
                 p.NLSE_POL_21I, p.NLSE_POL_22R, p.NLSE_POL_22I, p.NLSE_POLARIZATION_ELEMENT_ROTATION_ANGLE};
}

// Writes these nine fields and leaves the rest of the parameter set as it was.
void CDialogPolarizationManipulation::StoreSettings(CNLSEParameter& p) const {
    p.NLSE_POL_11R = m_dValues[k11Re];
    p.NLSE_POL_11I = m_dValues[k11Im];
    p.NLSE_POL_12R = m_dValues[k12Re];
    p.NLSE_POL_12I = m_dValues[k12Im];
    p.NLSE_POL_21R = m_dValues[k21Re];
    p.NLSE_POL_21I = m_dValues[k21Im];
    p.NLSE_POL_22R = m_dValues[k22Re];
    p.NLSE_POL_22I = m_dValues[k22Im];
    p.NLSE_POLARIZATION_ELEMENT_ROTATION_ANGLE = m_dValues[kRotation];
}

void CDialogPolarizationManipulation::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // Pairs each control with its array index, so neither the screen layout nor the numeric order
    // of the ids matters here.
    for (auto [id, index] : {std::pair{kId11Re, k11Re}, {kId11Im, k11Im}, {kId12Re, k12Re}, {kId12Im, k12Im},
                             {kId21Re, k21Re}, {kId21Im, k21Im}, {kId22Re, k22Re}, {kId22Im, k22Im},
                             {kIdRotation, kRotation}})
        DDX_Text(pDX, id, m_dValues[index]);
}

}  // namespace lumivo
