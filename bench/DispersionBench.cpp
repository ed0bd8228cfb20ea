// The dispersion windows' numbers: the chart's 1000 points of the Taylor, Sellmeier and
// photonic-crystal-fibre models, and each clipboard table with its text. One display frame
// (16 ms) is the budget of each.

#include <benchmark/benchmark.h>

#include "CDispersionModel.h"
#include "CNLSEParameter.h"
#include "CTaylorDispersionSetup.h"
#include "DispersionCurves.h"
#include "UiServices.h"

using namespace lumivo;

namespace {

// Takes the texts and answers every question, without printing.
class QuietUi : public CConsoleUiServices {
public:
    // Handing the text's pointer to the benchmark library keeps the compiler from discarding the
    // work that built it; returning true reports the copy as done.
    bool CopyTextToClipboard(const std::string& text) override {
        benchmark::DoNotOptimize(text.data());
        return true;
    }
    int MessageBox(const std::string&, const std::string&, unsigned) override { return kIdOk; }
};

// The argument selects the dispersion model. The parameters are set before the loop, so only the
// curve computation is timed, including the allocation of the curve it returns.
void ChartPoints(benchmark::State& state) {
    CNLSEParameter parameter;
    parameter.NLSE_TYPE_OF_DISPERSION = static_cast<int>(state.range(0));
    parameter.NLSE_DISPERSION_TAYLOR_WAVELENGTH = 1060.0;
    parameter.SetExpression(8, "0.0164");
    parameter.SetExpression(9, "4.4e-5");
    parameter.SetExpression(13, "5");
    parameter.SetExpression(14, "2");
    for (auto _ : state) {
        CDispersionCurve curve = ComputeDispersionCurve(parameter, DispersionQuantity::D, 250.0, 2400.0, 0.0);
        benchmark::DoNotOptimize(curve.value.data());
    }
}
BENCHMARK(ChartPoints)
    ->Arg(CDispersionModel::kTaylor)
    ->Arg(CDispersionModel::kSellmeier)
    ->Arg(CDispersionModel::kPhotonicCrystalFiber)
    ->Unit(benchmark::kMillisecond);

// The quiet interface lives on this function's stack, so the previous one is put back after the
// loop, before ui is destroyed. The setup keeps a pointer to parameter, which is declared first
// and therefore outlives it.
void TaylorTable(benchmark::State& state) {
    QuietUi ui;
    IUiServices* previous = InstallUiServices(&ui);
    CNLSEParameter parameter;
    CTaylorDispersionSetup setup;
    setup.m_pParameter = &parameter;
    setup.m_dCenterWavelength = 1060.0;
    setup.ApplyPreset(1);
    for (auto _ : state) setup.CopyTable(state.range(0) != 0, true);
    InstallUiServices(previous);
}
// Argument 0 passes false as the first flag of CopyTable and 1 passes true, so both variants of
// the table are timed.
BENCHMARK(TaylorTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PcfTableCopy(benchmark::State& state) {
    QuietUi ui;
    IUiServices* previous = InstallUiServices(&ui);
    const CSellmeierCoefficients silica{
        1, 0.6961663, 0.4079426, 0.8974794, 0.00467914826, 0.0135120631, 97.9340025};
    // The argument is cast to PcfTable unchecked, so the values registered below must match its
    // enumerators. The coefficients are built once, outside the timed loop.
    for (auto _ : state) CopyPcfTable(static_cast<PcfTable>(state.range(0)), "2", "5", silica, true);
    InstallUiServices(previous);
}
BENCHMARK(PcfTableCopy)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
