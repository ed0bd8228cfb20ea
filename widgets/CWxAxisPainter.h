#pragma once
// Paints the axes of the GUI-free code (CDataAxis::Draw and the plot text helpers) on a wxDC: a
// window, a memory bitmap or a printer. Lines follow the classic rule that the end point is not
// painted, on every platform, so axes come out pixel for pixel as the axis code lays them out.

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/graphics.h>

#include <string>
#include <vector>

#include "IAxisPainter.h"

namespace lumivo {

class CWxAxisPainter : public IAxisPainter {
public:
    // The painter draws on dc, which must outlive it; the dc's own pen, brush, font and text colour
    // are left as they were after every call. Lines use the dc's pen until SelectPen.
    explicit CWxAxisPainter(wxDC& dc);
    ~CWxAxisPainter() override;

    void SelectPen(int width, uint32_t colour) override;
    void RestorePen() override;
    // Horizontal and vertical lines cover exactly the pixels from the start point up to, not
    // including, the end point, width pixels thick (centred, the extra pixel of an even width on the
    // upper or left side). Slanted lines are stroked without anti-aliasing and butt ends, which
    // keeps them within one pixel of the same rule.
    void DrawLine(int x0, int y0, int x1, int y1) override;
    // Inside a batch, horizontal and vertical lines that continue one another in one colour and
    // width are filled as one rectangle, and the rectangles of one colour together, when the batch
    // ends (or a text, another colour or a pen change comes first).
    void BeginLineBatch() override;
    void EndLineBatch() override;

    DeviceSize MeasureText(const std::string& text, const AxisFont& font) override;
    void DrawText(int x, int y, const std::string& text, const AxisFont& font, uint32_t colour) override;

private:
    // Width and colour of the pen that lines are drawn with.
    struct LinePen {
        int width = 1;
        uint32_t colour = 0;
    };

    // The wx font for an axis font, made once per face, height and weight for the whole program
    // (orientation is applied when drawing).
    const wxFont& FontFor(const AxisFont& font);
    wxFont MakeFont(const AxisFont& font);

    // The dc's graphics context when texts and fills may go to it directly, as the dc would draw them
    // but without measuring each text again for the dc's bounding box; null otherwise.
    wxGraphicsContext* DirectContext() const;
    // Gives the context back the dc's own font and text colour (text) or pen and brush.
    void RestoreContext(wxGraphicsContext& gc, bool text);

    // Fills the rectangle in the colour now, or joins it to the pending one inside a batch.
    void FillRect(int x, int y, int w, int h, uint32_t colour);
    void FlushPending();

    struct PendingRect {
        int x = 0, y = 0, w = 0, h = 0;
        uint32_t colour = 0;
        bool active = false;
    };

    wxDC& m_dc;
    LinePen m_pen;
    int m_batchDepth = 0;
    PendingRect m_pending;
    // Rectangles of the pending one's colour, waiting in a batch to be filled with it.
    std::vector<PendingRect> m_filled;
    std::vector<LinePen> m_previousPens;
};

}  // namespace lumivo
