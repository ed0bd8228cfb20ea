#pragma once
// The spectral gain profile of a fibre element as the gain dialog copies it: the first peak plus ratio
// times the second, normalised to a peak of 1, times the gain g (1/m), on the grid of a field.

#include "CDataArrayComplex.h"

namespace lumivo {

struct CGainPeaks {
    int shape1 = 0;
    double centre1 = 0.0;  // nm
    double width1 = 0.0;   // nm
    int shape2 = 0;
    double centre2 = 0.0;
    double width2 = 0.0;
    double ratio = 0.0;  // second peak to first
};

// The profile on field's grid (the field's samples are not used).
CDataArrayComplex BuildGainProfile(const CDataArrayComplex& grid, const CGainPeaks& peaks, double gain);

// Puts the profile on the clipboard, wavelength (nm), real and imaginary part a line, and reports
// the copy in a message box.
void CopyGainProfileToClipboard(const CDataArrayComplex& grid, const CGainPeaks& peaks, double gain);

}  // namespace lumivo
