/*
 * Builds the page of one axis from a table of control ids and labels, and moves the same set of
 * values between those controls and the settings. A derived page hands the table to the
 * constructor and returns the addresses of its values from GetFields, so layout, redraw rules and
 * exchange are written once. The ids tie the steps together: CreateControls makes the controls
 * under them, and DoDataExchange finds them again by them.
 */
#include "CPlotterAxisPage.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DataExchange.h"
#include "PlotterPageRules.h"

namespace lumivo {

CPlotterAxisPage::CPlotterAxisPage(unsigned templateId, const std::string& caption, const AxisIds& ids)
    : CPlotterPropertyPage(templateId, caption), m_ids(ids) {}

void CPlotterAxisPage::CreateControls() {
    const AxisIds& l = m_ids;
    const int gap = FromDIP(6);
    const wxSizerFlags centred = wxSizerFlags().CentreVertical();
    auto* grid = new wxFlexGridSizer(2, wxSize(gap, gap));
    grid->AddGrowableCol(1);
    // An id of 0 means the page has no expression row. DoDataExchange tests the same id before it
    // uses the expression pointer, which may be null on such a page.
    if (l.expression != 0) {
        grid->Add(new wxStaticText(this, wxID_ANY, "x-axis: x ="), centred);
        grid->Add(new wxTextCtrl(this, l.expression), 1, wxEXPAND);
    }
    grid->Add(new wxStaticText(this, wxID_ANY, "title:"), centred);
    grid->Add(new wxTextCtrl(this, l.title), 1, wxEXPAND);

    auto* range = new wxBoxSizer(wxHORIZONTAL);
    range->Add(new wxCheckBox(this, l.log, l.logLabel), wxSizerFlags(centred).Border(wxRIGHT, 2 * gap));
    range->Add(new wxCheckBox(this, l.autoScale, "auto scale"), wxSizerFlags(centred).Border(wxRIGHT, gap));
    range->Add(new wxStaticText(this, wxID_ANY, "from"), wxSizerFlags(centred).Border(wxRIGHT, 2));
    range->Add(new wxTextCtrl(this, l.from, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(150), -1)),
               centred);
    range->Add(new wxStaticText(this, wxID_ANY, "to"), wxSizerFlags(centred).Border(wxLEFT | wxRIGHT, 2));
    range->Add(new wxTextCtrl(this, l.to, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(150), -1)),
               centred);

    auto* lines = new wxBoxSizer(wxHORIZONTAL);
    lines->Add(new wxCheckBox(this, l.interlacing, l.interlacingLabel),
               wxSizerFlags(centred).Border(wxRIGHT, 2 * gap));
    lines->Add(new wxCheckBox(this, l.grid, l.gridLabel), wxSizerFlags(centred).Border(wxRIGHT, gap));
    lines->Add(new wxCheckBox(this, l.minor, "minor"), centred);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, gap);
    top->Add(range, 0, wxLEFT | wxRIGHT | wxBOTTOM, gap);
    top->Add(lines, 0, wxLEFT | wxRIGHT | wxBOTTOM, gap);
    SetSizer(top);

    // The binding helpers find controls by id, so they run after all of them have been created.
    RedrawOnClick({l.log, l.autoScale, l.interlacing, l.grid, l.minor});
    if (l.redrawOnRange) RedrawOnLeave({l.from, l.to});
}

void CPlotterAxisPage::DoDataExchange(CDataExchange* pDX) {
    CPlotterPropertyPage::DoDataExchange(pDX);
    if (m_pSettings == nullptr) return;
    const AxisIds& l = m_ids;
    const Fields f = GetFields(*m_pSettings);
    if (l.expression != 0) DDX_Text(pDX, l.expression, *f.expression);
    DDX_Text(pDX, l.title, *f.title);
    DDX_Check(pDX, l.log, *f.log);
    DDX_Check(pDX, l.autoScale, *f.autoScale);
    DDX_Text(pDX, l.from, *f.from);
    DDX_Text(pDX, l.to, *f.to);
    DDX_Check(pDX, l.interlacing, *f.interlacing);
    DDX_Check(pDX, l.grid, *f.grid);
    DDX_Check(pDX, l.minor, *f.minor);
    // Decided after auto scale has been exchanged, so it follows the new value in both directions:
    // when the page is read with the box just ticked, the two fields are disabled in that same
    // pass.
    const bool editable = IsPlotterRangeEditable(*f.autoScale);
    FindWindow(l.from)->Enable(editable);
    FindWindow(l.to)->Enable(editable);
}

}  // namespace lumivo
