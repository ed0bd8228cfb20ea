/*
 * Hands callers references to per-panel state that the view itself owns, so what they write
 * through a getter stays readable in the public arrays for as long as the view lives.
 */
#pragma once
// A main view for the frame's tests: it keeps the panels' selectors and axes, counts recreations
// and knows its selected panel; it draws nothing.

#include <array>

#include "CDataAxisTimeFrequency.h"
#include "CMapBuffer.h"
#include "CPlotRangeSelector.h"
#include "CValueSeries.h"
#include "IDocumentView.h"

namespace lumivo::test {

class QuietView : public IDocumentView {
public:
    CPlotRangeSelector& GetTimeSelector(int panel) override { return time[panel]; }
    CPlotRangeSelector& GetSpectrumSelector(int panel) override { return spectrum[panel]; }
    void ResetTimeSelector(int panel, int count) override { time[panel].Reset(count); }
    void ResetSpectrumSelector(int panel, int count) override { spectrum[panel].Reset(count); }
    // Both sample axes of a panel are one object, so a change through either getter shows in the
    // other; the selectors keep time and spectrum apart.
    CDataAxisTimeFrequency& GetFirstSampleAxis(int panel) override { return axes[panel]; }
    CDataAxisTimeFrequency& GetSecondSampleAxis(int panel) override { return axes[panel]; }
    // The temporal and spectral getters share one map per panel, and likewise one series.
    CMapBuffer& GetTemporalMap(int panel) override { return maps[panel]; }
    CMapBuffer& GetSpectralMap(int panel) override { return maps[panel]; }
    CValueSeries& GetTemporalMapSeries(int panel) override { return series[panel]; }
    CValueSeries& GetSpectralMapSeries(int panel) override { return series[panel]; }
    // Ignores its data and flags and leaves the arrays untouched: two calls on a fresh view just
    // give recreated == 2.
    void RecreateContent(CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, int,
                         bool, bool, bool, bool, CDataArrayComplex*) override {
        ++recreated;
    }
    void DropCachedBitmap() override {}
    void UpdateAllViews() override {}
    int GetSelectedPanel() override { return selected; }
    void SetSelectedPanel(int panel) override { selected = panel; }

    // Indexed without a bounds check, so a panel must be 0 to 3.
    std::array<CPlotRangeSelector, 4> time, spectrum;
    std::array<CDataAxisTimeFrequency, 4> axes;
    std::array<CMapBuffer, 4> maps;
    std::array<CValueSeries, 4> series;
    int selected = 0;
    int recreated = 0;
};

}  // namespace lumivo::test
