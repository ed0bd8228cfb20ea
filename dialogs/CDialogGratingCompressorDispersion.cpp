/*
 * Lets the user enter a grating pair and see its dispersion follow the input. The numbers live in
 * m_grating, which also does the calculating; the dialog moves them to and from the fields.
 * Leaving an input field or pressing "littrow" goes through Recalculate, which saves the fields,
 * applies one operation of m_grating and loads the fields again. OK repeats the calculation and
 * closes the dialog only if the order has a diffracted beam.
 */
#include "CDialogGratingCompressorDispersion.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "CStaticPNG.h"
#include "DataExchange.h"
#include "DocumentRecords.h"
#include "DispersionDialogSupport.h"
#include "ResourceImages.h"
#include "UiServices.h"

namespace lumivo {

CDialogGratingCompressorDispersion::CDialogGratingCompressorDispersion(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Grating") {
    auto* inputs = new wxFlexGridSizer(3, wxSize(8, 4));
    inputs->AddGrowableCol(1);
    const auto field = [this](int id, long style = 0) { return new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(150, -1), style); };
    AddFieldRow(this, inputs, "wavelength", field(kIdWavelength), "nm");
    // Read-only for the user, yet exchanged in both directions like the inputs, so the order set
    // by the caller comes back unchanged.
    AddFieldRow(this, inputs, "diffraction order", field(kIdOrder, wxTE_READONLY), "");
    AddFieldRow(this, inputs, "angle of incidence", field(kIdIncidence), "\u00b0");
    AddFieldRow(this, inputs, "groove frequency", field(kIdGrooveFrequency), "lines/mm");
    AddFieldRow(this, inputs, "grating period", field(kIdPeriod), "nm");
    AddFieldRow(this, inputs, "angle of diffraction", field(kIdDiffraction, wxTE_READONLY), "\u00b0");

    auto* results = new wxFlexGridSizer(3, wxSize(8, 4));
    results->AddGrowableCol(1);
    AddFieldRow(this, results, "beta2", field(kIdBeta2, wxTE_READONLY), "ps\u00b2/m");
    AddFieldRow(this, results, "beta3", field(kIdBeta3, wxTE_READONLY), "ps\u00b3/m");
    AddFieldRow(this, results, "beta4", field(kIdBeta4, wxTE_READONLY), "ps^4/m");
    auto* resultBox = new wxStaticBoxSizer(wxVERTICAL, this, "Single pass (grating pair) dispersion:");
    resultBox->Add(results, 0, wxEXPAND | wxALL, 4);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(inputs, 0, wxEXPAND);
    left->Add(new wxButton(this, kIdLittrow, "littrow"), 0, wxALIGN_RIGHT | wxTOP, 4);
    left->Add(resultBox, 0, wxEXPAND | wxTOP, 8);

    auto* picture = new CStaticPNG(this, kIdPicture);
    picture->SetPicture(LoadResourceBitmap("grating-pair.png", 240));

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 1, wxEXPAND | wxALL, 8);
    body->Add(picture, 0, wxALL, 8);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    BindKillFocus(FindWindow(kIdWavelength), [this] { Recalculate(&CGratingPairDispersion::Calculate); });
    BindKillFocus(FindWindow(kIdIncidence), [this] { Recalculate(&CGratingPairDispersion::Calculate); });
    // Groove frequency and period are two forms of one quantity: 1000 lines/mm is a period of 1000
    // nm. The field left last therefore has its own operation, so that the other one follows it;
    // wavelength and angle need just the plain calculation.
    BindKillFocus(FindWindow(kIdGrooveFrequency), [this] { Recalculate(&CGratingPairDispersion::TakeGrooveFrequency); });
    BindKillFocus(FindWindow(kIdPeriod), [this] { Recalculate(&CGratingPairDispersion::TakePeriod); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Recalculate(&CGratingPairDispersion::SetLittrow); }, kIdLittrow);
}

void CDialogGratingCompressorDispersion::Calculate() { m_grating.Calculate(); }

