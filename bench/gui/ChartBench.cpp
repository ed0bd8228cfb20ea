// A full redraw of an 800 x 500 chart with one line series into a picture, for 10^3 and 10^5
// points. The series is reduced to at most two points per pixel column before it is stroked, so
// the large series should cost little more than the small one.

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cmath>
#include <memory>

#include "CChartModel.h"
#include "ChartPainter.h"

using namespace lumivo;

namespace {

void BM_ChartRedraw(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    CChartModel model;
    ChartSeries s;
    s.name = "signal";
    s.lineColour = 0xC00000;
    s.lineWidth = 2.0;
    for (int i = 0; i < n; ++i) {
        s.x.push_back(i);
        s.y.push_back(std::sin(i * 40.0 / n) + 0.1 * std::sin(i * 0.7));
    }
    model.AddSeries(std::move(s));
    model.Axis(ChartAxisId::kX).title = "sample";
    model.Axis(ChartAxisId::kLeftY).title = "value (a.u.)";
    model.SetLegend(ChartLegendPlace::kTopRight, true);

    wxBitmap picture(800, 500, 24);
    for (auto _ : state) {
        wxMemoryDC dc(picture);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        benchmark::DoNotOptimize(PaintChart(*gc, model, 800, 500, kChartWhite));
        gc.reset();  // the drawing is finished when the context goes
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ChartRedraw)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
