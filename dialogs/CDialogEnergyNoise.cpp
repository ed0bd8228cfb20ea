/*
 * Lets the user set the number of runs and the noise sources of a simulation ensemble. The
 * constructor lays out the controls, and DoDataExchange moves their values to and from m_settings
 * and checks the two numbers.
 */
#include "CDialogEnergyNoise.h"

#include <wx/checkbox.h>

#include <climits>

#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

CDialogEnergyNoise::CDialogEnergyNoise(wxWindow* parent) : CMyDialog(kTemplateId, parent, "noise") {
    wxFlexGridSizer* grid = MakeRowGrid();
    AddRow(grid, this, "Number of simulations", MakeEdit(this, kIdRuns));
    AddRow(grid, this, "input energy fluctuations", MakeEdit(this, kIdFluctuation), "%");
    auto* save = new wxCheckBox(this, kIdSaveSlices, "save last slices in bpfx");
    // Disabled, so the user cannot change it; the stored setting is still shown and read back
    // through the exchange below.
    save->Disable();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    for (wxCheckBox* box :
         {save, new wxCheckBox(this, kIdQuantumNoise, "input phenomenological quantum noise"),
          new wxCheckBox(this, kIdShotNoisePerSample, "shot noise (each time intervall)"),
          new wxCheckBox(this, kIdShotNoiseTotal, "shot noise (total energy)")})
        top->Add(box, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CDialogEnergyNoise::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdRuns, m_settings.number_of_runs);
    // The standard deviation of the ensemble divides by N − 1.
    DDV_MinMaxInt(pDX, m_settings.number_of_runs, 2, INT_MAX);
    DDX_Text(pDX, kIdFluctuation, m_settings.energy_fluctuation_percent);
    // A percentage, so 5 means 5 %, not a fraction of 0.05.
    DDV_MinMaxDouble(pDX, m_settings.energy_fluctuation_percent, 0.0, 100.0);
    DDX_Check(pDX, kIdSaveSlices, m_settings.save_last_slices);
    DDX_Check(pDX, kIdQuantumNoise, m_settings.quantum_noise);
    DDX_Check(pDX, kIdShotNoisePerSample, m_settings.shot_noise_per_sample);
    DDX_Check(pDX, kIdShotNoiseTotal, m_settings.shot_noise_total_energy);
}

}  // namespace lumivo
