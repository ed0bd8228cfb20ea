// The plotter's redraw without its window: seven shown data sets over 10^4 recorded samples
// (evaluation, ranges, chart model), against its reference, the 1.4 * 10^5 evaluations of the same
// expressions on variables that are already bound. For scale, the earlier way of binding and parsing
// anew for every sample, over 10^3 samples.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "CChartModel.h"
#include "CFormulaParser.h"
#include "CMeasuredValueTable.h"
#include "CPlotterData.h"
#include "CValueSeries.h"

using namespace lumivo;

namespace {

constexpr std::array<const char*, kPlotterDataSetCount> kExpressions = {
    "M29", "M30", "M31", "M32", "M47 * 100", "M4 * 1e3", "sqrt(abs(M5 - M6))",
};

std::vector<CValueSeries> MakeSeries(int n) {
    std::vector<CValueSeries> series(kMeasuredValueRowCount);
    for (int row = 0; row < kMeasuredValueRowCount; ++row) {
        series[row].ResetToSize(n);
        for (int i = 0; i < n; ++i) series[row].Store(i, row + 1e-3 * i);
    }
    return series;
}

CPlotterSettings SevenShownSets(int n) {
    CPlotterSettings settings;
    for (int k = 0; k < kPlotterDataSetCount; ++k) {
        settings.data[k].bShowData = true;
        settings.data[k].y_str_to_parse = kExpressions[k];
        settings.data[k].data_from = 0;
        settings.data[k].data_to = n - 1;
        settings.data[k].bIsLeft = k != 4;
    }
    return settings;
}

void BM_UpdatePlots(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<CValueSeries> series = MakeSeries(n);
    CPlotterSettings settings = SevenShownSets(n);
    CPlotterData data;
    CChartModel chart;
    for (auto _ : state) {
        CPlotterData::OrderWindows(settings, n);
        data.Evaluate(settings, series.data());
        data.FillChart(settings, chart, kChartWhite);
        benchmark::DoNotOptimize(chart.GetSeriesCount());
    }
    state.SetItemsProcessed(state.iterations() * 2 * kPlotterDataSetCount * n);
}
BENCHMARK(BM_UpdatePlots)->Arg(10000)->Unit(benchmark::kMillisecond);

// Only the evaluations: a y and an x parser per set, bound once, evaluated for every sample.
void BM_BoundEvaluationsOnly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<double> values(kMeasuredValueRowCount, 1.0);
    std::array<CFormulaParser, kPlotterDataSetCount> y;
    std::array<CFormulaParser, kPlotterDataSetCount> x;
    for (int k = 0; k < kPlotterDataSetCount; ++k) {
        for (CFormulaParser* parser : {&y[k], &x[k]}) {
            for (int row = 0; row < kMeasuredRowCount; ++row)
                parser->DefineVariable("M" + std::to_string(row), &values[row]);
        }
        y[k].SetExpression(kExpressions[k]);
        x[k].SetExpression("M1");
        y[k].Evaluate();
        x[k].Evaluate();
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (int k = 0; k < kPlotterDataSetCount; ++k)
            for (int i = 0; i < n; ++i) sum += y[k].Evaluate() + x[k].Evaluate();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kPlotterDataSetCount * n);
}
BENCHMARK(BM_BoundEvaluationsOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every sample bound to the parser anew and both expressions set and parsed again.
void BM_UpdatePlotsReparsedPerSample(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<CValueSeries> series = MakeSeries(n);
    for (auto _ : state) {
        CFormulaParser parser;
        double sum = 0.0;
        for (int k = 0; k < kPlotterDataSetCount; ++k) {
            for (int i = 0; i < n; ++i) {
                parser.DefineSeriesVariables(i, series.data(), nullptr);
                sum += parser.EvaluateExpression(kExpressions[k]) + parser.EvaluateExpression("M1");
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2 * kPlotterDataSetCount * n);
}
BENCHMARK(BM_UpdatePlotsReparsedPerSample)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
