// A propagation started from the program window with the live view on and all five panes shown,
// against the same run of the same document through the run host without windows (goal: ratio at
// most 1.10). The run: 2^13 samples, 4000 fixed steps of a 1 m fibre, about a second, so that the
// live copy (every 250 ms) and the panes' renewal after the run count.
// Run on a headless X server: scripts/run-headless.sh build/release/bench/lumivo_gui_bench

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <chrono>
#include <cmath>

#include "CHeadlessRunHost.h"
#include "CLumivoApp.h"
#include "CLumivoDoc.h"
#include "CMainFrame.h"
#include "CProgressState.h"
#include "CWndDockedNLSEParameter.h"
#include "PhysicalConstants.h"
#include "PropagationDriver.h"

using namespace lumivo;

namespace {

constexpr int kPoints = 1 << 13;

void Pump() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
}

CDataArrayComplex MakePulse() {
    CDataArrayComplex field(kPoints);
    const double dt = field.sample_axis.SetTimeWindow(kPoints, 40e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    const double t0 = 100e-15;
    const double peak = 1e-9 / (t0 * std::sqrt(kPi));
    for (int i = 0; i < kPoints; ++i) {
        const double t = (i - kPoints / 2) * dt;
        field.SetValue(i, std::sqrt(peak * std::exp(-t * t / (t0 * t0)) * dt), 0.0);
    }
    field.UpdateStatistics();
    return field;
}

void BM_LiveRunWithPanes(benchmark::State& state) {
    const wxString path = wxFileName::CreateTempFileName("lumivo-bench");
    auto* config = new wxFileConfig("lumivo", wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    wxConfigBase* previousConfig = wxConfigBase::Set(config);
    wxAppConsole* previousApp = wxApp::GetInstance();
    auto* app = new CLumivoApp();
    wxApp::SetInstance(previousApp);
    // The benchmark's own arguments are no project to open.
    app->argc = 0;
    app->InitInstance();
    for (int i = 0; i < 20; ++i) Pump();

    CLumivoDoc& doc = *app->GetDocument();
    const CDataArrayComplex input = MakePulse();
    CNLSEParameter& p = doc.Parameter;
    p.NLSE_TYPE_OF_PROPAGATION = 0;
    p.SetExpression(3, "1");
    p.SetValue(4, 4000);
    p.SetExpression(8, "0.02");
    p.SetExpression(24, "0");
    p.NLSE_LIVE = true;
    if (auto* pane = app->GetMainFrame()->GetParameterPane()) pane->Refresh(false, false);
    // Argument 0 hides the five panes: what the run costs in the window without them; a pane id hides
    // that pane alone.
    if (state.range(0) == 0)
        for (unsigned pane : {99u, 104u, 105u, 103u, 107u}) app->GetMainFrame()->TogglePane(pane);
    if (state.range(0) > 1) app->GetMainFrame()->TogglePane(static_cast<unsigned>(state.range(0)));

    using Clock = std::chrono::steady_clock;
    double window = 0.0, headless = 0.0;
    int count = 0;
    for (auto _ : state) {
        // Alternating order, so that machine load hits both alike.
        const bool windowFirst = (++count % 2) == 1;
        for (int pass = 0; pass < 2; ++pass) {
            const bool throughWindow = (pass == 0) == windowFirst;
            doc.CurrentData.FirstField = input;
            CViewUpdateRequest request(true);
            doc.UpdateContents(&request, nullptr);
            Pump();
            const auto t0 = Clock::now();
            if (throughWindow) {
                app->GetMainFrame()->Router().Route(32813);
                Pump();
            } else {
                GetProgressState().SetPosition(0);
                GetProgressState().SetMaximum(100);
                CHeadlessRunHost host;
                RunPropagationDriver(doc, host);
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            (throughWindow ? window : headless) += seconds;
        }
    }
    state.counters["window_s"] = window / state.iterations();
    state.counters["headless_s"] = headless / state.iterations();
    state.counters["ratio"] = window / headless;

    app->GetMainFrame()->Close(true);
    Pump();
    app->ExitInstance();
    delete app;
    wxApp::SetInstance(previousApp);
    wxConfigBase::Set(previousConfig);
    delete config;
    wxRemoveFile(path);
}
BENCHMARK(BM_LiveRunWithPanes)->Arg(1)->Arg(0)->Arg(103)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
