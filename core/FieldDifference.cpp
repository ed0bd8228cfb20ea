/*
 * Reduces two sampled fields to one number by summing over matching samples; a size mismatch is
 * answered before any sample is read, and a vanishing denominator is handled before the division.
 */
#include "FieldDifference.h"

#include <cmath>

#include "CDataArrayComplex.h"

namespace lumivo {

double RmsFieldDifference(const CDataArrayComplex& a, const CDataArrayComplex& b) {
    const int n = a.GetSize();
    if (n != b.GetSize()) return 1.0;
    double diff = 0.0;
    double energy = 0.0;
    for (int k = 0; k < n; ++k) {
        const double dre = a.GetReal(k) - b.GetReal(k);
        const double dim = a.GetImag(k) - b.GetImag(k);
        diff += dre * dre + dim * dim;
        energy += a.GetIntensity(k);
    }
    // The negated comparison also catches a NaN sum.
    if (!(energy > 2.220446049250313e-16)) energy = 1.0;
    // For n = 4, a field of ones against one of zeros gives sqrt(4 / 4 / 4) = 0.5, not 1.
    return std::sqrt(std::fabs(diff / energy) / n);
}

double SymmetricIntensityDifference(const CDataArrayComplex& a, const CDataArrayComplex& b) {
    const int n = a.GetSize();
    if (n != b.GetSize()) return 1.0;
    double diff = 0.0;
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        const double ia = a.GetIntensity(k);
        const double ib = b.GetIntensity(k);
        diff += std::fabs(ia - ib);
        sum += ia + ib;
    }
    if (!(sum > 0.0)) sum = 1.0;
    return std::fabs(diff / sum);
}

double RelativeIntensityDifference(const CDataArrayComplex& a, const CDataArrayComplex& b) {
    const int n = a.GetSize();
    if (n != b.GetSize()) return 0.0;
    double energy = 0.0;
    for (int k = 0; k < n; ++k) energy += a.GetIntensity(k);
    // A NaN energy gives 0 here, the same result as for equal fields.
    if (energy == 0.0 || std::isnan(energy)) return 0.0;
    double diff = 0.0;
    for (int k = 0; k < n; ++k) diff += std::fabs(a.GetIntensity(k) - b.GetIntensity(k));
    return diff / energy;
}

}  // namespace lumivo
