#pragma once
// The curve of a sampled field reduced to one height per pixel column, as the curve plot draws it:
// each column keeps the sample of largest magnitude that falls on it, and where samples are
// sparser than columns the heights in between are interpolated linearly.

#include <vector>

namespace lumivo {

// values[0 .. count − 1] are the plotted values (full scale 1) of the samples of the shown window;
// zero is the pixel height of full scale. columns gets width heights in pixels, of the sample
// window stretched over the columns (reversed: the first sample in the last column). A value that
// is not a number counts as 0; values beyond four times full scale are held there. A window of one
// sample gives a flat line at 0.
void ReduceToColumns(const double* values, int count, int width, int zero, bool reversed, std::vector<int>& columns);

}  // namespace lumivo
