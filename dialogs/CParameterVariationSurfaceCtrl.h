#pragma once
// The surface of a two-dimensional parameter variation: the first result over the x- and y-display
// values as a map of twelve colour levels, with the chart's axes and, with the legend, a colour scale
// on the right. It paints from a kept picture; set the surface, then it redraws.

#include <wx/bitmap.h>
#include <wx/window.h>

#include <string>

#include "ParameterVariationChart.h"

namespace lumivo {

class CParameterVariationSurfaceCtrl : public wxWindow {
public:
    CParameterVariationSurfaceCtrl(wxWindow* parent, wxWindowID id);

    void SetSurface(const ParameterVariationSurface& surface, uint32_t chartAreaFill);
    const ParameterVariationSurface& GetSurface() const { return m_surface; }

    // The picture at the window's size, on the given chart-area fill.
    wxBitmap RenderBitmap(uint32_t chartAreaFill) const;

private:
    void OnPaint(wxPaintEvent& event);

    ParameterVariationSurface m_surface;
    uint32_t m_fill = kChartWhite;
    wxBitmap m_picture;
};

}  // namespace lumivo
