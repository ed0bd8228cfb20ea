#pragma once
// Helpers of the element set-up (CNLSEParameter::PreparePropagation, BuildLinearOperator and
// GetStepLength are defined with them) that the element actions share.

#include <cstddef>

namespace lumivo {

class CDataArrayComplex;
class CNLSEParameter;

// Adds a line shape of the given type on array's wavelength grid to what the array holds and
// renormalises: the new shape is first scaled to the peak, then the sum to a peak of 1 (each scaling
// only when the largest real part is neither 0 nor NaN). The centre and the full width are in nm.
// Types: 1 rectangle, 2 Lorentzian, 3 parabolic, 4 Gaussian, 5 to 7 super-Gaussians of order 2, 4
// and 8, 8 and 9 an asymmetric shape and its mirror image; 0 and every other type are flat.
void ComputeSpectralShape(CDataArrayComplex& array, int type, double centreNm, double widthNm, double peak);

// CNLSEParameter::UpdateSaturationEnergy at the field's centre wavelength.
void UpdateSaturationEnergyForField(CNLSEParameter& parameters, const CDataArrayComplex& field);

// The length of a C string; 0 for a null pointer.
size_t SafeStringLength(const char* text);

}  // namespace lumivo
