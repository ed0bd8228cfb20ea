/*
 * Edits a pulse that is added to the existing field. Its values take two routes. The seven main
 * quantities sit in parser edits and are exchanged by parameter row through DDX_ParameterText,
 * while the five deviations, the shape and the file name are plain members that LoadSettings fills
 * and StoreSettings writes back. m_pParameter has to be set before the dialog initialises, because
 * OnInitDialog attaches the parsers from it.
 */
#include "CDialogPulseInjection.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

using D = CDialogPulseInjection;
// kEditIds, kEditRows and m_edits share one index: 0 transmission, 1 phase, 2 duration, 3 shift, 4
// wavelength, 5 chirp, 6 energy. A change of order has to be made in both tables and in the layout
// code of the constructor.
constexpr std::array<int, 7> kEditIds = {D::kIdTransmission, D::kIdPhase,  D::kIdDuration, D::kIdShift,
                                         D::kIdWavelength,   D::kIdChirp,  D::kIdEnergy};
constexpr std::array<int, 7> kEditRows = {kRowInjectTransmission, kRowInjectPhase, kRowInjectDuration,
                                          kRowInjectShift,        kRowInjectWavelength, kRowInjectChirp,
                                          kRowInjectEnergy};
// Same order as m_dDeviations. Transmission and phase have no deviation, so deviation k belongs to
// edit k + 2, for example chirp with 3 and 5.
constexpr std::array<int, 5> kDeviationIds = {D::kIdDurationSigma, D::kIdShiftSigma, D::kIdWavelengthSigma,
                                              D::kIdChirpSigma, D::kIdEnergySigma};

}  // namespace

CDialogPulseInjection::CDialogPulseInjection(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "pulse injection (by adding to current array)") {
    for (size_t k = 0; k < m_edits.size(); ++k) m_edits[k] = new CParserEdit(this, kEditIds[k]);

    auto* top = new wxBoxSizer(wxVERTICAL);
    for (const char* note : {"E_0 - existing field in data array", "E_in - defined below", "E_out - interfering fields"})
        top->Add(new wxStaticText(this, wxID_ANY, note), 0, wxLEFT | wxRIGHT | wxTOP, 8);

    auto* shapeRow = new wxBoxSizer(wxHORIZONTAL);
    shapeRow->Add(new wxStaticText(this, wxID_ANY, "Type"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    shapeRow->Add(m_shape = new wxChoice(this, kIdShape), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    shapeRow->Add(MakeEdit(this, kIdFileName, true, 220), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    shapeRow->Add(new wxButton(this, kIdChooseFile, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
                  0, wxALIGN_CENTER_VERTICAL);
    top->Add(shapeRow, 0, wxEXPAND | wxALL, 8);

    auto* grid = new wxFlexGridSizer(5, wxSize(8, 4));
    grid->AddGrowableCol(1);
    // Adds exactly one row of the five-column grid. The unit goes through FromUTF8 because "fs²"
    // is not plain ASCII.
    const auto addVaried = [&](const char* label, CParserEdit* edit, int deviationId, const char* unit) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(edit, 1, wxEXPAND);
        grid->Add(new wxStaticText(this, wxID_ANY, "+/-"), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(MakeEdit(this, deviationId, false, 90), 0);
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(unit)), 0, wxALIGN_CENTER_VERTICAL);
    };
    addVaried("FWHH", m_edits[2], kIdDurationSigma, "ps");
    addVaried("TempShift", m_edits[3], kIdShiftSigma, "ps");
    addVaried("wavelength", m_edits[4], kIdWavelengthSigma, "nm");
    addVaried("Chirp", m_edits[5], kIdChirpSigma, "fs²");
    addVaried("energy", m_edits[6], kIdEnergySigma, "J");
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* coupling = MakeRowGrid();
    AddRow(coupling, this, "transmission T", m_edits[0], "%");
    AddRow(coupling, this, "phase phi_0", m_edits[1], "rad");
    top->Add(coupling, 0, wxEXPAND | wxALL, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdZeroDeviations, "zero deviations"));
    buttons->AddStretchSpacer();
    buttons->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);

    // The exchange is run for its last step, which shows or hides the file controls; m_nShape is
    // not changed by it.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateData(true); }, kIdShape);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Typed entries are read first, otherwise writing the zeros back would also reset the
        // other fields to their older values.
        UpdateData(true);
        m_dDeviations.fill(0.0);
        UpdateData(false);
    }, kIdZeroDeviations);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        UpdateData(true);
        ChooseFileInto(*this, false, "", "", "file (*.*)|*.*||", m_strFileName);
    }, kIdChooseFile);
}

