/*
 * Shows the computed curves of a rate-equation element in a chart, with option boxes, colours and
 * read-only figures below it. A changed option is first stored into the members by
 * UpdateData(true); BuildChart then computes the results from m_pSource, fills the chart model and
 * redraws. The figures travel one way, from m_results to their fields, and are written only when
 * the computation had results. m_pSource has to be set before the dialog runs, since OnInitDialog
 * already builds the chart.
 */
#include "CDialogRateEquationAccess.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CChartCtrl.h"
#include "CDialogReplaceCommabyDot.h"
#include "CNLSEParameter.h"
#include "CPaletteColorButton.h"
#include "CPropertySheetRateEquation.h"
#include "DataExchange.h"
#include "ShadePalette.h"
#include "UiServices.h"

namespace lumivo {

CDialogRateEquationAccess::CDialogRateEquationAccess(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Results") {
    std::vector<ColorRef> palette(ShadePalette().begin(), ShadePalette().end());
    // All five colour buttons offer the same shade palette, laid out in the same number of
    // columns.
    const auto colourButton = [&](wxWindow* owner, int id, ColorRef colour) {
        auto* button = new CPaletteColorButton(owner, id, colour);
        button->SetPalette(palette, kShadePaletteColumns);
        return button;
    };
    const auto figure = [](wxWindow* owner, int id) {
        return new wxTextCtrl(owner, id, "", wxDefaultPosition, wxSize(80, -1), wxTE_READONLY);
    };

    // One row per curve: show box, colour, copy button, then gain, minimum and maximum.
    struct Row {
        const char* label;
        int show, colour, copy, gain, min, max;
        ColorRef initial;
    };
    // Builds the block of one direction. The parameter is a reference to an array of exactly two
    // rows, pump and signal, so a list of another length does not compile.
    const auto direction = [&](const char* title, const Row(&rows)[2]) {
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
        wxWindow* box = group->GetStaticBox();
        // Seven columns: label, show box, colour, copy button and three figures. The first four
        // have empty headings, which must still be added to keep the cells in step; headings and
        // two rows give 21 cells.
        auto* grid = new wxFlexGridSizer(7, wxSize(6, 4));
        for (const char* head : {"", "", "", "", "gain (dB/m)", "min (W)", "max (W)"})
            grid->Add(new wxStaticText(box, wxID_ANY, head), 0, wxALIGN_BOTTOM);
        for (const Row& row : rows) {
            grid->Add(new wxStaticText(box, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(new wxCheckBox(box, row.show, ""), 0, wxALIGN_CENTER);
            grid->Add(colourButton(box, row.colour, row.initial), 0, wxALIGN_CENTER_VERTICAL);
            grid->Add(new wxButton(box, row.copy, row.label), 0, wxEXPAND);
            grid->Add(figure(box, row.gain));
            grid->Add(figure(box, row.min));
            grid->Add(figure(box, row.max));
        }
        group->Add(grid, 0, wxALL, 4);
        return group;
    };
    // The default colours of the members are already set here, as member initialisers run before
    // the constructor body, so the buttons start with the same colours as the chart.
    const Row forward[2] = {
        {"pump", kIdShowForwardPump, kIdForwardPumpColour, kIdCopyForwardPump, kIdForwardPumpGain,
         kIdForwardPumpMin, kIdForwardPumpMax, m_forwardPumpColour},
        {"signal", kIdShowForwardSignal, kIdForwardSignalColour, kIdCopyForwardSignal, kIdForwardSignalGain,
         kIdForwardSignalMin, kIdForwardSignalMax, m_forwardSignalColour},
    };
    const Row backward[2] = {
        {"pump", kIdShowBackwardPump, kIdBackwardPumpColour, kIdCopyBackwardPump, kIdBackwardPumpGain,
         kIdBackwardPumpMin, kIdBackwardPumpMax, m_backwardPumpColour},
        {"signal", kIdShowBackwardSignal, kIdBackwardSignalColour, kIdCopyBackwardSignal,
         kIdBackwardSignalGain, kIdBackwardSignalMin, kIdBackwardSignalMax, m_backwardSignalColour},
    };
    auto* inversion = new wxBoxSizer(wxHORIZONTAL);
    inversion->Add(new wxCheckBox(this, kIdInversion, "inversion"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    inversion->Add(colourButton(this, kIdSecondAxisColour, m_secondAxisColour), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    inversion->Add(new wxButton(this, kIdCopyInversion, "inversion"), 0, wxRIGHT, 6);
    inversion->Add(figure(this, kIdInversionFirst), 0, wxRIGHT, 6);
    inversion->Add(figure(this, kIdInversionSecond), 0, wxRIGHT, 12);
    inversion->Add(new wxCheckBox(this, kIdHeat, "dissipated power"), 0, wxALIGN_CENTER_VERTICAL);

    auto* chartOptions = new wxStaticBoxSizer(wxVERTICAL, this, "Chart");
    wxWindow* box = chartOptions->GetStaticBox();
    auto* options = new wxGridSizer(2, wxSize(8, 4));
    // Only the first entry names std::pair; the element type is deduced from it and the braced
    // entries that follow are converted to it.
    for (auto [id, label] : {std::pair{kIdLegend, "legend"},
                             {kIdOverlay, "overlay"},
                             {kIdMarkers, "markers"},
                             {kIdLabels, "labels"}})
        options->Add(new wxCheckBox(box, id, label));
    chartOptions->Add(options, 0, wxALL, 4);
    auto* pictureButtons = new wxBoxSizer(wxHORIZONTAL);
    for (auto [id, label] :
         {std::pair{kIdCopyChart, "copy"}, {kIdSaveChart, "save"}, {kIdZoomOut, "zoom out"}})
        pictureButtons->Add(new wxButton(box, id, label), 0, wxRIGHT, 4);
    chartOptions->Add(pictureButtons, 0, wxALL, 4);

    auto* curves = new wxBoxSizer(wxVERTICAL);
    curves->Add(direction("display forward", forward), 0, wxEXPAND | wxBOTTOM, 6);
    curves->Add(direction("display backward", backward), 0, wxEXPAND | wxBOTTOM, 6);
    curves->Add(inversion, 0, wxLEFT, 6);

    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(chartOptions, 0, wxEXPAND | wxBOTTOM, 8);
    side->AddStretchSpacer();
    side->Add(new wxButton(this, wxID_OK, "back"), 0, wxALIGN_RIGHT);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(curves, 0, wxALL, 8);
    bottom->Add(side, 1, wxEXPAND | wxALL, 8);

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_chart = new CChartCtrl(this, kIdChart, wxDefaultPosition, wxSize(720, 360));
    top->Add(m_chart, 1, wxEXPAND | wxALL, 8);  // the chart takes all the dialog's growth
    top->Add(bottom, 0, wxEXPAND);
    SetSizerAndFit(top);

    // Several of these boxes are children of a static box and not of the dialog itself. Command
    // events travel up to the parents, so binding by id on the dialog catches them all. Setting a
    // box from code sends no such event, so UpdateData(false) does not start these handlers.
    for (int id : {kIdShowForwardPump, kIdShowForwardSignal, kIdShowBackwardPump, kIdShowBackwardSignal,
                   kIdLegend, kIdOverlay, kIdMarkers, kIdLabels})
        Bind(
            wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnChartOption(); }, id);
    for (int id : {kIdForwardPumpColour, kIdForwardSignalColour, kIdBackwardPumpColour,
                   kIdBackwardSignalColour, kIdSecondAxisColour})
        Bind(
            wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent&) { OnChartOption(); }, id);
    // The second axis shows either the inversion or the heat load: the two boxes stay opposite.
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            // The exchange reads both boxes, then the one just clicked decides the other. Clearing
            // "inversion" gives m_bInversion = false, so m_bHeat becomes true and the second axis
            // changes over instead of going empty.
            if (!UpdateData(true)) return;
            m_bHeat = !m_bInversion;
            // Needed here because BuildChart writes the fields back only when there are results;
            // without it the other box could keep its old tick.
            UpdateData(false);
            BuildChart();
            Refresh();
        },
        kIdInversion);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            if (!UpdateData(true)) return;
            // The mirror image of the handler above: here the heat box leads and the inversion box
            // follows.
            m_bInversion = !m_bHeat;
            UpdateData(false);
            BuildChart();
            Refresh();
        },
        kIdHeat);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_chart->CopyPicture(); }, kIdCopyChart);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SaveChartPicture(); }, kIdSaveChart);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_chart->ZoomOut(); }, kIdZoomOut);
    // The id is captured by value, since the loop variable is gone by the time a button is
    // pressed.
    for (int id : {kIdCopyForwardPump, kIdCopyForwardSignal, kIdCopyBackwardPump, kIdCopyBackwardSignal,
                   kIdCopyInversion})
        Bind(
            wxEVT_BUTTON, [this, id](wxCommandEvent&) { CopyCurve(id); }, id);
}

