#pragma once
// The layout of a plot window: title strip, frame, axis areas and plot area, all in proportion
// to the smaller side of the window.

#include "DeviceGeometry.h"

namespace lumivo {

// Shrinks outer by a margin on every side (written back and copied to shrunk) and lays out the
// title strip, the frame, the horizontal axis strip, the plot area and, with withYAxis, the
// vertical axis strip left of the plot; without it yAxisRect is left untouched.
void CalcPlotRects(DeviceRect& outer, DeviceRect& shrunk, DeviceRect& xAxisRect, DeviceRect& yAxisRect,
                   DeviceRect& plotRect, DeviceRect& titleRect, DeviceRect& frameRect, bool withYAxis);

}  // namespace lumivo
