/*
 * Paints a list whose rows differ in height and look. wxVListBox knows only a row count and asks
 * for heights and painting by index, so the data stays in m_rows and must match that count.
 * GetPinRect serves both the drawing and the mouse test, which keeps the visible pin and the
 * clickable area together across the row. A hit on the pin goes to m_onPinClicked; other clicks
 * pass on to the base class for selection.
 */
#include "CFileListBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace lumivo {

namespace {

// A pushpin: upright and dark when pinned, tilted and grey when not.
void DrawPin(wxDC& dc, const wxRect& box, bool pinned) {
    const wxColour colour = pinned ? wxColour(60, 60, 60) : wxColour(160, 160, 160);
    dc.SetPen(wxPen(colour, 1));
    dc.SetBrush(pinned ? wxBrush(colour) : *wxTRANSPARENT_BRUSH);
    const int cx = box.x + box.width / 2;
    const int top = box.y + 2;
    if (pinned) {
        dc.DrawRectangle(cx - 3, top, 7, 7);
        // DrawLine leaves out its end point, so cx + 6 makes the bar reach five pixels to either
        // side. With box.x 100 and width 16, cx is 108, the head covers 105 to 111 and the bar 103
        // to 113.
        dc.DrawLine(cx - 5, top + 7, cx + 6, top + 7);
        dc.DrawLine(cx, top + 7, cx, box.GetBottom() - 1);
    } else {
        const int left = box.x + 2;
        const int mid = box.y + box.height / 2;
        dc.DrawRectangle(left + 5, mid - 3, 7, 7);
        dc.DrawLine(left + 5, mid - 5, left + 5, mid + 6);
        dc.DrawLine(left, mid, left + 5, mid);
    }
}

}  // namespace

CFileListBox::CFileListBox(wxWindow* parent, wxWindowID id)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(420, 260), wxBORDER_SUNKEN) {
    Bind(wxEVT_LEFT_DOWN, &CFileListBox::OnLeftDown, this);
}

void CFileListBox::SetRows(std::vector<Row> rows) {
    // The data goes in before the count, because the base class may ask for row heights as soon as
    // it has the count.
    m_rows = std::move(rows);
    SetItemCount(m_rows.size());
    RefreshRows();
}

// Update paints at once instead of waiting for the next idle paint.
void CFileListBox::RefreshRows() {
    RefreshAll();
    Update();
}

wxRect CFileListBox::GetPinRect(size_t row) const {
    if (row >= m_rows.size() || m_rows[row].caption) return {};
    const wxRect item = GetItemRect(row);
    const int size = FromDIP(16);
    // Centres the pin in the row's height: a 40 pixel row at y 100 with a 16 pixel pin puts it at
    // y 112.
    return {item.GetRight() - size - FromDIP(4), item.y + (item.height - size) / 2, size, size};
}

wxCoord CFileListBox::OnMeasureItem(size_t n) const {
    if (n < m_rows.size() && m_rows[n].caption) return FromDIP(22);
    return FromDIP(40);
}

void CFileListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const {
    // A caption gets the same fill even when selected, so it never looks selected; other rows
    // leave the highlight to the base class.
    if (n < m_rows.size() && m_rows[n].caption) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.DrawRectangle(rect);
        return;
    }
    wxVListBox::OnDrawBackground(dc, rect, n);
}

void CFileListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
    if (n >= m_rows.size()) return;
    const Row& row = m_rows[n];
    wxFont font = GetFont();
    const bool selected = IsSelected(n) && !row.caption;
    // Disabled wins over selected: such a row keeps grey text even on the highlight.
    const wxColour text = !row.enabled ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)
                          : selected   ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                       : GetForegroundColour();
    if (row.caption) {
        dc.SetFont(font.Bold());
        dc.SetTextForeground(GetForegroundColour());
        dc.DrawText(wxString::FromUTF8(row.text), rect.x + FromDIP(4),
                    rect.y + (rect.height - dc.GetCharHeight()) / 2);
        return;
    }
    const int indent = FromDIP(4);
    int x = rect.x + indent;
    if (row.image.IsOk()) {
        dc.DrawBitmap(row.image, x, rect.y + (rect.height - row.image.GetHeight()) / 2, true);
        x += row.image.GetWidth() + indent;
    }
    wxRect pin = GetPinRect(n);
    // Only the x position is kept from GetPinRect; y is centred in the rectangle handed to this
    // method, as for the image.
    pin.y = rect.y + (rect.height - pin.height) / 2;
    DrawPin(dc, pin, row.pinned);
    // The text: the name, and after its tab the time at a fixed stop; it ends before the pin.
    wxDCClipper clip(dc, wxRect(x, rect.y, std::max(0, pin.x - indent - x), rect.height));
    dc.SetFont(font);
    dc.SetTextForeground(text);
    const wxString whole = wxString::FromUTF8(row.text);
    // Without a tab, BeforeFirst returns the whole text and AfterFirst an empty one, so only the
    // name is drawn.
    const wxString name = whole.BeforeFirst('\t');
    const wxString rest = whole.AfterFirst('\t');
    const int top = rect.y + FromDIP(3);
    dc.DrawText(name, x, top);
    const int tabStop = x + FromDIP(150);
    // A long name pushes the time to the right instead of running into it. At 100% scaling with x
    // 44 the stop is 194: a name 100 wide leaves the time there, one 180 wide moves it to 228.
    if (!rest.empty()) dc.DrawText(rest, std::max(tabStop, x + dc.GetTextExtent(name).x + indent), top);
    // The description line under it.
    dc.SetFont(font.Smaller());
    if (row.enabled && !selected) dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    dc.DrawText(wxString::FromUTF8(row.description), x, top + dc.GetCharHeight() + FromDIP(4));
}

void CFileListBox::OnLeftDown(wxMouseEvent& event) {
    const int row = VirtualHitTest(event.GetPosition().y);
    // A caption's pin rectangle is empty and contains no point, so a click on a caption takes the
    // normal path.
    if (row != wxNOT_FOUND && GetPinRect(row).Contains(event.GetPosition())) {
        if (m_onPinClicked) m_onPinClicked(row);
        return;
    }
    // Without Skip the base class would not see the click and could not select the row.
    event.Skip();
}

}  // namespace lumivo