// The fields are filled once before BuildChart, which on its own would leave them untouched when
// there are no results.
bool CDialogRateEquationAccess::OnInitDialog() {
    CMyDialog::OnInitDialog();
    UpdateData(false);
    BuildChart();
    return true;
}

// BuildChart reads the members and not the controls, so the exchange must come first. If it fails,
// the chart stays as it was.
void CDialogRateEquationAccess::OnChartOption() {
    if (!UpdateData(true)) return;
    BuildChart();
    Refresh();
}

// Being virtual, this is also the way BuildChart reaches the model, so an override decides which
// model gets filled. This version needs m_chart, which the constructor creates.
CChartModel& CDialogRateEquationAccess::GetChartModel() { return m_chart->Model(); }

// Copies the display members into an options object, so that m_results builds the chart without
// knowing the dialog. m_bHeat is not passed on: it is the opposite of m_bInversion, which alone
// selects the second axis.
void CDialogRateEquationAccess::BuildChart() {
    RateEquationChartOptions options;
    options.forwardPumps = m_bForwardPumps;
    options.forwardSignal = m_bForwardSignal;
    options.backwardPumps = m_bBackwardPumps;
    options.backwardSignal = m_bBackwardSignal;
    options.inversion = m_bInversion;
    options.forwardPumpColour = m_forwardPumpColour;
    options.forwardSignalColour = m_forwardSignalColour;
    options.backwardPumpColour = m_backwardPumpColour;
    options.backwardSignalColour = m_backwardSignalColour;
    options.secondAxisColour = m_secondAxisColour;
    options.legend = m_bLegend;
    options.overlay = m_bOverlay;
    options.markers = m_bMarkers;
    options.labels = m_bLabels;
    // Computed again on each rebuild, even when only a colour changed, so the chart follows the
    // present state of the source. The chart is built whatever the outcome; the flag only decides
    // about the fields.
    const bool computed = m_results.Compute(m_pSource);
    CChartModel& chart = GetChartModel();
    m_results.BuildChart(options, chart);
    // Gives the chart area the dialog's own background colour, so that it blends with its
    // surroundings.
    chart.chartAreaFill = FromWxColour(GetBackgroundColour());
    // This writes the options as well as the figures. Callers must have stored the boxes before,
    // or a fresh click would be undone here.
    if (computed) UpdateData(false);
    m_chart->Redraw();
}

