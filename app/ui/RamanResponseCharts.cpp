/*
 * Charts an element's Raman response over time and its gain over frequency, and applies the
 * response presets. BuildRamanResponseCharts lets the parameter set compute its Raman arrays,
 * AddParts turns each array into a real and an imaginary series in display units, and SetAxes
 * fixes the x range to the field's window. The arrays stay in the parameter set, so a call changes
 * that set as well as the two charts. ApplyRamanPreset works independently of this and writes just
 * the response text and the n2 expression.
 */
#include "RamanResponseCharts.h"

#include <algorithm>

#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "ParameterRows.h"

namespace lumivo {

// Entry k answers to list item k + 1, so inserting or reordering entries changes what a chosen
// item applies.
const std::array<CRamanPreset, 4> kRamanPresets = {{
    {"simple Lorentz", kDefaultRamanResponse, "3.2e-20"},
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

ChartSeries NamedSeries(const char* name, std::uint32_t colour) {
    ChartSeries series;
    series.name = name;
    series.lineColour = colour;
    return series;
}

// The real and imaginary parts of each sample of the array at x = (axis value − offset)·scale.
void AddParts(CDataArrayComplex& array, ChartSeries& real, ChartSeries& imag, double offset, double scale) {
    const int n = array.GetSize();
    // Both series get their full length first because the loop below writes by index.
    for (ChartSeries* series : {&real, &imag}) {
        series->x.resize(n);
        series->y.resize(n);
    }
    for (int i = 0; i < n; ++i) {
        // The offset is taken off before scaling and so is in the axis's own unit: 2.13e14 with
        // offset 2.0e14 and scale 1e-12 gives 13.
        const double x = (array.sample_axis.GetValue(i) - offset) * scale;
        real.x[i] = imag.x[i] = x;
        real.y[i] = array.GetReal(i);
        imag.y[i] = array.GetImag(i);
    }
}

// Titles and the fixed x range ±half, which zoom stays inside; the largest zoom-in factor is the
// range times 100, within 1 … 1e5.
void SetAxes(CChartModel& chart, const std::string& xTitle, const std::string& yTitle, double half) {
    ChartAxis& x = chart.Axis(ChartAxisId::kX);
    x.title = xTitle;
    x.showTitle = true;
    x.automatic = false;
    x.fixedRange = {-half, half};
    chart.SetOuterRange(ChartAxisId::kX, x.fixedRange);
    // A half range of 2 allows a factor of 400; one of 5000 would give 1e6 and is held at 1e5.
    chart.SetMaxZoomFactor(std::clamp(2.0 * half * 100.0, 1.0, 1e5));
    ChartAxis& y = chart.Axis(ChartAxisId::kLeftY);
    y.title = yTitle;
    y.showTitle = true;
}

}  // namespace

void BuildRamanResponseCharts(CNLSEParameter& parameter, const CDataArrayComplex* field, bool convolution,
                              CChartModel& time, CChartModel& spectrum) {
    // Colours are 0x00BBGGRR.
    ChartSeries hReal = NamedSeries("h(t)_r", 0x000000);
    ChartSeries hImag = NamedSeries("h(t)_i", 0x000000);
    ChartSeries gReal = NamedSeries("g(f)_r", 0x006400);
    ChartSeries gImag = NamedSeries("g(f)_i", 0x00008B);
    // Clearing comes before the test for a field, so a null field also removes the curves of an
    // earlier call.
    time.RemoveAllSeries();
    spectrum.RemoveAllSeries();
    time.SetLegend(ChartLegendPlace::kNone, false);
    spectrum.SetLegend(ChartLegendPlace::kNone, false);

    if (field != nullptr) {
        // The preparation works on a copy, which leaves the caller's field as it was.
        CDataArrayComplex copy(*field);
        parameter.PreparePropagation(&copy, nullptr, false, false, true, true, false);

        // This is a reference into the parameter set, so the axis switch below acts on the set's
        // own array.
        CDataArrayComplex& gain = convolution ? parameter.raman_term : parameter.raman_spectrum;
        gain.sample_axis.SwitchToFrequency();
        AddParts(gain, gReal, gImag, gain.sample_axis.GetFrequencyNull(), 1e-12);

        CDataArrayComplex& response = parameter.raman_time;
        response.sample_axis.SwitchToTime();
        AddParts(response, hReal, hImag, 0.0, 1e15);

        // Half the window lies on each side of zero: a time window of 10e-12 s gives ±5000 fs.
        SetAxes(time, "t-t' (fs)", "hR (1/s)", field->sample_axis.time_intervall / 2.0 * 1e15);
        SetAxes(spectrum, "f (THz)", convolution ? "gR (1/m)" : "gR (m/W)",
                field->sample_axis.freq_intervall / 2.0 * 1e-12);
    }
    time.AddSeries(std::move(hReal));
    time.AddSeries(std::move(hImag));
    spectrum.AddSeries(std::move(gReal));
    spectrum.AddSeries(std::move(gImag));
}

void ApplyRamanPreset(CNLSEParameter& parameter, int item) {
    // Items count from 1, so the check must come before item - 1 is used as an index.
    if (item < 1 || item > static_cast<int>(kRamanPresets.size())) return;
    const CRamanPreset& preset = kRamanPresets[item - 1];
    parameter.NLSE_HR = preset.response;
    parameter.SetExpression(kRowN2, preset.n2);
}

}  // namespace lumivo
