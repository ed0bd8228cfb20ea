#pragma once
// Values of a spectrum at equidistant wavelengths: the spectral grid is equidistant in frequency,
// so each wavelength falls between two samples and is interpolated linearly in wavelength between
// them, as CDataArrayComplex::GetIntensityAt does. Locating is slow (the axis switches modes), so
// maps locate each of their rows or columns once and interpolate every frame or gate position with
// the result.

#include "CDataAxisTimeFrequency.h"

namespace lumivo {

struct WavelengthPoint {
    enum Kind { outside, sample, interpolated } kind = outside;
    int b = 0;             // the sample at or below the wavelength's frequency
    int b1 = 0;            // the sample interpolated towards: b + 1, or b itself
    double offset = 0.0;   // wavelength − wavelength of sample b + 1
    double spacing = 0.0;  // wavelength of sample b − wavelength of sample b + 1

    // The value at the wavelength from the values vb of sample b and vb1 of sample b1; never
    // negative, 0 outside the grid (b and b1 are then 0).
    double Value(double vb, double vb1) const {
        double value = 0.0;
        if (kind == sample) value = vb;
        if (kind == interpolated) value = vb1 + (vb - vb1) * offset / spacing;
        return value >= 0.0 ? value : 0.0;
    }
};

// Locates wavelength (m) on the n samples of spectral, an axis in wavelength mode.
WavelengthPoint LocateWavelength(CDataAxisTimeFrequency& spectral, int n, double wavelength);

}  // namespace lumivo
