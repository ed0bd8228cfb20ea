/*
 * Lets a document run without a window. The view answers each request for a selector, axis, map or
 * series with a member of its own and ignores calls to reset or redraw, while FillPulse supplies a
 * field to work on. The two are independent of each other.
 */
#pragma once
// What the document benchmarks share besides BenchSupport.h: a main view that does nothing and a
// chirped pulse of 2^16 samples.

#include <cmath>
#include <string>

#include "BenchSupport.h"
#include "CDataArrayComplex.h"
#include "CMapBuffer.h"
#include "CPlotRangeSelector.h"
#include "CValueSeries.h"
#include "IDocumentView.h"
#include "PhysicalConstants.h"

namespace lumivo::bench {

inline constexpr int kSamples = 1 << 16;

// The index arguments are ignored and the temporal and spectral getters return the same objects,
// so a change made through one getter shows up in its counterpart.
class CQuietView : public IDocumentView {
public:
    CPlotRangeSelector& GetTimeSelector(int) override { return m_selector; }
    CPlotRangeSelector& GetSpectrumSelector(int) override { return m_selector; }
    void ResetTimeSelector(int, int) override {}
    void ResetSpectrumSelector(int, int) override {}
    CDataAxisTimeFrequency& GetFirstSampleAxis(int) override { return m_axis; }
    CDataAxisTimeFrequency& GetSecondSampleAxis(int) override { return m_axis; }
    CMapBuffer& GetTemporalMap(int) override { return m_map; }
    CMapBuffer& GetSpectralMap(int) override { return m_map; }
    CValueSeries& GetTemporalMapSeries(int) override { return m_series; }
    CValueSeries& GetSpectralMapSeries(int) override { return m_series; }
    void RecreateContent(CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, int,
                         bool, bool, bool, bool, CDataArrayComplex*) override {}
    void DropCachedBitmap() override {}
    void UpdateAllViews() override {}

private:
    CPlotRangeSelector m_selector;
    CDataAxisTimeFrequency m_axis;
    CMapBuffer m_map;
    CValueSeries m_series;
};

// A chirped Gaussian of 1 nJ and 100 fs T0 at 1060 nm in a 40 ps window.
inline void FillPulse(CDataArrayComplex& field) {
    field.SetSize(kSamples);
    field.sample_axis.SetTimeWindow(kSamples, 40e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < kSamples; ++i) {
        // Time in units of T0: at 100 fs x is 1, giving magnitude exp(-0.5) = 0.61 and phase 0.3.
        // The axis must already be switched to time here.
        const double x = field.sample_axis.GetValue(i) / 100e-15;
        field.SetPolar(i, std::exp(-0.5 * x * x), 0.3 * x * x);
    }
    // Comes last because the loop leaves a peak of about 1 whatever the energy.
    field.ScaleToPowerSum(1e-9);
}

}  // namespace lumivo::bench
