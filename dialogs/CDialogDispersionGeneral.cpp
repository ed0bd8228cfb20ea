/*
 * Runs the dialog in which a dispersion model is chosen, set up and charted. Ticks and typed
 * limits travel through DoDataExchange, which also writes the model number into the parameter set,
 * and DrawDispersionChart then computes the curve from that set. The handlers therefore share one
 * order: read the fields, correct the flags, show them, redraw. OnSetup copies values between the
 * set and the dialog of the chosen model. Model, retarded flag and set-up values are changed in
 * the parameter set at once, not when the dialog closes.
 */
#include "CDialogDispersionGeneral.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>

#include "CChartCtrl.h"
#include "CDialogDispersion.h"
#include "CDialogPCF.h"
#include "CDialogSellmeier.h"
#include "CNLSEParameter.h"
#include "CStaticPNG.h"
#include "ColorRef.h"
#include "DataExchange.h"
#include "CLumivoDoc.h"
#include "ResourceImages.h"
#include "ParameterDialogOpeners.h"

namespace lumivo {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// NLSE_BETA4 ... NLSE_BETA14 of a set, in order.
std::array<double*, 11> HigherBetas(CNLSEParameter& p) {
    // The pointers lead into the set itself, so writing through them changes it, and they are
    // valid as long as the set is. Index k is beta(k + 4), matching m_dBeta of the Taylor set-up.
    return {&p.NLSE_BETA4, &p.NLSE_BETA5, &p.NLSE_BETA6,  &p.NLSE_BETA7,  &p.NLSE_BETA8, &p.NLSE_BETA9,
            &p.NLSE_BETA10, &p.NLSE_BETA11, &p.NLSE_BETA12, &p.NLSE_BETA13, &p.NLSE_BETA14};
}

// NLSE_SELLMEIER_A ... NLSE_SELLMEIER_C3 of a set, in order.
std::array<double*, 7> SellmeierOf(CNLSEParameter& p) {
    return {&p.NLSE_SELLMEIER_A,  &p.NLSE_SELLMEIER_B1, &p.NLSE_SELLMEIER_B2, &p.NLSE_SELLMEIER_B3,
            &p.NLSE_SELLMEIER_C1, &p.NLSE_SELLMEIER_C2, &p.NLSE_SELLMEIER_C3};
}

template <typename Dialog>
std::array<double*, 7> SellmeierOf(Dialog& d) {
    // Must list the coefficients in the same order as the overload for the parameter set, because
    // CopyValues pairs them by index alone. For a CNLSEParameter the plain function is preferred
    // to this template.
    return {&d.m_dA, &d.m_dB1, &d.m_dB2, &d.m_dB3, &d.m_dC1, &d.m_dC2, &d.m_dC3};
}

void CopyValues(const std::array<double*, 7>& from, const std::array<double*, 7>& to) {
    for (size_t i = 0; i < from.size(); ++i) *to[i] = *from[i];
}

// Rows of the parameter set that OnSetup exchanges with the photonic crystal dialog, as
// expressions rather than bare numbers.
constexpr int kRowPitch = 13;
constexpr int kRowHoleDiameter = 14;

}  // namespace

