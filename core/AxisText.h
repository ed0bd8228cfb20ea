#pragma once
// Measuring and writing texts of plots and axes in a font made for the one call (see AxisFont).

#include <cstdint>
#include <string>

#include "DeviceGeometry.h"

namespace lumivo {

class IAxisPainter;

// Extent of text, unrotated, in fontName at height and weight (400 normal, 700 bold).
DeviceSize MeasureTextWithFont(IAxisPainter& dc, const std::string& text, const std::string& fontName,
                               int height, int weight);
DeviceSize MeasureText(IAxisPainter& dc, const std::string& text, const std::string& fontName, int height,
                       int weight);
// Writes text with its top-left corner at point; rotate 1 turns it to read upward (about point),
// any other value leaves it horizontal. Returns the extent of the unrotated text.
DeviceSize DrawTextWithFont(IAxisPainter& dc, DevicePoint point, const std::string& text,
                            const std::string& fontName, int height, int rotate, uint32_t colour, int weight);
// DrawTextWithFont in normal weight.
DeviceSize DrawLabelText(IAxisPainter& dc, DevicePoint point, const std::string& text,
                         const std::string& fontName, int height, int rotate, uint32_t colour);

}  // namespace lumivo
