/*
 * Divides a window rectangle into the strips and areas of a plot. Every size is an integer share
 * of the shorter side, taken before the margin comes off; the areas are then placed from the edges
 * of the shrunken rectangle.
 */
#include "PlotLayout.h"

#include <algorithm>
#include <cstdint>

#include "SafeConvert.h"

namespace lumivo {

namespace {

// Edges are summed in 64 bits so that rectangles near the int limits cannot overflow; the
// results are limited to the int range.
int Edge(int64_t value) { return SaturatingToInt(static_cast<double>(value)); }

DeviceRect MakeRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    return DeviceRect{Edge(left), Edge(top), Edge(right), Edge(bottom)};
}

}  // namespace

void CalcPlotRects(DeviceRect& outer, DeviceRect& shrunk, DeviceRect& xAxisRect, DeviceRect& yAxisRect,
                   DeviceRect& plotRect, DeviceRect& titleRect, DeviceRect& frameRect, bool withYAxis) {
    // Must be read before outer is overwritten below. A 1000 × 500 window gives m = 500, p = 100,
    // margin = 10, s = 6, th = 75 and yw = 135.
    const int64_t m = std::min<int64_t>(int64_t{outer.right} - outer.left, int64_t{outer.bottom} - outer.top);
    const int64_t p = 20 * m / 100;  // axis strip
    const int64_t margin = p / 10;
    const int64_t s = p / 15;          // spacing
    const int64_t th = 75 * p / 100;   // title strip
    const int64_t yw = 135 * p / 100;  // vertical axis strip

    outer = MakeRect(outer.left + margin, outer.top + margin, outer.right - margin, outer.bottom - margin);
    shrunk = outer;
    const int64_t l = outer.left;
    const int64_t t = outer.top;
    const int64_t r = outer.right;
    const int64_t b = outer.bottom;

    titleRect = MakeRect(l, t, r, t + th);
    frameRect = MakeRect(l + 1, t + th + 1, r - 1, b - 1);
    if (withYAxis) {
        // Both axis strips share their edges with the plot area, so positions along them match.
        // For that window at origin 0, 0 the plot spans 151 to 978 across and 85 to 384 down.
        xAxisRect = MakeRect(l + s + yw, b - s - p, r - 2 * s, b - s);
        yAxisRect = MakeRect(l + s, t + th, l + s + yw, b - s - p);
        plotRect = MakeRect(l + s + yw, t + th, r - 2 * s, b - s - p);
        yAxisRect.Normalize();
    } else {
        xAxisRect = MakeRect(l, b - p, r - s, b);
        plotRect = MakeRect(l, t + th, r - s, b - p);
    }
    xAxisRect.Normalize();
    plotRect.Normalize();
}

}  // namespace lumivo