CDialogDispersionGeneral::CDialogDispersionGeneral(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "dispersion term") {
    auto* use = new wxButton(this, kIdUse, "Use dispersion");
    use->SetBitmap(LoadResourceBitmap("use-dispersion.png", 24));
    auto* doNotUse = new wxButton(this, kIdDoNotUse, "do not use dispersion");
    doNotUse->SetBitmap(LoadResourceBitmap("no-dispersion.png", 24));
    // Enter therefore acts as "Use dispersion".
    use->SetDefault();

    auto* models = new wxStaticBoxSizer(wxVERTICAL, this, "dispersion model");
    models->Add(new wxCheckBox(this, kIdTaylor, "Taylor expansion series"), 0, wxALL, 3);
    models->Add(new wxCheckBox(this, kIdSellmeier, "Sellmeier coefficients"), 0, wxALL, 3);
    models->Add(new wxCheckBox(this, kIdPcf, "photonic crystal fiber"), 0, wxALL, 3);
    models->Add(new wxCheckBox(this, kIdHollowCore, "gas-filled silica-hollow core fiber"), 0, wxALL, 3);
    models->Add(new wxButton(this, kIdSetup, "Setup >>"), 0, wxALIGN_RIGHT | wxALL, 3);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(models, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(new wxCheckBox(this, kIdRetarded, "force retarded time frame (beta0=beta1=0)\n@ data array center wavelength"),
              0, wxBOTTOM, 8);
    left->AddStretchSpacer();
    left->Add(use, 0, wxEXPAND | wxBOTTOM, 4);
    left->Add(doNotUse, 0, wxEXPAND);

    auto* picture = new CStaticPNG(this, kIdPicture);
    picture->SetPicture(LoadResourceBitmap("dispersion-term.png", 480));

    auto* quantities = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, label] : {std::pair{kIdBeta0, "beta 0"}, {kIdBeta1, "beta 1"}, {kIdBeta2, "beta 2"}, {kIdD, "D"}})
        quantities->Add(new wxCheckBox(this, id, label), 0, wxRIGHT, 10);

    const auto number = [this](int id) { return new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(80, -1)); };
    auto* ranges = new wxFlexGridSizer(5, wxSize(6, 3));
    ranges->Add(new wxCheckBox(this, kIdAutoY, "auto y"), 0, wxALIGN_CENTER_VERTICAL);
    ranges->Add(new wxStaticText(this, wxID_ANY, "min"), 0, wxALIGN_CENTER_VERTICAL);
    ranges->Add(number(kIdYMin));
    ranges->Add(new wxStaticText(this, wxID_ANY, "max"), 0, wxALIGN_CENTER_VERTICAL);
    ranges->Add(number(kIdYMax));
    ranges->Add(new wxCheckBox(this, kIdAutoX, "auto x"), 0, wxALIGN_CENTER_VERTICAL);
    ranges->Add(new wxStaticText(this, wxID_ANY, "min"), 0, wxALIGN_CENTER_VERTICAL);
    ranges->Add(number(kIdXMin));
    ranges->Add(new wxStaticText(this, wxID_ANY, "max"), 0, wxALIGN_CENTER_VERTICAL);
    ranges->Add(number(kIdXMax));

    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(picture, 0, wxBOTTOM, 6);
    right->Add(new CChartCtrl(this, kIdChart, wxDefaultPosition, wxSize(480, 280)), 1, wxEXPAND | wxBOTTOM, 6);
    right->Add(quantities, 0, wxBOTTOM, 6);
    right->Add(ranges, 0);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 0, wxEXPAND | wxALL, 8);
    top->Add(right, 1, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // Each box is paired with the address of its flag, so one handler serves the whole group. The
    // pointers lead to members of this dialog and live as long as the bindings.
    for (auto [id, flag] : {std::pair{kIdTaylor, &m_bTaylor}, {kIdSellmeier, &m_bSellmeier}, {kIdPcf, &m_bPcf}})
        Bind(wxEVT_CHECKBOX, [this, flag](wxCommandEvent&) { OnModel(flag); }, id);
    for (auto [id, flag] : {std::pair{kIdBeta0, &m_bBeta0}, {kIdBeta1, &m_bBeta1}, {kIdBeta2, &m_bBeta2}, {kIdD, &m_bD}})
        Bind(wxEVT_CHECKBOX, [this, flag](wxCommandEvent&) { OnQuantity(flag); }, id);
    // The auto boxes are independent switches, so they pass nullptr and leave the chosen quantity
    // alone. Typed limits have no handler of their own here; they take effect at the next read and
    // redraw, such as a click on one of these boxes.
    for (int id : {kIdAutoX, kIdAutoY}) Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnQuantity(nullptr); }, id);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetup(); }, kIdSetup);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(kIdUse); }, kIdUse);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(kIdDoNotUse); }, kIdDoNotUse);
}

