/*
 * Connects the chart's look to the record, with two kinds of reaction to a click. The series and
 * surface boxes also run a rule on the record, so the controls are filled again afterwards.
 * Marker, legend and line style change only their own value, and redrawing the chart is enough.
 */
#include "CPropertyPagePVPlotAppearance.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "CParameterVariationSettings.h"
#include "DataExchange.h"
#include "ParameterVariationPageRules.h"

namespace lumivo {

CPropertyPagePVPlotAppearance::CPropertyPagePVPlotAppearance()
    : CParameterVariationPage(kTemplateId, "Appearance") {}

void CPropertyPagePVPlotAppearance::CreateControls() {
    auto* looks = new wxBoxSizer(wxHORIZONTAL);
    looks->Add(new wxCheckBox(this, kIdSeries, "series"), 0, wxRIGHT, 12);
    auto* surface = new wxCheckBox(this, kIdSurface, "surface");
    surface->Disable();
    looks->Add(surface, 0, wxRIGHT, 12);
    auto* statistic = new wxCheckBox(this, kIdStatistic, "statistic");
    statistic->Disable();
    looks->Add(statistic, 0);

    auto* marks = new wxBoxSizer(wxHORIZONTAL);
    marks->Add(new wxCheckBox(this, kIdMarker, "marker"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    marks->Add(new wxCheckBox(this, kIdLegend, "Legend"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 24);
    marks->Add(new wxStaticText(this, wxID_ANY, "Line Style"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* style = new wxChoice(this, kIdLineStyle);
    // The position in this list is what the record stores as LineType: "No Line" is 0, "Spline" is
    // 2. Reordering the items would change the meaning of stored values.
    for (const char* item : {"No Line", "Line", "Spline", "Spline Hermite", "Step", "Reversed Step"})
        style->Append(item);
    marks->Add(style, 0, wxALIGN_CENTER_VERTICAL);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(looks, 0, wxALL, 6);
    top->Add(marks, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(top);

    // The order matters: the controls are taken first so that the rule sees the click, then the
    // rule adjusts the record, and only then are the boxes filled from it. Taking the values after
    // the rule would overwrite its result with the old ticks.
    const auto choose = [this](void (*rule)(CParameterVariationSettings&)) {
        CParameterVariationSettings* s = Settings();
        if (s == nullptr || !TakeValues()) return;
        rule(*s);
        ShowAndRedraw();
    };
    Bind(
        wxEVT_CHECKBOX, [choose](wxCommandEvent&) { choose(&ChooseSeries); }, kIdSeries);
    Bind(
        wxEVT_CHECKBOX, [choose](wxCommandEvent&) { choose(&ChooseSurface); }, kIdSurface);
    const auto redraw = [this](wxCommandEvent&) {
        if (Settings() == nullptr || !TakeValues()) return;
        RedrawChart();
    };
    Bind(wxEVT_CHECKBOX, redraw, kIdLegend);
    Bind(wxEVT_CHECKBOX, redraw, kIdMarker);
    Bind(wxEVT_CHOICE, redraw, kIdLineStyle);
}

void CPropertyPagePVPlotAppearance::DoDataExchange(CDataExchange* pDX) {
    CParameterVariationPage::DoDataExchange(pDX);
    CParameterVariationSettings* s = Settings();
    if (s == nullptr) return;
    DDX_Check(pDX, kIdSeries, s->bSeries);
    DDX_Check(pDX, kIdSurface, s->bSurface);
    DDX_Check(pDX, kIdMarker, s->bShowMarker);
    DDX_Check(pDX, kIdLegend, s->bLegend);
    DDX_ComboIndex(pDX, kIdLineStyle, s->LineType);
}

}  // namespace lumivo
