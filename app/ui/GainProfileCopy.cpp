/*
 * Builds the two-peak gain curve on a copy of the given grid and hands it to the clipboard.
 */
#include "GainProfileCopy.h"

#include "ElementSetup.h"

namespace lumivo {

CDataArrayComplex BuildGainProfile(const CDataArrayComplex& grid, const CGainPeaks& peaks, double gain) {
    CDataArrayComplex profile(grid);
    // The copy supplies the grid; its samples must go before the two shapes are put in.
    profile.Clear();
    ComputeSpectralShape(profile, peaks.shape1, peaks.centre1, peaks.width1, 1.0);
    ComputeSpectralShape(profile, peaks.shape2, peaks.centre2, peaks.width2, peaks.ratio);
    profile.Scale(gain);
    return profile;
}

void CopyGainProfileToClipboard(const CDataArrayComplex& grid, const CGainPeaks& peaks, double gain) {
    CDataArrayComplex profile = BuildGainProfile(grid, peaks, gain);
    profile.CopyToClipboard(2, false, false, 0, 0, true, true, true, true, true, "?", false);
}

}  // namespace lumivo