bool CDialogDispersionGeneral::OnInitDialog() {
    if (m_pParameter) {
        // A type other than 0, 1 or 2 leaves all three flags clear, and DoDataExchange then keeps
        // that type instead of replacing it.
        const int type = m_pParameter->NLSE_TYPE_OF_DISPERSION;
        m_bTaylor = type == 0;
        m_bSellmeier = type == 1;
        m_bPcf = type == 2;
    }
    // Each opening starts with D, whatever was charted before.
    m_bBeta0 = m_bBeta1 = m_bBeta2 = 0;
    m_bD = 1;
    CMyDialog::OnInitDialog();
    UpdateData(false);
    DrawDispersionChart();
    return true;
}

void CDialogDispersionGeneral::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // The hollow-core model comes only from parameter files; it cannot be chosen here.
    if (auto* hollowCore = static_cast<wxCheckBox*>(pDX->PrepareCtrl(kIdHollowCore))) {
        hollowCore->SetValue(false);
        hollowCore->Disable();
    }
    try {
        DDX_Check(pDX, kIdTaylor, m_bTaylor);
        DDX_Check(pDX, kIdSellmeier, m_bSellmeier);
        DDX_Check(pDX, kIdPcf, m_bPcf);
        // Bound straight to the parameter set, with no copy in the dialog, so leaving with Esc
        // does not bring the old flag back.
        if (m_pParameter) DDX_Check(pDX, kIdRetarded, m_pParameter->NLSE_FORCE_RETARDED_TIME_FRAME);
        DDX_Check(pDX, kIdBeta0, m_bBeta0);
        DDX_Check(pDX, kIdBeta1, m_bBeta1);
        DDX_Check(pDX, kIdBeta2, m_bBeta2);
        DDX_Check(pDX, kIdD, m_bD);
        DDX_Check(pDX, kIdAutoX, m_bAutoX);
        DDX_Check(pDX, kIdAutoY, m_bAutoY);
        DDX_Text(pDX, kIdYMin, m_dYMin);
        DDX_Text(pDX, kIdYMax, m_dYMax);
        DDX_Text(pDX, kIdXMin, m_dXMin);
        DDX_Text(pDX, kIdXMax, m_dXMax);
    } catch (const CDataExchangeFailure&) {
        // The boxes are read before the number fields, so when a limit is refused the ticks are
        // already known. The model is stored here too before the failure travels on; otherwise a
        // bad axis limit would hold back the model choice.
        if (m_pParameter) m_pParameter->NLSE_TYPE_OF_DISPERSION = m_bPcf ? 2 : m_bSellmeier ? 1 : m_bTaylor ? 0 : m_pParameter->NLSE_TYPE_OF_DISPERSION;
        throw;
    }
    // The last ticked model wins; with none ticked the set keeps its model (a hollow core, say).
    if (m_pParameter) m_pParameter->NLSE_TYPE_OF_DISPERSION = m_bPcf ? 2 : m_bSellmeier ? 1 : m_bTaylor ? 0 : m_pParameter->NLSE_TYPE_OF_DISPERSION;
}

DispersionQuantity CDialogDispersionGeneral::Quantity() const {
    // OnQuantity keeps a single flag set, so this order matters just when several were set some
    // other way; beta0 then comes first.
    if (m_bBeta0) return DispersionQuantity::Beta0;
    if (m_bBeta1) return DispersionQuantity::Beta1;
    if (m_bBeta2) return DispersionQuantity::Beta2;
    if (m_bD) return DispersionQuantity::D;
    return DispersionQuantity::None;
}