void CDialogRateEquationAccess::SaveChartPicture() {
    std::string path;
    if (!Ui().FileDialog(false, "bmp", "",
                         "Bitmap Files (*.bmp)|*.bmp|Png Files (*.png)|*.png|All Files (*.*)|*.*||", path))
        return;
    m_chart->SaveImage(path);
}

// Picks the array that belongs to the button, asks for the decimal separator and copies the values
// as text. For pumps only the first one, index 0, is copied. The curves come from the last
// Compute, while the inversion is read from the source at the moment of the click.
void CDialogRateEquationAccess::CopyCurve(int buttonId) {
    CDataArrayComplex* array = nullptr;
    // Declared outside the switch because array may point to it until the copy at the end.
    CDataArrayComplex inversion;
    switch (buttonId) {
        case kIdCopyForwardPump:
            array = &m_results.m_forwardPumps[0];
            break;
        case kIdCopyForwardSignal:
            array = &m_results.m_forwardSignal;
            break;
        case kIdCopyBackwardPump:
            array = &m_results.m_backwardPumps[0];
            break;
        case kIdCopyBackwardSignal:
            array = &m_results.m_backwardSignal;
            break;
        // Of the ids bound to this method only kIdCopyInversion arrives here. Without a source it
        // returns before asking anything.
        default:
            if (m_pSource == nullptr) return;
            inversion = m_pSource->inversion;  // the fraction, as the set holds it
            array = &inversion;
            break;
    }
    bool decimalPoint = true;
    // A false return ends the method with nothing copied.
    if (!AskDecimalSeparator(this, decimalPoint)) return;
    CRateEquationResults::CopyAsText(*array, decimalPoint);
}

