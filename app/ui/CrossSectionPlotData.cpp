/*
 * Turns a set of cross-section peaks into curves ready to draw: it first settles the wavelength
 * range, then samples each peak and the sums at the same wavelengths, and last derives the scales
 * and the axis. The steps build on each other, since the sampling needs the final range and the
 * rows borrow the scale that the total emission has only after its statistics are updated.
 */
#include "CrossSectionPlotData.h"

#include <algorithm>
#include <cmath>

namespace lumivo {

namespace {

void Prepare(CDataArrayComplex& array) {
    array.SetSize(CCrossSectionPlotData::kSampleCount);
    array.Clear();
}

void TakeScaleOf(CDataArrayComplex& array, const CDataArrayComplex& scale) {
    array.max_real = scale.max_real;
    array.min_real = scale.min_real;
    array.max_abs_imag = scale.max_abs_imag;
    array.max_abs = scale.max_abs;
    array.min_nonzero_abs = scale.min_nonzero_abs;
    array.max_component = scale.max_component;
}

}  // namespace

void CCrossSectionPlotData::Build(const CCrossSection& cs) {
    double lo = cs.abs_center[0];
    double hi = lo;
    const auto widen = [&lo, &hi](const CCrossSection::PeakArray& height,
                                  const CCrossSection::PeakArray& center,
                                  const CCrossSection::PeakArray& fwhm) {
        for (int i = 0; i < CCrossSection::kPeakCount; ++i) {
            // A peak of height 0 is unused and must not pull the range towards its centre; written
            // this way, the test skips a NaN height too.
            if (!(height[i] > 0.0)) continue;
            lo = std::min(lo, center[i] - 2.0 * fwhm[i]);
            hi = std::max(hi, center[i] + 2.0 * fwhm[i]);
        }
    };
    widen(cs.abs_height, cs.abs_center, cs.abs_fwhm);
    widen(cs.em_height, cs.em_center, cs.em_fwhm);
    if (!(lo >= kShortestWavelengthNm)) lo = kShortestWavelengthNm;  // also NaN
    if (!(hi >= lo) || !std::isfinite(hi)) hi = lo;
    m_lambdaMinNm = lo;
    m_lambdaMaxNm = hi;

    for (CDataArrayComplex& row : m_rows) Prepare(row);
    Prepare(m_sum);
    Prepare(m_totalEmission);

    // The 1023 intervals put the last sample on hi: a range of 956 to 996 nm gives steps of about
    // 0.039 nm. Where hi equals lo the step is 0 and all samples share one wavelength.
    const double step = (hi - lo) / (kSampleCount - 1);
    for (int j = 0; j < kSampleCount; ++j) {
        const double lambda = lo + j * step;
        double absorption = 0.0;
        double emission = 0.0;
        for (int i = 0; i < CCrossSection::kPeakCount; ++i) {
            const double a = cs.GetAbsorption(lambda, i);
            const double e = cs.GetEmission(lambda, i);
            m_rows[static_cast<size_t>(i)].SetValue(j, a, e);
            absorption += a;
            emission += e;
        }
        m_sum.SetValue(j, absorption, emission);
        m_totalEmission.SetValue(j, 0.0, cs.GetEmission(lambda, -1));
    }

    m_sum.UpdateStatistics();
    m_totalEmission.UpdateStatistics();
    for (CDataArrayComplex& row : m_rows) TakeScaleOf(row, m_totalEmission);

    m_axis.AutoScale(kSampleCount, lo * 1e-9, hi * 1e-9, "Wavelength", "m", false, false);
}

}  // namespace lumivo