void CDialogDispersionGeneral::DrawDispersionChart() {
    const DispersionQuantity quantity = Quantity();
    // With no quantity chosen the previous title stays.
    if (quantity != DispersionQuantity::None) m_strYTitle = DispersionQuantityTitle(quantity);
    // Automatic limits go into separate shown values, so the typed m_dXMin and m_dXMax are kept
    // and apply again once "auto x" is cleared.
    m_dShownXMin = m_bAutoX ? 250.0 : m_dXMin;
    m_dShownXMax = m_bAutoX ? 2400.0 : m_dXMax;
    double fallbackOmega0 = 0.0;
    // A model without a centre of its own is drawn around the centre of the document's field.
    if (m_pDoc) fallbackOmega0 = kTwoPi * m_pDoc->GetFirstField().sample_axis.GetFrequencyNull();
    if (m_pParameter)
        m_curve = ComputeDispersionCurve(*m_pParameter, quantity, m_dShownXMin, m_dShownXMax, fallbackOmega0);
    else
        m_curve = CDispersionCurve();
    // Has to follow the calculation, because automatic y limits are the extremes of the curve just
    // computed.
    m_dShownYMin = m_bAutoY ? m_curve.minimum : m_dYMin;
    m_dShownYMax = m_bAutoY ? m_curve.maximum : m_dYMax;

    // Without a chart control the drawing is skipped, but m_curve and the shown limits are already
    // up to date.
    if (auto* chart = dynamic_cast<CChartCtrl*>(FindWindow(kIdChart))) {
        CChartModel& model = chart->Model();
        model.RemoveAllSeries();
        ChartAxis& y = model.Axis(ChartAxisId::kLeftY);
        y.title = m_strYTitle;
        y.showTitle = true;
        // The axes stay fixed even with the auto boxes ticked, since the limits were settled
        // above.
        y.automatic = false;
        y.fixedRange = {m_dShownYMin, m_dShownYMax};
        ChartAxis& x = model.Axis(ChartAxisId::kX);
        x.title = "Wavelength (nm)";
        x.showTitle = true;
        x.automatic = false;
        x.fixedRange = {m_dShownXMin, m_dShownXMax};
        ChartSeries series;
        series.name = "b2";
        series.x = m_curve.wavelength;
        series.y = m_curve.value;
        series.lineWidth = 2.0;
        series.lineColour = MakeRgb(0, 90, 200);
        model.AddSeries(std::move(series));
        model.SetLegend(ChartLegendPlace::kNone, false);
        model.chartAreaFill = FromWxColour(GetBackgroundColour());
        model.plotAreaFill = kChartWhite;
        chart->Redraw();
    }
    UpdateData(false);
}

// Makes the three boxes behave like radio buttons. With the crystal fibre active, a click on
// Taylor is read as both ticked and stores type 2; the flags are then reset, and UpdateData(false)
// passes through DoDataExchange again and stores 0. The chart must be drawn after that second
// pass. Clicking the ticked box ticks it again.
void CDialogDispersionGeneral::OnModel(int* chosen) {
    UpdateData(true);
    m_bTaylor = m_bSellmeier = m_bPcf = 0;
    *chosen = 1;
    UpdateData(false);
    DrawDispersionChart();
}

void CDialogDispersionGeneral::OnQuantity(int* chosen) {
    UpdateData(true);
    if (chosen) {
        m_bBeta0 = m_bBeta1 = m_bBeta2 = m_bD = 0;
        *chosen = 1;
    }
    UpdateData(false);
    DrawDispersionChart();
}

int CDialogDispersionGeneral::RunSetupDialog(CMyDialog& dialog) { return dialog.ShowModal(); }

