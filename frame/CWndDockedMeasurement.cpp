/*
 * Lays out one button above a list and keeps the rows, group colours and tables that the list's
 * display is built from. BuildRows groups the current table into rows, derives one colour per
 * group and then tells the list. UpdateValues leaves the grouping alone, renews the texts and
 * hands the outcome to the list.
 */
#include "CWndDockedMeasurement.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "CColorTable.h"
#include "CMeasurementListBox.h"
#include "TKeptWhole.h"

namespace lumivo {

CWndDockedMeasurement::CWndDockedMeasurement(wxWindow* parent)
    : wxPanel(parent, kPaneId, wxDefaultPosition, wxSize(180, 500), wxTAB_TRAVERSAL | wxCLIP_CHILDREN) {
    // The pane is narrow: the small font lets its rows show their values.
    SetFont(GetFont().Smaller());
    auto* button = new TKeptWhole<wxButton>(this, kIdUserDefined, "user defined measurements >>",
                                            wxDefaultPosition, wxDefaultSize, wxBU_LEFT);
    m_list = new CMeasurementListBox(this, kIdList, m_rows, m_groupColours);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(button, 0, wxEXPAND | wxALL, FromDIP(4));
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(4));
    SetSizer(top);
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_onCommand) m_onCommand(kIdUserDefined);
    });

    // The list must exist by now, since both calls end by notifying it.
    BuildRows();
    UpdateValues(true);
    m_previousHost = SetDockedMeasurementPane(this);
}

CWndDockedMeasurement::~CWndDockedMeasurement() {
    // A pane registered later stays in place; only the one still registered hands back to its
    // predecessor.
    if (GetDockedMeasurementPane() == this) SetDockedMeasurementPane(m_previousHost);
}

void CWndDockedMeasurement::BuildRows() {
    m_rows.Build(m_currentTable);
    const int groups = static_cast<int>(m_rows.Groups().size());
    const CColorTable colours(groups);
    m_groupColours.resize(groups);
    for (int g = 0; g < groups; ++g) m_groupColours[g] = colours.GetColor(g);
    m_list->RowsBuilt();
}

uint32_t CWndDockedMeasurement::GetGroupColour(int group) const {
    // Without groups the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (m_groupColours.empty()) return 0;
    // With 5 groups, -1 gives the colour of group 0 and 9 that of group 4.
    return m_groupColours[std::clamp(group, 0, static_cast<int>(m_groupColours.size()) - 1)];
}

int CWndDockedMeasurement::GetReadableWidth() const {
    wxClientDC dc(m_list);
    dc.SetFont(m_list->GetFont());
    int widest = 0;
    for (const CMeasurementPaneRows::Row& row : m_rows.Rows())
        if (!row.caption && row.tableRow < kFirstParameterRow)
            widest = std::max(widest, dc.GetTextExtent(wxString::FromUTF8(row.text)).x);
    // The text starts after the group's marker; the list's border and the pane's margins around it.
    const int reserve = dc.GetTextExtent("00").x;
    // The 8 is the list's left and right margin of 4 each from the constructor; change them
    // together.
    return widest + reserve + FromDIP(16) + FromDIP(8) + 2 * m_list->GetWindowBorderSize().x;
}

void CWndDockedMeasurement::UpdateValues(bool show) {
    if (!show) return;
    m_list->TextsChanged(m_rows.UpdateTexts(m_currentTable));
}

}  // namespace lumivo
