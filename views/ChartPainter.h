#pragma once
// Paints a chart model on a wxGraphicsContext: fills, interlacing, grids, the series (antialiased),
// the axes with their ticks, labels and titles, and the legend. CChartCtrl uses it for the window
// and for its pictures; anything else that needs a chart picture can call it directly.

#include <wx/graphics.h>

#include <map>
#include <tuple>

#include "CChartModel.h"

namespace lumivo {

// Measures and writes texts in chart fonts on one graphics context, keeping the fonts it made.
class CChartTextPainter : public IChartTextMeasure {
public:
    explicit CChartTextPainter(wxGraphicsContext& gc) : m_gc(gc) {}

    DeviceSize MeasureText(const std::string& text, const ChartFont& font) override;
    // Writes text with its top left at (x, y); angle in radians, counter-clockwise (pi/2 reads upward
    // from (x, y), the text then lying right of x).
    void DrawText(const std::string& text, const ChartFont& font, uint32_t colour, double x, double y,
                  double angle = 0.0);

    // The font a chart font stands for: the default GUI face at that pixel height and weight.
    static wxFont MakeFont(const ChartFont& font);

private:
    void Select(const ChartFont& font, uint32_t colour);

    wxGraphicsContext& m_gc;
    std::map<std::tuple<double, int, uint32_t>, wxGraphicsFont> m_fonts;
};

// Lays the model out for a picture of width x height and paints it, with the chart area (and the
// legend box) in chartAreaFill; returns the frame it painted, which mouse zoom needs. The context's
// clip and state are restored afterwards.
ChartFrame PaintChart(wxGraphicsContext& gc, const CChartModel& model, int width, int height, uint32_t chartAreaFill);

}  // namespace lumivo