void CDialogDispersionGeneral::OnSetup() {
    // Brings the ticks up to date first, so the branch taken and the retarded flag copied below
    // match what is on screen.
    UpdateData(true);
    if (m_pParameter && m_bTaylor) {
        CNLSEParameter& p = *m_pParameter;
        CDialogDispersion dialog(this);
        dialog.m_pParameter = m_pParameter;
        dialog.m_pDoc = m_pDoc;
        CTaylorDispersionSetup& s = dialog.m_setup;
        const auto betas = HigherBetas(p);
        s.m_dBeta1 = p.NLSE_BETA1;
        for (size_t k = 0; k < betas.size(); ++k) s.m_dBeta[k] = *betas[k];
        // The set holds the limits in metres and the dialog shows nanometres: 400e-9 becomes 400
        // and goes back as 400 * 1e-9. The centre wavelength is copied without scaling.
        s.m_dTrustFrom = p.NLSE_DISPERSION_LIMIT_BLUE * 1e9;
        s.m_dTrustTo = p.NLSE_DISPERSION_LIMIT_RED * 1e9;
        s.m_dCenterWavelength = p.NLSE_DISPERSION_TAYLOR_WAVELENGTH;
        s.m_bForceRetarded = p.NLSE_FORCE_RETARDED_TIME_FRAME;
        RunSetupDialog(dialog);
        // beta2 and beta3 are missing from this copy because the Taylor dialog stores them in the
        // set itself.
        p.NLSE_BETA1 = s.m_dBeta1;
        for (size_t k = 0; k < betas.size(); ++k) *betas[k] = s.m_dBeta[k];
        p.NLSE_DISPERSION_LIMIT_BLUE = s.m_dTrustFrom * 1e-9;
        p.NLSE_DISPERSION_LIMIT_RED = s.m_dTrustTo * 1e-9;
        p.NLSE_DISPERSION_TAYLOR_WAVELENGTH = s.m_dCenterWavelength;
        p.NLSE_FORCE_RETARDED_TIME_FRAME = s.m_bForceRetarded;
    } else if (m_pParameter && m_bSellmeier) {
        CDialogSellmeier dialog(this);
        CopyValues(SellmeierOf(*m_pParameter), SellmeierOf(dialog));
        RunSetupDialog(dialog);
        CopyValues(SellmeierOf(dialog), SellmeierOf(*m_pParameter));
    } else if (m_pParameter && m_bPcf) {
        CNLSEParameter& p = *m_pParameter;
        CDialogPCF dialog(this);
        dialog.m_strPitch = p.GetExpression(kRowPitch);
        dialog.m_strHole = p.GetExpression(kRowHoleDiameter);
        // Hole diameter over pitch, so a hole of 1 with a pitch of 2 gives 0.5. A pitch of 0 gives
        // infinity or NaN, which the next line turns into 0.
        dialog.m_dHoleRatio = p.GetValue(kRowHoleDiameter) / p.GetValue(kRowPitch);
        if (!std::isfinite(dialog.m_dHoleRatio)) dialog.m_dHoleRatio = 0.0;
        CopyValues(SellmeierOf(p), SellmeierOf(dialog));
        RunSetupDialog(dialog);
        p.SetExpression(kRowPitch, dialog.m_strPitch);
        p.SetExpression(kRowHoleDiameter, dialog.m_strHole);
        CopyValues(SellmeierOf(dialog), SellmeierOf(p));
    }
    // The set-up may have changed the retarded flag, so the box is refreshed before the curve is
    // recomputed.
    UpdateData(false);
    DrawDispersionChart();
}

void CDialogDispersionGeneral::Close(int result) {
    // A refused field keeps the dialog open, for "do not use dispersion" as well.
    if (UpdateData(true)) CloseDialog(result);
}

}  // namespace lumivo

namespace lumivo {

// Forwards to the opener registered under this number and returns its result; the dialog is not
// created here.
int OpenDispersionTermDialog(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& parameter) {
    // 2002: the pane's "dispersion" button.
    return FindTermDialogOpener(2002)(parent, doc, parameter);
}

}  // namespace lumivo
