/*
 * Edits the Raman fraction and n2 of the delayed Raman term and draws its response in a time chart
 * and a spectrum chart. The values live in the parameter set, not in members, so a handler first
 * stores the edits, then has DrawResponseCharts build both charts from the set, and finally
 * refreshes the fields. Without a parameter set the fields are not exchanged and the charts are
 * emptied.
 */
#include "CDialogTermRamanResponse.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include "CChartCtrl.h"
#include "CNLSEParameter.h"
#include "ColorRef.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "ParameterRows.h"
#include "RamanResponseCharts.h"

namespace lumivo {

CDialogTermRamanResponse::CDialogTermRamanResponse(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "term delayed Raman response") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakePicture(this, kIdPicture, "term-raman.png", 820), 0, wxALL, 8);

    auto* charts = new wxBoxSizer(wxHORIZONTAL);
    charts->Add(m_timeChart = new CChartCtrl(this, kIdTimeChart, wxDefaultPosition, wxSize(400, 260)), 1, wxEXPAND | wxRIGHT, 8);
    charts->Add(m_spectrumChart = new CChartCtrl(this, kIdSpectrumChart, wxDefaultPosition, wxSize(400, 260)), 1, wxEXPAND);
    top->Add(charts, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* grid = MakeRowGrid();
    AddRow(grid, this, "f R", MakeEdit(this, kIdRamanFraction));
    AddRow(grid, this, "n2", MakeEdit(this, kIdN2), "m/W");
    auto* response = MakeEdit(this, kIdResponse, false, 520);
    response->Disable();
    AddRow(grid, this, "hR(t) = ", response, "1/fs");
    m_presets = new wxChoice(this, kIdPresets);
    m_presets->Append("select");
    for (const CRamanPreset& preset : kRamanPresets) m_presets->Append(preset.label);
    m_presets->SetSelection(0);
    AddRow(grid, this, "", m_presets);
    AddRow(grid, this, "", new wxCheckBox(this, kIdConvolution, "convolute with current spectrum"));
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(MakeClosingButtons(this, "use term", "exclude term"), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);

    // Neither Enter nor Esc acts here. Bound after the base's handler, so this one runs first.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        // Returning without Skip consumes the key, so neither the default button nor Cancel is
        // triggered.
        if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) return;
        event.Skip();
    });
    BindLeave(FindWindow(kIdResponse), [this] {
        UpdateData(true);
        DrawResponseCharts();
    });
    // The store must come before the drawing, because the charts are built from the parameter set
    // and not from the edits.
    for (int id : {kIdRamanFraction, kIdN2})
        BindLeave(FindWindow(id), [this] {
            UpdateData(true);
            DrawResponseCharts();
            UpdateData(false);
        });
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        UpdateData(true);
        // Entry 0 is "select", so the preset at position k of kRamanPresets has selection k + 1.
        // The selection is passed on unshifted, with 1 standing for the first preset.
        if (m_pParameter != nullptr) ApplyRamanPreset(*m_pParameter, m_presets->GetSelection());
        DrawResponseCharts();
        UpdateData(false);
    }, kIdPresets);
    // The flag is not exchanged: the box shows it by changing itself when clicked.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        UpdateData(true);
        // The flag is flipped, not read from the box: 0 becomes 1, and the next click makes it 0
        // again. The box starts unticked, so the flag must be 0 at opening for the two to agree.
        m_nConvolution = m_nConvolution != 0 ? 0 : 1;
        DrawResponseCharts();
        UpdateData(false);
    }, kIdConvolution);
}

bool CDialogTermRamanResponse::OnInitDialog() {
    CMyDialog::OnInitDialog();
    m_presets->Disable();
    FindWindow(kIdResponse)->Disable();
    m_presets->SetSelection(0);
    // Draws once at the start, as the charts are otherwise redrawn only from the field handlers.
    DrawResponseCharts();
    return true;
}

// Cancel means "exclude term" here, so StoreBack runs before the base handles it.
void CDialogTermRamanResponse::OnCancel() {
    StoreBack();
    CMyDialog::OnCancel();
}

void CDialogTermRamanResponse::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    if (m_pParameter != nullptr) {
        DDX_ParameterText(pDX, kIdRamanFraction, kRowRamanFraction);
        DDX_ParameterText(pDX, kIdN2, kRowN2);
        DDX_Text(pDX, kIdResponse, m_pParameter->NLSE_HR);
    }
}

// Builds both chart models together, so they show the same parameters and the same convolution
// flag.
void CDialogTermRamanResponse::DrawResponseCharts() {
    CChartModel& time = m_timeChart->Model();
    CChartModel& spectrum = m_spectrumChart->Model();
    if (m_pParameter != nullptr) {
        BuildRamanResponseCharts(*m_pParameter, DocumentFirstField(m_pDoc), m_nConvolution != 0, time, spectrum);
    } else {
        time.RemoveAllSeries();
        spectrum.RemoveAllSeries();
    }
    // The fills are set after either branch, so emptied charts get the same colours as filled
    // ones. Redraw comes last, once the model is complete.
    for (CChartCtrl* chart : {m_timeChart, m_spectrumChart}) {
        chart->Model().chartAreaFill = FromWxColour(GetBackgroundColour());
        chart->Model().plotAreaFill = kChartWhite;
        chart->Redraw();
    }
}

}  // namespace lumivo
