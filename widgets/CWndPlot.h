#pragma once
// The plot area of the expression test dialog (template 393, control 1665): a plain white
// rectangle; the dialog draws its curve through its own chart.

#include <wx/window.h>

namespace lumivo {

class CWndPlot : public wxWindow {
public:
    static constexpr int kControlId = 1665;

    CWndPlot(wxWindow* parent, wxWindowID id = kControlId, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);

    // What erasing the background does: the whole client area white.
    void PaintBackground(wxDC& dc);

private:
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
};

}  // namespace lumivo
