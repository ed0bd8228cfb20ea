#pragma once
// The drawing surface that axes paint on: the few primitives CDataAxis::Draw and the plot text
// helpers need, in device units. The user interface implements it on its device contexts, so the
// axis code stays free of any GUI kit.

#include <cstdint>
#include <string>

#include "DeviceGeometry.h"

namespace lumivo {

// A font as the axis code asks for it. Every font is a proportional sans-serif (Swiss) face of
// the given name, in normal width, without italic, underline or strike-out, drawn in the best
// available quality; only the fields below vary.
struct AxisFont {
    std::string faceName;
    // Character cell height in pixels; 0 asks for the face's default height and a negative
    // height means the same magnitude.
    int height = 0;
    // 400 normal, 700 bold.
    int weight = 400;
    // Direction of the text in tenths of a degree counter-clockwise: 0 reads left to right,
    // 900 reads upward.
    int orientation = 0;
    bool operator==(const AxisFont&) const = default;
};

class IAxisPainter {
public:
    virtual ~IAxisPainter() = default;

    // Colours are 0x00BBGGRR (red in the low byte).
    // Makes a solid pen of the width and colour the pen of DrawLine until RestorePen.
    virtual void SelectPen(int width, uint32_t colour) = 0;
    // Brings back the pen that was in use before SelectPen.
    virtual void RestorePen() = 0;
    // Line from (x0, y0) toward (x1, y1); the end point itself is not painted, so a line from
    // (x − 1, y) to (x, y) paints the single pixel (x − 1, y).
    virtual void DrawLine(int x0, int y0, int x1, int y1) = 0;

    // Width and height of the text as if it were written left to right in the font, whatever
    // the font's orientation.
    virtual DeviceSize MeasureText(const std::string& text, const AxisFont& font) = 0;
    // Lines drawn between the two calls may reach the surface only at EndLineBatch (a painter may
    // join the many short segments of an axis into fewer strokes); texts keep their order with them.
    virtual void BeginLineBatch() {}
    virtual void EndLineBatch() {}

    // Writes the text in the font and colour. (x, y) is the top-left corner of the text box
    // before rotation; a rotated text turns about that point (at 900 the text then runs upward
    // from (x, y) and its box lies right of x).
    virtual void DrawText(int x, int y, const std::string& text, const AxisFont& font, uint32_t colour) = 0;
};

}  // namespace lumivo
