/*
 * Measures and draws axis texts through an IAxisPainter, packing name, height, weight and angle
 * into an AxisFont. The shorter functions forward to the two WithFont ones, and drawing also
 * returns the text's size.
 */
#include "AxisText.h"

#include "IAxisPainter.h"

namespace lumivo {

namespace {

constexpr int kUpward = 900;

}  // namespace

DeviceSize MeasureTextWithFont(IAxisPainter& dc, const std::string& text, const std::string& fontName,
                               int height, int weight) {
    // The angle is 0 here, so the size is that of level text.
    return dc.MeasureText(text, AxisFont{fontName, height, weight, 0});
}

DeviceSize MeasureText(IAxisPainter& dc, const std::string& text, const std::string& fontName, int height,
                       int weight) {
    return MeasureTextWithFont(dc, text, fontName, height, weight);
}

DeviceSize DrawTextWithFont(IAxisPainter& dc, DevicePoint point, const std::string& text,
                            const std::string& fontName, int height, int rotate, uint32_t colour,
                            int weight) {
    // Only rotate == 1 turns the text; any other value, such as 2, draws it level.
    const AxisFont font{fontName, height, weight, rotate == 1 ? kUpward : 0};
    dc.DrawText(point.x, point.y, text, font, colour);
    return dc.MeasureText(text, font);
}

DeviceSize DrawLabelText(IAxisPainter& dc, DevicePoint point, const std::string& text,
                         const std::string& fontName, int height, int rotate, uint32_t colour) {
    return DrawTextWithFont(dc, point, text, fontName, height, rotate, colour, 400);
}

}  // namespace lumivo
