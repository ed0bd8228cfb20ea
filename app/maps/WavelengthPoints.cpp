/*
 * Turns one wavelength into the neighbouring samples and distances from which Value interpolates.
 */
#include "WavelengthPoints.h"

#include <cmath>

namespace lumivo {

WavelengthPoint LocateWavelength(CDataAxisTimeFrequency& spectral, int n, double wavelength) {
    WavelengthPoint p;
    // NaN, like an index off the grid, keeps the kind outside, for which Value gives 0.
    if (std::isnan(wavelength)) return p;
    const int b = spectral.GetIndex(wavelength, false);
    if (b < 0 || b >= n) return p;
    p.b = b;
    p.b1 = b;
    p.kind = WavelengthPoint::sample;
    if (b + 1 < n) {
        const double xb = spectral.GetValue(b);
        const double xb1 = spectral.GetValue(b + 1);
        // Neighbours closer than this count as one sample.
        if (xb - xb1 > 2.220446049250313e-16) {
            p.kind = WavelengthPoint::interpolated;
            p.b1 = b + 1;
            p.offset = wavelength - xb1;
            p.spacing = xb - xb1;
        }
    }
    return p;
}

}  // namespace lumivo
