/*
 * Edits what the result chart plots and how its axes are labelled. The handlers share one pattern:
 * take the controls into the record, stop if a value is refused, then update as little of the
 * chart as the change needs. Typing a title repaints, a check box redraws, and the update button
 * also rebuilds the parser grids. The visibility rules run at the end of an exchange, so switching
 * an automatic title also shows or hides its edit.
 */
#include "CPropertyPagePVPlotContent.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CDialogParameterVariation.h"
#include "CParameterVariationSettings.h"
#include "DataExchange.h"
#include "ParameterVariationPageRules.h"

namespace lumivo {

namespace {

wxStaticText* Label(wxWindow* parent, const char* text, int id = wxID_ANY) {
    return new wxStaticText(parent, id, text);
}

wxTextCtrl* Edit(wxWindow* parent, int id, int width) {
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1));
}

}  // namespace

CPropertyPagePVPlotContent::CPropertyPagePVPlotContent()
    : CParameterVariationPage(kTemplateId, "Plot Content") {}

void CPropertyPagePVPlotContent::CreateControls() {
    const int centre = wxALIGN_CENTER_VERTICAL;
    // Four columns filled in order, label and field by turns; the two field columns take the extra
    // width. Cells have no explicit position, so adding or removing one shifts whatever follows.
    auto* grid = new wxFlexGridSizer(4, wxSize(6, 4));
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    grid->Add(Label(this, "x-axis value ="), 0, centre);
    grid->Add(Edit(this, kIdDisplayX, 120), 1, wxEXPAND);
    grid->Add(Label(this, "y-axis value =", kIdDisplayYLabel), 0, centre);
    grid->Add(Edit(this, kIdDisplayY, 120), 1, wxEXPAND);

    auto* result = new wxBoxSizer(wxHORIZONTAL);
    result->Add(Edit(this, kIdResult, 160), 1, centre);
    result->Add(new wxButton(this, kIdUpdate, "update"), 0, centre | wxLEFT, 4);
    auto* resultLabel = new wxBoxSizer(wxHORIZONTAL);
    resultLabel->Add(Label(this, "Result*"), 0, wxRIGHT, 4);
    resultLabel->Add(Label(this, "="));
    grid->Add(resultLabel, 0, centre);
    grid->Add(result, 1, wxEXPAND);
    grid->Add(Label(this, "look-up:"), 0, centre);
    m_lookUp = new wxChoice(this, kIdLookUp, wxDefaultPosition, wxSize(180, -1));
    // The position in this list is exchanged as SelectionToMeasure and passed to
    // ChooseMeasuredValue, so the choice has to keep the order of MeasuredValueItems.
    for (const std::string& item : MeasuredValueItems()) m_lookUp->Append(wxString::FromUTF8(item));
    grid->Add(m_lookUp, 1, wxEXPAND);

    // The empty cell stands in for a label and moves the notes into the field column; the one
    // after them does the same for the log boxes.
    grid->AddSpacer(0);
    auto* notes = new wxBoxSizer(wxVERTICAL);
    notes->Add(Label(this, "multiple results separated by comma"));
    notes->Add(Label(this, "*of field after complete rountrip in case of multi-element propagation"));
    grid->Add(notes, 0, wxEXPAND);
    grid->AddSpacer(0);
    auto* logs = new wxBoxSizer(wxHORIZONTAL);
    logs->Add(new wxCheckBox(this, kIdLogX, "logx"), 0, wxRIGHT, 12);
    logs->Add(new wxCheckBox(this, kIdLogY, "logy"));
    grid->Add(logs, 0, centre);

    grid->Add(new wxCheckBox(this, kIdAutoX, "auto axis x"), 0, centre);
    grid->Add(Edit(this, kIdXTitle, 120), 1, wxEXPAND);
    grid->Add(new wxCheckBox(this, kIdAutoY, "auto axis y"), 0, centre);
    grid->Add(Edit(this, kIdYTitle, 120), 1, wxEXPAND);

    grid->Add(Label(this, "additional values:\n x1,y1,x2,y2 ..."), 0, centre);
    grid->Add(Edit(this, kIdAdditionalValues, 120), 1, wxEXPAND | centre);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 6);
    SetSizer(top);

    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            CParameterVariationSettings* s = Settings();
            if (s == nullptr || !TakeValues()) return;
            // The rule runs after the controls are taken, so it works on the current result text,
            // and the fields are filled again to show what it changed.
            ChooseMeasuredValue(*s, m_lookUp->GetSelection());
            ShowAndRedraw();
        },
        kIdLookUp);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            CParameterVariationSettings* s = Settings();
            if (s == nullptr || !TakeValues()) return;
            // The grids are built from the record, so the edited expressions must have been taken
            // before. A record can only come from a linked dialog, so m_pDialog is not null here.
            m_pDialog->BuildParserGrids(s->GetResultColumns(), s->GetResultRows());
            RedrawChart();
        },
        kIdUpdate);
    const auto redraw = [this](wxCommandEvent&) {
        if (Settings() == nullptr || !TakeValues()) return;
        RedrawChart();
    };
    // The controls are not filled again for these boxes. Taking the values already runs the
    // exchange, and with it the rules that show or hide the title edits.
    for (const int id : {kIdAutoX, kIdAutoY, kIdLogX, kIdLogY}) Bind(wxEVT_CHECKBOX, redraw, id);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { OnTitleChanged(true); }, kIdXTitle);
    Bind(
        wxEVT_TEXT, [this](wxCommandEvent&) { OnTitleChanged(false); }, kIdYTitle);
}

