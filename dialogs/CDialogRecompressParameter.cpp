/*
 * Edits the first step, wavelength and dispersion terms used for a recompression. The values live
 * in m_settings, and DoDataExchange ties them to the five fields. Two buttons fill in wavelength
 * and dispersion together, one from fixed constants and one from the grating dialog, whose own
 * settings are kept in the document. Both change m_settings first and then show it with
 * UpdateData(false).
 */
#include "CDialogRecompressParameter.h"

#include <wx/button.h>

#include "CDialogGratingCompressorDispersion.h"
#include "CLumivoDoc.h"
#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

namespace {

// A prism pair of SF18 glass at 1060 nm.
constexpr double kPrismWavelength = 1060.0;
// These go into m_settings unconverted, so they must be in the units shown beside the fields,
// ps²/m for Beta2 and ps³/m for Beta3.
constexpr double kPrismBeta2 = -0.0046567;
constexpr double kPrismBeta3 = -1.81516e-5;
constexpr double kPrismBeta4 = -3.31841e-8;

}  // namespace

CDialogRecompressParameter::CDialogRecompressParameter(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Initial Parameter") {
    wxFlexGridSizer* grid = MakeRowGrid();
    AddRow(grid, this, "Initial Stepsize", MakeEdit(this, kIdInitialStep), "m");
    AddRow(grid, this, "wavelength", MakeEdit(this, kIdWavelength), "nm");
    AddRow(grid, this, "Beta2", MakeEdit(this, kIdBeta2), "ps\u00b2/m");
    AddRow(grid, this, "Beta3", MakeEdit(this, kIdBeta3), "ps\u00b3/m");
    AddRow(grid, this, "Beta4", MakeEdit(this, kIdBeta4));
    auto* presets = new wxBoxSizer(wxHORIZONTAL);
    presets->Add(new wxButton(this, kIdGratingCompressor, "Grating Compressor"), 1, wxRIGHT, 8);
    presets->Add(new wxButton(this, kIdPrismPair, "Prism pair: SF18"), 1);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 8);
    top->Add(presets, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPrismPair(); }, kIdPrismPair);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnGratingCompressor(); }, kIdGratingCompressor);
}

// When storing, both range checks run ahead of the first DDX_Text. A field from which PeekNumber
// gets no number skips its check and is left to DDX_Text.
void CDialogRecompressParameter::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // A first step or a wavelength that cannot be is refused before anything is stored.
    if (pDX->m_bSaveAndValidate)
        for (const auto& [id, range] : {std::pair{kIdInitialStep, kRecompressInitialStepRange},
                                        std::pair{kIdWavelength, kRecompressWavelengthRange}})
            if (const std::optional<double> value = PeekNumber(pDX, id)) DDV_Range(pDX, id, *value, range);
    DDX_Text(pDX, kIdInitialStep, m_settings.initial_step_m);
    DDX_Text(pDX, kIdWavelength, m_settings.wavelength_nm);
    DDX_Text(pDX, kIdBeta2, m_settings.beta2_ps2_per_m);
    DDX_Text(pDX, kIdBeta3, m_settings.beta3_ps3_per_m);
    DDX_Text(pDX, kIdBeta4, m_settings.beta4);
}

// Replaces the wavelength along with the three terms, because the terms hold only at that
// wavelength. The first step is no part of the preset.
void CDialogRecompressParameter::OnPrismPair() {
    m_settings.wavelength_nm = kPrismWavelength;
    m_settings.beta2_ps2_per_m = kPrismBeta2;
    m_settings.beta3_ps3_per_m = kPrismBeta3;
    m_settings.beta4 = kPrismBeta4;
    UpdateData(false);
}

void CDialogRecompressParameter::OnGratingCompressor() {
    if (m_pDoc == nullptr) return;
    // Stores the fields first, so that a valid first step just typed is not replaced by the
    // UpdateData(false) at the end.
    UpdateData(true);
    CDialogGratingCompressorDispersion grating(this);
    grating.TakeSettings(m_pDoc->GratingCompressorSettings);
    if (!RunGratingDialog(grating)) return;
    // Reached only after OK. The grating settings go back to the document at once, without waiting
    // for this dialog's own OK.
    grating.StoreSettings(m_pDoc->GratingCompressorSettings);
    m_settings.wavelength_nm = grating.m_grating.m_dWavelength;
    m_settings.beta2_ps2_per_m = grating.m_grating.m_dBeta2;
    m_settings.beta3_ps3_per_m = grating.m_grating.m_dBeta3;
    m_settings.beta4 = grating.m_grating.m_dBeta4;
    UpdateData(false);
}

// Any result other than wxID_OK counts as a cancel.
bool CDialogRecompressParameter::RunGratingDialog(CDialogGratingCompressorDispersion& grating) {
    return grating.ShowModal() == wxID_OK;
}

}  // namespace lumivo
