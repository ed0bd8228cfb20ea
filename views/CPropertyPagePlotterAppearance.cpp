/*
 * Lays out the font, legend and fill controls and exchanges them with the plotter's settings.
 * Fonts, overlay and fill go through the usual exchange, while the legend's place is set only by
 * the click handlers of its six boxes and is merely shown by the exchange. The boxes therefore act
 * like radio buttons, with LegendType as the one record of which is ticked.
 */
#include "CPropertyPagePlotterAppearance.h"

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CPlotterSettings.h"
#include "DataExchange.h"
#include "PlotterPageRules.h"

namespace lumivo {

namespace {

// The position of a label is the LegendType value its box sets, from 0 for "none" to 5 for
// "topright". It must stay in step with kPlotterLegendBoxIds, which is indexed by the same number.
constexpr const char* kLegendLabels[6] = {"none", "top", "bottom", "left", "right", "topright"};

}  // namespace

CPropertyPagePlotterAppearance::CPropertyPagePlotterAppearance()
    : CPlotterPropertyPage(kTemplateId, "Appearance") {}

void CPropertyPagePlotterAppearance::CreateControls() {
    const int gap = FromDIP(6);
    const wxSizerFlags centred = wxSizerFlags().CentreVertical();
    // The controls are children of the static box, not of the page. FindWindow searches nested
    // windows too, so the exchange and the bindings still reach them by id.
    const auto fontGroup = [&](const char* title, int sizeId, int weightId) {
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
        wxWindow* box = group->GetStaticBox();
        auto* grid = new wxFlexGridSizer(2, wxSize(gap, gap / 2));
        grid->Add(new wxStaticText(box, wxID_ANY, "font size:"), centred);
        grid->Add(new wxTextCtrl(box, sizeId, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(70), -1)));
        grid->Add(new wxStaticText(box, wxID_ANY, "font weight:"), centred);
        grid->Add(new wxTextCtrl(box, weightId, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(70), -1)));
        group->Add(grid, 0, wxALL, gap / 2);
        return group;
    };

    auto* legend = new wxStaticBoxSizer(wxVERTICAL, this, "legend");
    wxWindow* legendBox = legend->GetStaticBox();
    auto* places = new wxGridSizer(3, wxSize(gap, gap / 2));
    for (int value = 0; value < 6; ++value)
        places->Add(new wxCheckBox(legendBox, kPlotterLegendBoxIds[value], kLegendLabels[value]));
    legend->Add(places, 0, wxALL, gap / 2);
    legend->Add(new wxCheckBox(legendBox, kIdOverlay, "overlay"), 0, wxALL, gap / 2);

    auto* fill = new wxBoxSizer(wxHORIZONTAL);
    fill->Add(new wxStaticText(this, wxID_ANY, "chart fill color:"),
              wxSizerFlags(centred).Border(wxRIGHT, gap));
    fill->Add(new wxStaticText(this, wxID_ANY, "clr"), wxSizerFlags(centred).Border(wxRIGHT, 2));
    fill->Add(new wxColourPickerCtrl(this, kIdChartFill, *wxWHITE), centred);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(fontGroup("axis labels", kIdLabelSize, kIdLabelWeight), 0, wxALL, gap);
    top->Add(fontGroup("axis title", kIdNameSize, kIdNameWeight), 0, wxTOP | wxBOTTOM | wxRIGHT, gap);
    top->Add(legend, 0, wxTOP | wxBOTTOM | wxRIGHT, gap);
    top->Add(fill, 0, wxTOP | wxBOTTOM | wxRIGHT, gap);
    SetSizer(top);

    // A legend box reads the page, sets its place, writes the page back and redraws.
    for (int value = 0; value < 6; ++value) {
        FindWindow(kPlotterLegendBoxIds[value])->Bind(wxEVT_CHECKBOX, [this, value](wxCommandEvent&) {
            // The page is read first so that edits in the other fields survive the write back
            // below. If the read fails, the legend's place stays as it was.
            if (m_pSettings == nullptr || !UpdateData(true)) return;
            m_pSettings->LegendType = value;
            // Ticks the chosen box and clears the others. Clicking "bottom" while LegendType is
            // already 2 unticks the box for a moment, then sets 2 again and ticks it here, so a
            // place cannot be switched off by a second click.
            UpdateData(false);
            Redraw();
        });
    }
    RedrawOnClick({kIdOverlay});
    FindWindow(kIdChartFill)->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent&) { Redraw(); });
    // Font fields wait until the focus leaves them. Reading at each key would correct a half-typed
    // number: the "1" of "12" would turn into the smallest size, 4.
    RedrawOnLeave({kIdLabelSize, kIdLabelWeight, kIdNameSize, kIdNameWeight});
}

void CPropertyPagePlotterAppearance::DoDataExchange(CDataExchange* pDX) {
    CPlotterPropertyPage::DoDataExchange(pDX);
    if (m_pSettings == nullptr) return;
    CPlotterSettings& s = *m_pSettings;
    // Sizes and weights are corrected after they are read, and before they are shown.
    if (!pDX->m_bSaveAndValidate) CorrectPlotterFonts(s);
    DDX_Text(pDX, kIdLabelSize, s.fontsize_of_axis_labels);
    DDX_Text(pDX, kIdLabelWeight, s.fontweight_of_labels);
    DDX_Text(pDX, kIdNameSize, s.fontsize_of_axis_name);
    DDX_Text(pDX, kIdNameWeight, s.fontweight_of_names);
    DDX_Check(pDX, kIdOverlay, s.bLegendOverlay);
    DDX_ColorButton(pDX, kIdChartFill, s.chart_bk_clr);
    // A typed weight of 900 is stored as 400 here, but the field keeps showing 900 until the
    // settings are next written to the controls.
    if (pDX->m_bSaveAndValidate) CorrectPlotterFonts(s);
    // Runs in both directions, so reading the page also puts the boxes back to the stored place.
    // SetValue sends no check box event, so this does not start the click handlers again.
    const int checked = PlotterLegendBoxChecked(s);
    for (int id : kPlotterLegendBoxIds)
        if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id))) box->SetValue(id == checked);
}

}  // namespace lumivo
