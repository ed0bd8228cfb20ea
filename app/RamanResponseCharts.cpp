/*
 * Builds the two charts of the Raman response, over time and over frequency, and applies
 * ready-made response formulas to the parameters. The curves come from arrays held by the
 * parameter object, which is prepared with a copy of the field before they are read. Building the
 * charts therefore changes the parameter object, including the axis modes of the plotted arrays.
 */
#include "RamanResponseCharts.h"

#include <algorithm>

#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "ParameterRows.h"

namespace lumivo {

// The position in this table matters: ApplyRamanPreset selects entry item − 1. Each response
// formula is paired with the n2 expression that is set along with it.
const std::array<CRamanPreset, 4> kRamanPresets = {{
    {"simple Lorentz",
     "StepT(t)*((12.2^2+32.0^2)/12.2/32.0^2*exp(-t/32.0)*sin(t/12.2))", "3.2e-20"},
    {"advanced Lorentz",
     "StepT(t)*(0.75+0.04)*((12.2*(1/12.2^2+1/32.0^2)*exp(-t/32.0)*sin(t/12.2))+0.21*(2*96.0-t)/96.0^2*"
     "exp(-t/96.0))",
     "3.2e-20"},
    {"multi tone fused silica",
     "StepT(t)*0.0003*(VoigtT(t,1.00,56.25,52.10,17.31)+VoigtT(t,11.40,100.00,110.42,38.81)+"
     "VoigtT(t,36.67,231.25,175.00,58.33)+VoigtT(t,67.67,362.50,162.50,54.17)+"
     "VoigtT(t,74.00,463.00,135.33,45.11)+VoigtT(t,4.50,497.00,24.50,8.17)+"
     "VoigtT(t,6.80,611.50,41.50,13.83)+VoigtT(t,4.60,691.67,155.00,51.67)+"
     "VoigtT(t,4.20,793.67,59.50,19.83)+VoigtT(t,4.50,835.50,64.30,21.43)+"
     "VoigtT(t,2.70,930.00,150.00,50.00)+VoigtT(t,3.10,1080.00,91.00,30.33)+"
     "VoigtT(t,3.00,1215.00,160.00,53.33))",
     "3.2e-20"},
    {"multi tone 2", "StepT(t)*(VoigtT(t,1.00,13.5,1.87,1.87)+VoigtT(t,0.0319,15.2,0.486,0.486))", "5.4e-20"},
}};

namespace {

// The kit's zoom limit: (max − min)·100, kept within 1 … 1e5.
double ZoomLimit(double min, double max) { return std::clamp((max - min) * 100.0, 1.0, 1e5); }

// Adds the real and imaginary parts of each sample of array, its axis in the mode switchAxis set,
// at x = (axis value − offset)·scale.
void AddParts(CDataArrayComplex& array, CChartSeries& real, CChartSeries& imag, double offset, double scale) {
    // Reserved once for all four vectors, as the loop adds exactly n points to each series.
    const int n = array.GetSize();
    real.x.reserve(n);
    real.y.reserve(n);
    imag.x.reserve(n);
    imag.y.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double x = (array.sample_axis.GetValue(i) - offset) * scale;
        real.Add(x, array.GetReal(i));
        imag.Add(x, array.GetImag(i));
    }
}

}  // namespace

CRamanResponseCharts BuildRamanResponseCharts(CNLSEParameter& parameter, const CDataArrayComplex* field,
                                              bool convolution) {
    CRamanResponseCharts charts;
    charts.time.series = {{"h(t)_r", 0x000000, {}, {}}, {"h(t)_i", 0x000000, {}, {}}};
    charts.spectrum.series = {{"g(f)_r", 0x006400, {}, {}}, {"g(f)_i", 0x8B0000, {}, {}}};
    // Without a field the charts keep their named but empty series, no titles, and equal axis
    // ends, which mean an automatic range.
    if (field == nullptr) return charts;

    // PreparePropagation takes a pointer it may write through, so it gets a copy and the caller's
    // field stays as it is.
    CDataArrayComplex copy(*field);
    parameter.PreparePropagation(&copy, nullptr, false, false, true, true, false);

    CDataArrayComplex& gain = convolution ? parameter.raman_term : parameter.raman_spectrum;
    gain.sample_axis.SwitchToFrequency();
    // Subtracting the null frequency centres the curve on 0, and 1e-12 turns Hz into THz.
    AddParts(gain, charts.spectrum.series[0], charts.spectrum.series[1], gain.sample_axis.GetFrequencyNull(), 1e-12);

    CDataArrayComplex& response = parameter.raman_time;
    response.sample_axis.SwitchToTime();
    AddParts(response, charts.time.series[0], charts.time.series[1], 0.0, 1e15);

    charts.time.yTitle = "hR (1/s)";
    charts.time.xTitle = "t-t' (fs)";
    charts.spectrum.yTitle = convolution ? "gR (1/m)" : "gR (m/W)";
    charts.spectrum.xTitle = "f (THz)";

    // The ranges come from the field's full spans, halved around 0: a window of 2 ps gives −1000
    // .. 1000 fs.
    const double halfWindow = field->sample_axis.time_intervall / 2.0 * 1e15;
    charts.time.xMin = -halfWindow;
    charts.time.xMax = halfWindow;
    const double halfSpan = field->sample_axis.freq_intervall / 2.0 * 1e-12;
    charts.spectrum.xMin = -halfSpan;
    charts.spectrum.xMax = halfSpan;
    // Needs the ranges set above: a width of 100 THz allows a zoom of 1e4, while 2000 fs would
    // give 2e5 and is capped at 1e5.
    for (CChartData* chart : {&charts.time, &charts.spectrum})
        chart->maxZoom = ZoomLimit(chart->xMin, chart->xMax);
    return charts;
}

void ApplyRamanPreset(CNLSEParameter& parameter, int item) {
    // Items count from 1; 0 or a number past the table leaves the parameters unchanged.
    if (item < 1 || item > static_cast<int>(kRamanPresets.size())) return;
    const CRamanPreset& preset = kRamanPresets[item - 1];
    parameter.NLSE_HR = preset.response;
    parameter.SetExpression(kRowN2, preset.n2);
}

}  // namespace lumivo
