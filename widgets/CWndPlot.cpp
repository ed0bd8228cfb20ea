/*
 * Keeps its client area plain white: the erase event does the filling, and the paint handler only
 * validates the damaged region.
 */
#include "CWndPlot.h"

#include <wx/dcclient.h>

namespace lumivo {

CWndPlot::CWndPlot(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE) {
    // The white fill depends on erase events, which a window with wxBG_STYLE_PAINT would not get.
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    Bind(wxEVT_ERASE_BACKGROUND, &CWndPlot::OnEraseBackground, this);
    Bind(wxEVT_PAINT, &CWndPlot::OnPaint, this);
}

void CWndPlot::PaintBackground(wxDC& dc) {
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxSize size = GetClientSize();
    dc.DrawRectangle(0, 0, size.x, size.y);
}

void CWndPlot::OnEraseBackground(wxEraseEvent& event) {
    if (wxDC* dc = event.GetDC()) {
        PaintBackground(*dc);
    } else {
        // Used when the event brings no DC of its own.
        wxClientDC client(this);
        PaintBackground(client);
    }
}

void CWndPlot::OnPaint(wxPaintEvent&) {
    wxPaintDC validate(this);  // nothing to draw beyond the background
}

}  // namespace lumivo