void CDialogGratingCompressorDispersion::TakeSettings(const CGratingCompressorSettings& settings) {
    m_grating.m_dWavelength = settings.wavelength_nm;
    m_grating.m_nOrder = settings.diffraction_order;
    m_grating.m_dIncidence = settings.angle_of_incidence_deg;
    m_grating.m_dGrooveFrequency = settings.groove_frequency_per_mm;
    m_grating.m_dPeriod = settings.grating_period_nm;
    // Calculated at once, so a caller can use the results without showing the dialog.
    Calculate();
}

// Writes the five inputs alone; the angle of diffraction and the betas are derived from them and
// have no place in the settings.
void CDialogGratingCompressorDispersion::StoreSettings(CGratingCompressorSettings& settings) const {
    settings.wavelength_nm = m_grating.m_dWavelength;
    settings.diffraction_order = m_grating.m_nOrder;
    settings.angle_of_incidence_deg = m_grating.m_dIncidence;
    settings.groove_frequency_per_mm = m_grating.m_dGrooveFrequency;
    settings.grating_period_nm = m_grating.m_dPeriod;
}

bool CDialogGratingCompressorDispersion::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // m_grating is public and may have been filled without TakeSettings, so the results are
    // computed again before they are first shown.
    Calculate();
    UpdateData(false);
    return true;
}

void CDialogGratingCompressorDispersion::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // A grating whose wavelength, groove frequency or period cannot be is refused before anything
    // is stored; a text that is no number is left to the exchange of its field.
    if (pDX->m_bSaveAndValidate)
        for (const auto& [id, range] : {std::pair{kIdWavelength, kGratingWavelengthRange},
                                        std::pair{kIdGrooveFrequency, kGrooveFrequencyRange},
                                        std::pair{kIdPeriod, kGratingPeriodRange}})
            if (const std::optional<double> value = PeekNumber(pDX, id)) DDV_Range(pDX, id, *value, range);
    // Reached in a save only after the range checks above, so an out-of-range period cannot leave
    // a new wavelength stored beside the old period.
    DDX_Text(pDX, kIdWavelength, m_grating.m_dWavelength);
    DDX_Text(pDX, kIdOrder, m_grating.m_nOrder);
    DDX_Text(pDX, kIdIncidence, m_grating.m_dIncidence);
    DDX_Text(pDX, kIdGrooveFrequency, m_grating.m_dGrooveFrequency);
    DDX_Text(pDX, kIdPeriod, m_grating.m_dPeriod);
    // Computed numbers go to their fields only: without a diffracted beam they are not numbers.
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, kIdBeta2, m_grating.m_dBeta2);
        DDX_Text(pDX, kIdBeta3, m_grating.m_dBeta3);
        DDX_Text(pDX, kIdBeta4, m_grating.m_dBeta4);
        DDX_Text(pDX, kIdDiffraction, m_grating.m_dDiffraction);
    }
}

void CDialogGratingCompressorDispersion::Recalculate(void (CGratingPairDispersion::*change)()) {
    // The message of a refused field takes the focus from the next field, which must not start a
    // second exchange.
    if (m_bExchanging) return;
    // Stays set until the fields are loaded again, so a focus change during either exchange
    // returns at the check above.
    m_bExchanging = true;
    UpdateData(true);
    (m_grating.*change)();
    UpdateData(false);
    m_bExchanging = false;
}

void CDialogGratingCompressorDispersion::OnOK() {
    // A refused field keeps the dialog open with nothing calculated.
    if (!UpdateData(true)) return;
    // Enter can press OK while the focus is still in a field, so no leave handler need have run;
    // the results are brought up to date here before the beam is judged.
    Calculate();
    UpdateData(false);
    // The grating equation may ask for a sine beyond 1: at normal incidence the first order of
    // 1000 nm on a 400 nm period would need 2.5. The dialog then stays open for a correction, and
    // callers that wait for OK do not receive such results.
    if (!m_grating.HasDiffractedBeam()) {
        Ui().MessageBox("This order has no diffracted beam at this wavelength, period and angle of incidence.",
                        "Grating", kMbOk | kMbIconWarning);
        return;
    }
    CloseDialog(wxID_OK);
}

}  // namespace lumivo
