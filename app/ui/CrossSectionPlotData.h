#pragma once
// What the cross-section dialog plots: every peak's absorption and emission, their sums and the
// total emission, sampled over the wavelengths the peaks cover, with the wavelength axis.

#include <array>

#include "CCrossSection.h"
#include "CDataArrayComplex.h"
#include "CDataAxis.h"

namespace lumivo {

class CCrossSectionPlotData {
public:
    static constexpr int kSampleCount = 1024;
    // The shortest wavelength plotted (nm): a peak whose width reaches the centre would otherwise
    // stretch the range to 0 nm or below, where c/λ and the McCumber factor give no number.
    static constexpr double kShortestWavelengthNm = 1.0;

    // Samples the cross sections (the McCumber flag of crossSection applies to every emission).
    // The range spans centre ± 2 widths of every peak with a cross section above 0, starting from
    // the centre of absorption peak 1.
    void Build(const CCrossSection& crossSection);

    double m_lambdaMinNm = 0.0;
    double m_lambdaMaxNm = 0.0;
    // Peak i alone: absorption in the real part, emission in the imaginary part (m²). They carry
    // the statistics of m_totalEmission, so that they are drawn on its scale.
    std::array<CDataArrayComplex, CCrossSection::kPeakCount> m_rows;
    // Sum over the peaks, absorption real and emission imaginary, on its own scale.
    CDataArrayComplex m_sum;
    // The emission of all peaks in the imaginary part, real part 0.
    CDataArrayComplex m_totalEmission;
    // Wavelength axis in m over the sampled range, titled "Wavelength".
    CDataAxis m_axis;
};

}  // namespace lumivo