// Runs on a text change, so it avoids the full redraw. The rule decides from the record whether
// the chart's stored title has to be set too or a repaint is enough.
void CPropertyPagePVPlotContent::OnTitleChanged(bool xTitle) {
    CParameterVariationSettings* s = Settings();
    if (s == nullptr || !TakeValues()) return;
    if (!AxisTitleEditOnlyRepaints(*s)) m_pDialog->SetChartAxisTitle(xTitle);
    m_pDialog->RepaintChart();
    // The edit being typed in is not filled again: that would move its caret.
    ApplyRules();
}

void CPropertyPagePVPlotContent::DoDataExchange(CDataExchange* pDX) {
    CParameterVariationPage::DoDataExchange(pDX);
    CParameterVariationSettings* s = Settings();
    if (s == nullptr) return;
    DDX_Text(pDX, kIdDisplayX, s->display_x);
    DDX_Text(pDX, kIdDisplayY, s->display_y);
    DDX_Text(pDX, kIdResult, s->str_result);
    // Saves the look-up position without running its rule, so an ordinary exchange does not
    // replace the result expression typed above.
    DDX_ComboIndex(pDX, kIdLookUp, s->SelectionToMeasure);
    DDX_Check(pDX, kIdLogX, s->bShowLogX);
    DDX_Check(pDX, kIdLogY, s->bShowLogY);
    DDX_Check(pDX, kIdAutoX, s->auto_x);
    DDX_Text(pDX, kIdXTitle, s->XAxisTitle);
    DDX_Check(pDX, kIdAutoY, s->auto_y);
    DDX_Text(pDX, kIdYTitle, s->YAxisTitle);
    DDX_Text(pDX, kIdAdditionalValues, s->strAdditionalValues);
    ApplyRules();
}

// Needs a linked page, as the record is used without a check; both callers return earlier when it
// is null. The y label follows the same flag as its edit, so neither is left standing alone.
void CPropertyPagePVPlotContent::ApplyRules() {
    const PlotContentPageState state = PlotContentState(*Settings());
    ShowControl(kIdDisplayY, state.yValue);
    ShowControl(kIdDisplayYLabel, state.yValue);
    ShowControl(kIdXTitle, state.xTitle);
    ShowControl(kIdYTitle, state.yTitle);
}

}  // namespace lumivo
