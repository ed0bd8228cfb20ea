// The main view's speed. BM_MainViewRedraw: a 1920 x 1080 picture of four panels (trace and spectrum
// of n = 2^14 samples, temporal and spectral maps of 1000 frames) drawn anew after a change of the
// field (kind 0: the map pictures are kept), after a change of the maps (kind 1: resampled and
// coloured anew), and a repaint without change (kind 2: the kept picture copied); goals 16 ms for a
// full redraw, 5 % of it for a repaint. BM_StartWithDialogOverHeadless: the run of RunBench (n = 2^13,
// 1000 steps, 100 frames) started as "Start" does, on the program window's host with the progress
// dialog and live frames drawn by the view, against the same run on the headless host, alternating;
// goal: ratio <= 1.10. Run on a headless X server:
// scripts/run-headless.sh build/release/bench/lumivo_gui_bench --benchmark_filter=MainView

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <chrono>
#include <cmath>
#include <string>

#include "../BenchSupport.h"
#include "CHeadlessRunHost.h"
#include "CLumivoDoc.h"
#include "CLumivoNewView.h"
#include "CWxRunHost.h"
#include "DocumentCommandTable.h"
#include "FftPlanning.h"
#include "PhysicalConstants.h"
#include "PropagationDriver.h"

using namespace lumivo;

namespace {

void Pump() {
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}


// A Gaussian of width t0 and energy 1 nJ on n samples over the window.
void FillGaussian(CDataArrayComplex& field, int n, double window, double t0) {
    field.SetSize(n);
    const double dt = field.sample_axis.SetTimeWindow(n, window, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    const double peak = 1e-9 / (t0 * std::sqrt(kPi));
    for (int i = 0; i < n; ++i) {
        const double t = (i - n / 2) * dt;
        field.SetValue(i, std::sqrt(peak * std::exp(-t * t / (t0 * t0)) * dt), 0.0);
    }
    field.UpdateStatistics();
}

// The map store as a 1000-frame file of a broadening pulse fills it.
void FillMapStore(CLumivoDoc& doc, int n, int frames) {
    const CDataArrayComplex& field = doc.CurrentData.FirstField;
    doc.MapAxis = field.sample_axis;
    doc.MapPositions.assign(static_cast<size_t>(frames), CPropagationPosition());
    for (int k = 0; k < frames; ++k) doc.MapPositions[static_cast<size_t>(k)].AddStep(k * 1e-3, k);
    for (CMapBuffer& matrix : doc.PropagationMaps) matrix.Allocate(n, frames);
    for (int i = 0; i < n; ++i) {
        const double u = (i - n / 2) / (0.01 * n);
        for (int k = 0; k < frames; ++k) {
            const double width = 1.0 + 3.0 * k / frames;
            const double a = std::exp(-0.5 * u * u / (width * width)) / std::sqrt(width);
            doc.PropagationMaps[0].At(i, k) = a;
            doc.PropagationMaps[1].At(i, k) = 0.1 * a * u;
            doc.PropagationMaps[2].At(i, k) = std::exp(-0.5 * u * u * width);
            doc.PropagationMaps[3].At(i, k) = 0.0;
        }
    }
}

// Arguments: 0 redraw after a field change, 1 after a change of the maps, 2 repaint.
void BM_MainViewRedraw(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    bench::QuietUi quiet;
    constexpr int kSamples = 1 << 14;
    constexpr int kFrames = 1000;
    CLumivoDoc doc;
    bench::CQuietPanes panes;
    doc.SetPanes(&panes);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lumivo");
    auto* view = new CLumivoNewView(frame, &doc);
    frame->SetClientSize(1920, 1080);
    view->SetSize(frame->GetClientSize());
    view->m_dDesktopDiagonal = std::hypot(1920.0, 1080.0);
    view->OnActivateView(true, view, nullptr);
    FillGaussian(doc.CurrentData.FirstField, kSamples, 40e-12, 100e-15);
    FillMapStore(doc, kSamples, kFrames);
    doc.BuildPropagationMaps(false, false, true);
    CViewUpdateRequest full = FullUpdateRequest();
    full.bPropagationMaps = true;
    doc.UpdateContents(&full, nullptr);

    wxBitmap picture(1920, 1080, 24);
    wxMemoryDC dc(picture);
    view->OnDraw(dc);  // the first picture of every map
    for (auto _ : state) {
        if (kind != 2) view->DropCachedBitmap();
        if (kind == 1) {
            // What cutting new maps does: the panels' maps are handed out for writing.
            view->GetTemporalMap(2);
            view->GetSpectralMap(3);
        }
        view->OnDraw(dc);
    }
    dc.SelectObject(wxNullBitmap);
    frame->Destroy();
    Pump();
    state.SetLabel(kind == 0 ? "field changed" : kind == 1 ? "maps changed" : "repaint");
}
BENCHMARK(BM_MainViewRedraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StartWithDialogOverHeadless(benchmark::State& state) {
    bench::QuietUi quiet;
    constexpr int kPoints = 1 << 13;
    {
        CDataArrayComplex probe(kPoints);
        probe.TimeToFrequency(false);
        WaitForMeasuredFftPlans(kPoints, std::chrono::minutes(2));
    }
    CLumivoDoc doc;
    bench::CQuietPanes panes;
    doc.SetPanes(&panes);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "lumivo", wxDefaultPosition, wxSize(1200, 800));
    auto* view = new CLumivoNewView(frame, &doc);
    frame->Show();
    view->OnActivateView(true, view, nullptr);
    Pump();
    CDataArrayComplex input;
    FillGaussian(input, kPoints, 40e-12, 100e-15);
    CNLSEParameter& fibre = doc.Parameter;
    fibre.NLSE_TYPE_OF_PROPAGATION = 0;
    fibre.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
    fibre.SetExpression(3, "1");
    fibre.SetValue(4, 1000);
    fibre.SetExpression(8, "0.02");
    fibre.SetExpression(24, "0");
    fibre.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 100;
    fibre.NLSE_LIVE = true;

    CWxRunHost windowHost(frame, &doc);
    CHeadlessRunHost headlessHost;
    using Clock = std::chrono::steady_clock;
    double windowSeconds = 0.0;
    double headlessSeconds = 0.0;
    int count = 0;
    for (auto _ : state) {
        const bool windowFirst = (++count % 2) == 0;
        const auto run = [&](IRunHost& host, double& seconds) {
            doc.CurrentData.FirstField = input;
            doc.CurrentData.Position.Clear();
            doc.UndoStack.clear();
            const auto t0 = Clock::now();
            RunPropagationDriver(doc, host);
            Pump();  // the last live frame and the final picture are drawn
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        };
        if (windowFirst) {
            run(windowHost, windowSeconds);
            run(headlessHost, headlessSeconds);
        } else {
            run(headlessHost, headlessSeconds);
            run(windowHost, windowSeconds);
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["window_ms"] = windowSeconds / iterations * 1e3;
    state.counters["headless_ms"] = headlessSeconds / iterations * 1e3;
    state.counters["ratio"] = windowSeconds / headlessSeconds;
    frame->Destroy();
    Pump();
}
BENCHMARK(BM_StartWithDialogOverHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace
