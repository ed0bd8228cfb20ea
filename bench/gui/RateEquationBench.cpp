// The two pictures of the rate-equation dialogs, each within one frame (16 ms): the cross-section
// plot (1024 wavelengths, 15 absorption and 15 emission peaks, sampled and drawn) and the results
// chart (10^4 positions, 12 series and the inversion, computed, built and drawn).

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>

#include "CChartModel.h"
#include "CDialogRareEarthIonCrossSection.h"
#include "CNLSEParameter.h"
#include "CRateEquationResults.h"
#include "ChartPainter.h"
#include "CrossSectionPlotData.h"

using namespace lumivo;

namespace {

// The peaks are filled in once, outside the timed loop. Every iteration makes a new memory DC and
// clears it, so that set-up counts in the measured time along with the drawing. The benchmark runs
// twice, with mccumber off (0) and on (1).
void BM_CrossSectionPlot(benchmark::State& state) {
    CCrossSection cs;
    // Widths grow faster than the spacing, so the later peaks overlap: for i = 14 the absorption
    // peak lies at 1068 with width 47 and the emission peak at 1090 with width 34.
    for (int i = 0; i < CCrossSection::kPeakCount; ++i) {
        cs.abs_height[i] = 100.0 + 10.0 * i;
        cs.abs_center[i] = 900.0 + 12.0 * i;
        cs.abs_fwhm[i] = 5.0 + 3.0 * i;
        cs.em_height[i] = 90.0 + 11.0 * i;
        cs.em_center[i] = 950.0 + 10.0 * i;
        cs.em_fwhm[i] = 6.0 + 2.0 * i;
    }
    cs.mccumber = state.range(0) != 0;
    CCrossSectionPlotData data;
    wxBitmap picture(440, 400, 24);
    for (auto _ : state) {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        DrawCrossSectionPlot(dc, picture.GetSize(), cs, data);
    }
}
BENCHMARK(BM_CrossSectionPlot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RateEquationResultsChart(benchmark::State& state) {
    const int n = 10000;
    CNLSEParameter set;
    set.inversion.SetSize(n);
    set.inversion.sample_axis.Set(n, 0.0, 5.0, "position", "m", 0, 2, 1.0, 0.5, 0);
    set.pump_power_forward.Allocate(n, 5);
    set.pump_power_backward.Allocate(n, 5);
    set.re_result_first.Allocate(n, 8);
    set.re_result_second.Allocate(n, 8);
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 puts the last point, i = 9999, at exactly 5.0, the end value given to
        // the axis above; n must therefore exceed 1.
        const double z = 5.0 * i / (n - 1);
        set.inversion.SetValue(i, 0.3 + 0.2 * std::exp(-z), 0.0);
        for (int k = 0; k < 5; ++k) {
            set.pump_power_forward.At(i, k) = (10.0 - k) * std::exp(-0.5 * z);
            // The backward pump is strongest at the far end: for k = 0 it is 5 at z = 5 and about
            // 0.41 at z = 0.
            set.pump_power_backward.At(i, k) = (5.0 - k) * std::exp(-0.5 * (5.0 - z));
        }
        for (int k = 0; k < 8; ++k) {
            set.re_result_first.At(i, k) = 0.01 * std::exp(0.6 * z);
            set.re_result_second.At(i, k) = 0.02 * std::exp(-0.3 * z);
        }
    }
    set.SetExpression(3, "5");
    CRateEquationResults results;
    CChartModel chart;
    RateEquationChartOptions options;
    options.legend = true;
    wxBitmap picture(800, 500, 24);
    for (auto _ : state) {
        // Compute comes before BuildChart because the chart is built from results; both are inside
        // the loop, so their cost is measured with the painting.
        results.Compute(&set);
        results.BuildChart(options, chart);
        wxMemoryDC dc(picture);
        // Declared after dc, so the graphics context is destroyed before the DC it draws on.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        PaintChart(*gc, chart, 800, 500, kChartWhite);
    }
}
BENCHMARK(BM_RateEquationResultsChart)->Unit(benchmark::kMillisecond);

}  // namespace
