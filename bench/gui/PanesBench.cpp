// The docking panes' speed. Renewing the 205 rows of the measured-values pane against one MeasureAll
// of a field of 2^14 samples in the same run (goal: at most half of it), and one rebuild of the
// view-properties grid for a spectrogram panel, the largest grid (goal: 10 ms); each also with the
// paint that follows, for comparison. Run on a headless X server: scripts/run-headless.sh
// build/release/bench/lumivo_gui_bench

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <array>
#include <cmath>

#include "CLumivoDoc.h"
#include "CMapBuffer.h"
#include "CMeasuredValueTable.h"
#include "CMeasurementListBox.h"
#include "CNLSEParameter.h"
#include "CPlotRangeSelector.h"
#include "CValueSeries.h"
#include "CWndDockedMeasurement.h"
#include "CWndDockedViewProperties.h"
#include "IDocumentView.h"
#include "PhysicalConstants.h"

using namespace lumivo;

namespace {

constexpr int kSamples = 1 << 14;

void Pump() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
}

// A window of the size a docked pane has, holding the pane.
template <class Pane>
struct PaneWindow {
    PaneWindow() : frame(new wxFrame(nullptr, wxID_ANY, "pane", wxDefaultPosition, wxSize(260, 700))) {
        pane = new Pane(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(pane, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        Pump();
    }
    ~PaneWindow() {
        frame->Destroy();
        Pump();
    }
    wxFrame* frame;
    Pane* pane = nullptr;
};

void BM_MeasureAllReference(benchmark::State& state) {
    CDataArrayComplex field(kSamples);
    field.sample_axis.SetTimeWindow(kSamples, 20e-12, kSpeedOfLight / 1.55e-6);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < kSamples; ++i) {
        const double x = field.sample_axis.GetValue(i) / 100e-15;
        field.SetPolar(i, std::exp(-0.5 * x * x), 0.3 * x * x);
    }
    CDataArrayComplex spectrum;
    CNLSEParameter set;
    CPropagationPosition position;
    CMeasuredValueTable table;
    table.MeasureAll(field, spectrum, nullptr, &set, &position, true);
    for (auto _ : state) {
        table.MeasureAll(field, spectrum, nullptr, &set, &position, true);
        benchmark::DoNotOptimize(table.value.data());
    }
}
BENCHMARK(BM_MeasureAllReference)->Unit(benchmark::kMicrosecond);

// Every measured value changed, as after a measurement of a new field; state.range(0) == 1 also
// paints the rows the pane shows at once (the next paint would), which under a software X server
// is mostly the text rendering of about 35 rows.
void BM_MeasuredValuesRenewal(benchmark::State& state) {
    PaneWindow<CWndDockedMeasurement> window;
    CMeasuredValueTable& table = window.pane->GetCurrentTable();
    const bool paint = state.range(0) == 1;
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++k;
        for (int r = 0; r < kMeasuredRowCount; ++r) table.value[r] = r + k;
        table.FormatValues();
        state.ResumeTiming();
        window.pane->UpdateValues(true);
        if (paint) window.pane->GetList()->Update();
    }
}
BENCHMARK(BM_MeasuredValuesRenewal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class StillView : public IDocumentView {
public:
    CPlotRangeSelector& GetTimeSelector(int panel) override { return selectors[panel]; }
    CPlotRangeSelector& GetSpectrumSelector(int panel) override { return selectors[panel]; }
    void ResetTimeSelector(int, int) override {}
    void ResetSpectrumSelector(int, int) override {}
    CDataAxisTimeFrequency& GetFirstSampleAxis(int panel) override { return axes[panel]; }
    CDataAxisTimeFrequency& GetSecondSampleAxis(int panel) override { return axes[panel]; }
    CMapBuffer& GetTemporalMap(int) override { return map; }
    CMapBuffer& GetSpectralMap(int) override { return map; }
    CValueSeries& GetTemporalMapSeries(int) override { return series; }
    CValueSeries& GetSpectralMapSeries(int) override { return series; }
    void RecreateContent(CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, int,
                         bool, bool, bool, bool, CDataArrayComplex*) override {}
    void DropCachedBitmap() override {}
    void UpdateAllViews() override {}

    std::array<CPlotRangeSelector, kPanelCount> selectors;
    std::array<CDataAxisTimeFrequency, kPanelCount> axes;
    CMapBuffer map;
    CValueSeries series;
};

// The grid's rebuild (its items from the settings, into the property grid); state.range(0) == 1 also
// paints the grid at once.
void BM_ViewPropertiesRebuild(benchmark::State& state) {
    CLumivoDoc doc;
    StillView view;
    doc.LinkView(&view);
    doc.ViewSettings.content_id[0] = kContentSpectrogram;
    SetActiveDoc(&doc);
    {
        PaneWindow<CWndDockedViewProperties> window;
        const bool paint = state.range(0) == 1;
        for (auto _ : state) {
            window.pane->InitPropList(nullptr);
            if (paint) window.pane->Update();
        }
    }
    SetActiveDoc(nullptr);
}
BENCHMARK(BM_ViewPropertiesRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
