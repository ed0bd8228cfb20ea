#pragma once
// Measures of how much two fields differ, for convergence tests of repeated runs. Each compares the
// first arrays' samples one by one and gives a fixed result when the sizes differ.

namespace lumivo {

class CDataArrayComplex;

// sqrt(sum |A−B|² / sum |A|² / n), the energy sum taken as 1 when it is (nearly) 0; 1.0 when the sizes
// differ. Two empty arrays give NaN.
double RmsFieldDifference(const CDataArrayComplex& a, const CDataArrayComplex& b);
// sum | |A|² − |B|² | / sum (|A|² + |B|²), the denominator taken as 1 when it is 0; 1.0 when the sizes
// differ.
double SymmetricIntensityDifference(const CDataArrayComplex& a, const CDataArrayComplex& b);
// sum | |A|² − |B|² | / sum |A|²; 0 when the sizes differ or A carries no energy.
double RelativeIntensityDifference(const CDataArrayComplex& a, const CDataArrayComplex& b);

}  // namespace lumivo
