// The charts of the Raman response dialog (the Raman set-up of the element and both charts) for
// fields of 2^14 and 2^16 samples, and the beam chart of the mode-field dialog with 10^4 steps, each
// computed and painted as the dialog redraws it. One display frame (16 ms) is the budget; the paint
// alone of the same charts is the reference.

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>

#include "BeamPropagationChart.h"
#include "CDataArrayComplex.h"
#include "CFormulaParser.h"
#include "CNLSEParameter.h"
#include "ChartPainter.h"
#include "PhysicalConstants.h"
#include "RamanResponseCharts.h"

using namespace lumivo;

namespace {

CDataArrayComplex GaussianField(int n, double window) {
    CDataArrayComplex field(n);
    const double dt = field.sample_axis.SetTimeWindow(n, window, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < n; ++i) {
        const double t = (i - n / 2) * dt / (window / 50);
        field.SetValue(i, std::sqrt(1e3 * dt) * std::exp(-0.5 * t * t), 0.0);
    }
    return field;
}

void Paint(const CChartModel& chart, wxBitmap& picture) {
    wxMemoryDC dc(picture);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    benchmark::DoNotOptimize(PaintChart(*gc, chart, picture.GetWidth(), picture.GetHeight(), kChartWhite));
}

struct ParsedParameter {
    ParsedParameter() { set.parser = &parser; }
    ~ParsedParameter() { set.parser = nullptr; }
    CNLSEParameter set;
    CFormulaParser parser{&set};
};

void BM_RamanCharts(benchmark::State& state) {
    ParsedParameter p;
    p.set.SetExpression(15, "0.18");
    const CDataArrayComplex field = GaussianField(static_cast<int>(state.range(0)), 20e-12);
    const bool paintOnly = state.range(1) != 0;
    CChartModel time, spectrum;
    BuildRamanResponseCharts(p.set, &field, false, time, spectrum);
    wxBitmap picture(400, 260, 24);
    for (auto _ : state) {
        if (!paintOnly) BuildRamanResponseCharts(p.set, &field, false, time, spectrum);
        Paint(time, picture);
        Paint(spectrum, picture);
    }
}
BENCHMARK(BM_RamanCharts)->ArgNames({"n", "paint_only"})->Args({1 << 14, 0})->Args({1 << 14, 1})
    ->Args({1 << 16, 0})->Args({1 << 16, 1})->Unit(benchmark::kMillisecond);

void BM_BeamChart(benchmark::State& state) {
    ParsedParameter p;
    p.set.NLSE_USE_BPM = true;
    p.set.NLSE_USE_BPM_NONLINEAR_FOCUSING = true;
    p.set.SetExpression(4, std::to_string(state.range(0)));
    const CDataArrayComplex field = GaussianField(1024, 10e-12);
    const bool paintOnly = state.range(1) != 0;
    CChartModel chart;
    BuildBeamPropagationChart(p.set, field, chart);
    wxBitmap picture(440, 320, 24);
    for (auto _ : state) {
        if (!paintOnly) BuildBeamPropagationChart(p.set, field, chart);
        Paint(chart, picture);
    }
}
BENCHMARK(BM_BeamChart)->ArgNames({"steps", "paint_only"})->Args({10000, 0})->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
