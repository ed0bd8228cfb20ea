/*
 * Paints a virtual list straight from rows and colours that it holds only by reference, so both
 * must outlive the control. The base class asks for a row's height, then has its background and
 * content painted. Whoever rebuilds the rows must call RowsBuilt, since the base class keeps its
 * own item count; TextsChanged suffices while that count stays the same.
 */
#include "CMeasurementListBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace lumivo {

CMeasurementListBox::CMeasurementListBox(wxWindow* parent, wxWindowID id, const CMeasurementPaneRows& rows,
                                         const std::vector<uint32_t>& groupColours)
    : TKeptWhole<wxVListBox>(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME),
      m_rows(rows),
      m_groupColours(groupColours) {
    OnFontChanged();
}

void CMeasurementListBox::OnFontChanged() {
    m_font = GetFont();
    m_bold = m_font.Bold();
}

void CMeasurementListBox::RowsBuilt() {
    SetItemCount(m_rows.Rows().size());
    RefreshAll();
}

void CMeasurementListBox::TextsChanged(const std::vector<int>& rows) {
    for (int row : rows) RefreshRow(static_cast<size_t>(row));
}

wxCoord CMeasurementListBox::OnMeasureItem(size_t n) const {
    const auto& rows = m_rows.Rows();
    // n can lie past the end when the rows have shrunk and RowsBuilt has not run yet; such a row
    // gets the plain height.
    return n < rows.size() && rows[n].caption ? FromDIP(22) : FromDIP(20);
}

void CMeasurementListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const {
    const auto& rows = m_rows.Rows();
    // Caption rows are filled here instead of by the base class, so they show no selection
    // highlight.
    if (n < rows.size() && rows[n].caption) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.DrawRectangle(rect);
        return;
    }
    wxVListBox::OnDrawBackground(dc, rect, n);
}

void CMeasurementListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    const auto& rows = m_rows.Rows();
    if (n >= rows.size()) return;
    const CMeasurementPaneRows::Row& row = rows[n];
    const int middle = rect.y + (rect.height - dc.GetCharHeight()) / 2;
    if (row.caption) {
        dc.SetFont(m_bold);
        dc.SetTextForeground(GetForegroundColour());
        dc.DrawText(wxString::FromUTF8(row.text), rect.x + FromDIP(4), middle);
        return;
    }
    // The group's marker at the left edge.
    const int group = std::clamp(row.group, 0, std::max(0, static_cast<int>(m_groupColours.size()) - 1));
    // The clamp above maps a group without a colour to the nearest one: of three colours, group 5
    // takes index 2.
    if (!m_groupColours.empty()) {
        const uint32_t packed = m_groupColours[group];
        dc.SetPen(*wxTRANSPARENT_PEN);
        // 0x3366CC splits into red 0x33, green 0x66 and blue 0xCC.
        dc.SetBrush(wxBrush(wxColour((packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF)));
        dc.DrawRectangle(rect.x + FromDIP(2), rect.y + 2, FromDIP(6), rect.height - 4);
    }
    dc.SetFont(m_font);
    dc.SetTextForeground(IsSelected(n) ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                       : GetForegroundColour());
    dc.DrawText(wxString::FromUTF8(row.text), rect.x + FromDIP(16), middle);
}

}  // namespace lumivo