void CDialogRateEquationAccess::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_CheckFlag(pDX, kIdShowForwardPump, m_bForwardPumps);
    DDX_CheckFlag(pDX, kIdShowForwardSignal, m_bForwardSignal);
    DDX_CheckFlag(pDX, kIdShowBackwardPump, m_bBackwardPumps);
    DDX_CheckFlag(pDX, kIdShowBackwardSignal, m_bBackwardSignal);
    // Computed figures go to their read-only fields only.
    if (!pDX->m_bSaveAndValidate) {
        // Gathers the three field ids and the figures of each curve, so one loop can show all
        // twelve values.
        const struct {
            int gain, min, max;
            RateEquationFigures figures;
        } figures[] = {
            {kIdForwardPumpGain, kIdForwardPumpMin, kIdForwardPumpMax, m_results.m_forwardPumpFigures},
            {kIdForwardSignalGain, kIdForwardSignalMin, kIdForwardSignalMax,
             m_results.m_forwardSignalFigures},
            {kIdBackwardPumpGain, kIdBackwardPumpMin, kIdBackwardPumpMax, m_results.m_backwardPumpFigures},
            {kIdBackwardSignalGain, kIdBackwardSignalMin, kIdBackwardSignalMax,
             m_results.m_backwardSignalFigures},
        };
        // Taken by value on purpose: the table is const, while DDX_Text needs a variable it could
        // also write to.
        for (auto f : figures) {
            DDX_Text(pDX, f.gain, f.figures.gain);
            DDX_Text(pDX, f.min, f.figures.min);
            DDX_Text(pDX, f.max, f.figures.max);
        }
    }
    // Both boxes are exchanged independently; it is the two click handlers that keep them
    // opposite.
    DDX_CheckFlag(pDX, kIdInversion, m_bInversion);
    DDX_CheckFlag(pDX, kIdHeat, m_bHeat);
    DDX_CheckFlag(pDX, kIdLegend, m_bLegend);
    DDX_CheckFlag(pDX, kIdOverlay, m_bOverlay);
    DDX_CheckFlag(pDX, kIdMarkers, m_bMarkers);
    DDX_CheckFlag(pDX, kIdLabels, m_bLabels);
    DDX_PaletteColorButton(pDX, kIdForwardPumpColour, m_forwardPumpColour);
    DDX_PaletteColorButton(pDX, kIdForwardSignalColour, m_forwardSignalColour);
    DDX_PaletteColorButton(pDX, kIdBackwardPumpColour, m_backwardPumpColour);
    DDX_PaletteColorButton(pDX, kIdBackwardSignalColour, m_backwardSignalColour);
    DDX_PaletteColorButton(pDX, kIdSecondAxisColour, m_secondAxisColour);
}

// The sheet owns the results dialog and must stay alive while it runs. The source is set before
// ShowModal, because OnInitDialog computes from it.
void ShowRateEquationResults(wxWindow* parent, CNLSEParameter* parameter) {
    CPropertySheetRateEquation sheet(parent);
    CDialogRateEquationAccess& results = sheet.GetResultsDialog();
    results.m_pSource = parameter;
    results.ShowModal();
}

}  // namespace lumivo
