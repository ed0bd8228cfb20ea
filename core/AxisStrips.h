#pragma once
// The room CDataAxis::Draw needs beside an axis line for the tick labels and the axis title whole,
// for texts of the given heights in pixels. Draw thins tick labels that would overlap and leaves out
// a title that would reach beyond the rectangle it draws into; a strip of this size keeps the title.

namespace lumivo {

// The height of a horizontal axis's strip below its line.
int HorizontalAxisStripHeight(int labelHeight, int titleHeight);
// The width of a vertical axis's strip left of its line, with widestLabel the widest tick label.
int VerticalAxisStripWidth(int widestLabel, int titleHeight);

}  // namespace lumivo