void CDialogPulseInjection::LoadSettings(const CNLSEParameter& p) {
    m_strFileName = p.NLSE_PULSE_INJECT_PULSE_FILENAME;
    m_nShape = p.NLSE_PI_PULSE_SHAPE;
    // The order must match kDeviationIds and the indices used in StoreSettings.
    m_dDeviations = {p.NLSE_PI_FWHM_SIGMA, p.NLSE_PI_TEMP_SHIFT_SIGMA, p.NLSE_PI_WAVELENGTH_SIGMA,
                     p.NLSE_PI_CHIRP_SIGMA, p.NLSE_PI_ENERGY_SIGMA};
}

void CDialogPulseInjection::StoreSettings(CNLSEParameter& p) const {
    p.NLSE_PI_FWHM_SIGMA = m_dDeviations[0];
    p.NLSE_PI_TEMP_SHIFT_SIGMA = m_dDeviations[1];
    p.NLSE_PI_WAVELENGTH_SIGMA = m_dDeviations[2];
    p.NLSE_PI_CHIRP_SIGMA = m_dDeviations[3];
    p.NLSE_PI_ENERGY_SIGMA = m_dDeviations[4];
    p.NLSE_PI_PULSE_SHAPE = m_nShape;
    p.NLSE_PULSE_INJECT_PULSE_FILENAME = m_strFileName;
}

bool CDialogPulseInjection::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // The parsers are attached before the UpdateData(false) below, so that the edits are filled
    // with their parsers in place.
    if (m_pParameter != nullptr)
        for (CParserEdit* edit : m_edits) edit->SetParser(AttachedParser(m_pParameter), true);
    UpdateData(false);
    m_shape->Clear();
    // The position in this list is the stored shape number, for example 2 for "Parabolic", so
    // reordering would change the meaning of stored settings.
    for (const char* item : {"Gauss", "Sech", "Parabolic", "Rect", "Parabolic Spec", "Rect Spec", "Soliton Fit",
                             "from file ..."})
        m_shape->Append(item);
    // With eight entries, 0 to 7 are selected as they are; a stored 8 or -1 is out of range for
    // SetSelection and shows as no selection.
    m_shape->SetSelection(m_nShape >= 0 && m_nShape < static_cast<int>(m_shape->GetCount()) ? m_nShape : wxNOT_FOUND);
    StoreBack();
    return true;
}

void CDialogPulseInjection::OnOK() {
    if (!UpdateData(true)) return;
    // The shape is not part of DoDataExchange and is taken over here, after the other entries were
    // accepted. A refused entry or Cancel therefore leaves m_nShape as loaded.
    m_nShape = m_shape->GetSelection();
    CMyDialog::OnOK();
}

void CDialogPulseInjection::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    for (size_t k = 0; k < kDeviationIds.size(); ++k) DDX_Text(pDX, kDeviationIds[k], m_dDeviations[k]);
    DDX_Text(pDX, kIdFileName, m_strFileName);
    for (size_t k = 0; k < m_edits.size(); ++k) DDX_ParameterText(pDX, kEditIds[k], kEditRows[k], m_edits[k]);
    // Runs in both directions of the exchange, so visibility follows the selection at each
    // UpdateData. Layout is needed afterwards because the sizer gives hidden windows no space.
    const bool fromFile = m_shape->GetSelection() == kShapeFromFile;
    FindWindow(kIdFileName)->Show(fromFile);
    FindWindow(kIdChooseFile)->Show(fromFile);
    Layout();
}

}  // namespace lumivo
