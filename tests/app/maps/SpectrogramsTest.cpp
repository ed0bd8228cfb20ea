#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CDataArrayComplex.h"
#include "CLumivoDoc.h"
#include "CPlotRangeSelector.h"
#include "DocumentTestSupport.h"
#include "ParallelLoop.h"
#include "PhysicalConstants.h"
#include "RecordingUi.h"
#include "Spectrograms.h"

using namespace lumivo;

namespace {

constexpr int kN = 256;
constexpr double kWindow = 4e-12;

// A Gaussian of T0 t0 centred on sample N/2 (time 0), with phase −2π·offset·t − π·chirp·t²: its
// instantaneous frequency is f0 + offset + chirp·t.
CDataArrayComplex Pulse(double t0, double offset, double chirp) {
    CDataArrayComplex field(kN);
    field.sample_axis.SetTimeWindow(kN, kWindow, kSpeedOfLight / 1.55e-6);
    field.sample_axis.SwitchToTime();
    const double dt = kWindow / (kN - 1);
    for (int i = 0; i < kN; ++i) {
        const double t = (i - kN / 2) * dt;
        field.SetPolar(i, std::exp(-0.5 * t * t / (t0 * t0)), -2.0 * kPi * offset * t - kPi * chirp * t * t);
    }
    return field;
}

// The frequency step of the grid: 1/(N·dt).
double FrequencyStep() { return (kN - 1) / (kN * kWindow); }

// One spectrogram panel with its own axes, selectors and maps.
struct Panel {
    Panel(const CDataArrayComplex& field, double resolution) : resolution(resolution) {
        timeAxis = field.sample_axis;
        spectralAxis = field.sample_axis;
        spectralAxis.SwitchToFrequency();
        timeSelector.Reset(field.GetSize());
        spectralSelector.Reset(field.GetSize());
    }
    SpectrogramPanelEntry Entry() {
        return {&timeAxis, &spectralAxis, &timeSelector, &spectralSelector, &map, &raw, resolution};
    }
    double resolution;
    CDataAxisTimeFrequency timeAxis, spectralAxis;
    CPlotRangeSelector timeSelector, spectralSelector;
    CMapBuffer map, raw;
};

// Row of the largest value in column x of a raw spectrogram.
int PeakRow(const CMapBuffer& raw, int x) {
    int best = 0;
    for (int y = 1; y < raw.m_height; ++y)
        if (raw.At(x, y) > raw.At(x, best)) best = y;
    return best;
}

class SpectrogramsTest : public ::testing::Test {
protected:
    test::CRecordingUi m_ui;
    CDataAxisTimeFrequency m_axis;
};

}  // namespace

TEST_F(SpectrogramsTest, TheGateHasUnitArea) {
    CDataArrayComplex field(1024);
    field.sample_axis.SetTimeWindow(1024, kWindow, 2e14);
    for (double s : {250.0, 60.0}) {
        const std::vector<double> gate = SpectrogramGate(field.sample_axis, s);
        ASSERT_EQ(gate.size(), 1024u);
        double area = 0.0;
        for (double g : gate) area += g * kWindow / 1023.0;
        EXPECT_NEAR(area, 1.0, 1e-9) << s;
        // Centred on sample N/2, time 0, with its height 1/(s·sqrt(2π)).
        EXPECT_DOUBLE_EQ(gate[512], 1e15 / (s * std::sqrt(2.0 * kPi)));
    }
}

TEST_F(SpectrogramsTest, ATransformLimitedPulsePeaksAtItsCentreAndFrequency) {
    const CDataArrayComplex field = Pulse(200e-15, 10.0 * FrequencyStep(), 0.0);
    Panel panel(field, 250.0);
    ComputeSpectrogram(&field, {panel.Entry()}, m_axis);
    ASSERT_EQ(panel.raw.m_width, kN);
    ASSERT_EQ(panel.raw.m_height, kN);
    EXPECT_EQ(m_axis.datapoints, kN);
    int bestX = 0, bestY = 0;
    for (int x = 0; x < kN; ++x)
        for (int y = 0; y < kN; ++y)
            if (panel.raw.At(x, y) > panel.raw.At(bestX, bestY)) {
                bestX = x;
                bestY = y;
            }
    EXPECT_EQ(bestX, kN / 2);
    EXPECT_EQ(bestY, kN / 2 + 10);  // spectral sample k lies at f0 + (k − N/2)·df
}

TEST_F(SpectrogramsTest, AChirpedPulseSweepsWithTheSignOfItsChirp) {
    // 10 THz/ps over a pulse of T0 = 500 fs, gate 250 fs. Gate and pulse are Gaussians: the gated
    // field at position x is a chirped Gaussian centred at x·T0²/(T0² + s²), and its spectrum peaks
    // at the frequency of that instant: at x = ±20 samples (±314 fs) ±2.5 THz, ±10.1 rows.
    const double t0 = 500e-15, s = 250e-15;
    for (double chirp : {1e25, -1e25}) {
        const CDataArrayComplex field = Pulse(t0, 0.0, chirp);
        Panel panel(field, s * 1e15);
        ComputeSpectrogram(&field, {panel.Entry()}, m_axis);
        const int early = PeakRow(panel.raw, kN / 2 - 20);
        const int late = PeakRow(panel.raw, kN / 2 + 20);
        const double centroid = 20 * kWindow / (kN - 1) * t0 * t0 / (t0 * t0 + s * s);
        const double expected = chirp * centroid / FrequencyStep();
        EXPECT_NEAR(late - kN / 2, expected, 0.6) << chirp;
        EXPECT_NEAR(early - kN / 2, -expected, 0.6) << chirp;
        EXPECT_EQ(PeakRow(panel.raw, kN / 2), kN / 2) << chirp;
    }
}

TEST_F(SpectrogramsTest, SameResultAndTextsOnOneAndEightThreads) {
    const CDataArrayComplex field = Pulse(300e-15, 5.0 * FrequencyStep(), 3e24);
    const int saved = GetParallelThreadCount();
    Panel one(field, 250.0), eight(field, 250.0);
    SetParallelThreadCount(1);
    const double largest = ComputeSpectrogram(&field, {one.Entry()}, m_axis);
    const std::vector<std::string> texts = m_ui.status;
    m_ui.status.clear();
    SetParallelThreadCount(8);
    EXPECT_EQ(ComputeSpectrogram(&field, {eight.Entry()}, m_axis), largest);
    SetParallelThreadCount(saved);
    EXPECT_EQ(std::memcmp(one.raw.m_data, eight.raw.m_data, sizeof(double) * kN * kN), 0);
    EXPECT_EQ(m_ui.status, texts);
    // 256 has L = 3 digits: a text after positions 0, 3, ..., 255, of P = 256/3 + 1 = 86 parts.
    ASSERT_EQ(texts.size(), 86u);
    EXPECT_EQ(texts.front(), "processing 0%");
    EXPECT_EQ(texts[43], "processing 50%");
    EXPECT_EQ(texts.back(), "processing 99%");
}

TEST_F(SpectrogramsTest, PanelMapsFollowTheSelectionsAndShrinkFromPanelToPanel) {
    const CDataArrayComplex field = Pulse(200e-15, 0.0, 5e24);
    Panel first(field, 100.0), second(field, 400.0);
    first.timeSelector.Select(28, 127);  // 100 gate positions
    ComputeSpectrogram(&field, {first.Entry(), second.Entry()}, m_axis);
    // Each raw spectrogram has its own gate.
    EXPECT_NE(first.raw.At(128, 128), second.raw.At(128, 128));

    FillSpectrogramPanels({first.Entry(), second.Entry()}, m_axis, 1024, 64);
    ASSERT_EQ(first.map.m_width, 100);
    ASSERT_EQ(first.map.m_height, 64);
    EXPECT_EQ(second.map.m_width, 100);  // its own selection is wider
    EXPECT_EQ(second.map.m_height, 64);
    // Column x shows gate position 28 + x (the second panel 255·x/99); row y spectral sample 255·y/63.
    EXPECT_EQ(first.map.At(7, 21), first.raw.At(35, 85));
    EXPECT_EQ(second.map.At(99, 63), second.raw.At(255, 255));

    // One spectral sample: a map one row high.
    first.spectralSelector.Select(130, 130);
    FillSpectrogramPanels({first.Entry()}, m_axis);
    ASSERT_EQ(first.map.m_height, 1);
    EXPECT_EQ(first.map.At(0, 0), first.raw.At(28, 130));

    // Selections outside the samples are cut at them; wholly outside gives no map.
    second.timeSelector.Reset(400);
    second.timeSelector.Select(250, 399);
    FillSpectrogramPanels({second.Entry()}, m_axis);
    EXPECT_EQ(second.map.m_width, 6);
    second.timeSelector.Select(300, 399);
    FillSpectrogramPanels({second.Entry()}, m_axis);
    EXPECT_TRUE(second.map.IsEmpty());
}

TEST_F(SpectrogramsTest, OverTheMemoryBudgetNothingIsAllocated) {
    const CDataArrayComplex field = Pulse(200e-15, 0.0, 0.0);
    Panel first(field, 250.0), second(field, 250.0);
    // Room for one raw spectrogram of 256 × 256 doubles, not for two.
    ComputeSpectrogram(&field, {first.Entry(), second.Entry()}, m_axis, 2 * kN * kN * 8 - 1);
    EXPECT_FALSE(first.raw.IsEmpty());
    EXPECT_TRUE(second.raw.IsEmpty());
    ASSERT_EQ(m_ui.output.size(), 1u);
    EXPECT_NE(m_ui.output[0].find("stays empty"), std::string::npos) << m_ui.output[0];

    FillSpectrogramPanels({second.Entry()}, m_axis);
    EXPECT_TRUE(second.map.IsEmpty());

    // Too short a field or a gate without width: no raw spectrogram, no message.
    CDataArrayComplex one(1);
    ComputeSpectrogram(&one, {first.Entry()}, m_axis);
    EXPECT_TRUE(first.raw.IsEmpty());
    Panel zero(field, 0.0);
    ComputeSpectrogram(&field, {zero.Entry()}, m_axis);
    EXPECT_TRUE(zero.raw.IsEmpty());
    EXPECT_EQ(m_ui.output.size(), 1u);
}

TEST(DocumentSpectrogramsTest, ComputesForTheSpectrogramPanelsOfTheView) {
    test::CRecordingUi ui;
    CLumivoDoc alone;
    EXPECT_FALSE(alone.BuildSpectrogramMaps(true, true, true));
    EXPECT_TRUE(alone.SpectrogramRawMaps[0].IsEmpty());

    lumivo::testing::CLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
    doc.CurrentData.FirstField = Pulse(200e-15, 0.0, 0.0);
    doc.ViewSettings.content_id = {kContentField, kContentSpectrogram, kContentSpectrum, kContentSpectrogram};
    doc.ViewSettings.spectrogram_resolution = {250.0, 100.0, 250.0, 400.0};
    ASSERT_TRUE(doc.SpectrogramMaps[0].Allocate(3, 3));

    EXPECT_TRUE(doc.BuildSpectrogramMaps(true, true, true));
    EXPECT_EQ(linked.log, (lumivo::testing::CallLog{
                              "view.ResetTimeSelector(1,256)", "view.ResetSpectrumSelector(1,256)",
                              "view.ResetTimeSelector(3,256)", "view.ResetSpectrumSelector(3,256)"}));
    EXPECT_TRUE(doc.SpectrogramMaps[0].IsEmpty());
    EXPECT_TRUE(doc.SpectrogramRawMaps[0].IsEmpty());
    ASSERT_EQ(doc.SpectrogramRawMaps[1].m_width, kN);
    ASSERT_EQ(doc.SpectrogramMaps[3].m_width, kN);
    EXPECT_EQ(doc.SpectrogramMaps[1].m_height, kN);
    EXPECT_EQ(doc.SpectrogramAxis.datapoints, kN);
    // Each panel has its own gate. At the centre of a Gaussian of T0 the gated field sums to
    // Σ A·g = T0/(dt·sqrt(T0² + s²)) for a gate of unit area, and the transform scales by 1/sqrt(N).
    const double dt = kWindow / (kN - 1), t0 = 200e-15;
    for (int panel : {1, 3}) {
        const double s = doc.ViewSettings.spectrogram_resolution[panel] * 1e-15;
        const double expected = t0 * t0 / (dt * dt * (t0 * t0 + s * s)) / kN;
        EXPECT_NEAR(doc.SpectrogramRawMaps[panel].At(kN / 2, kN / 2) / expected, 1.0, 1e-9) << panel;
    }

    // Cutting again without computing keeps the raw spectrograms.
    const double kept = doc.SpectrogramRawMaps[1].At(kN / 2, kN / 2);
    doc.CurrentData.FirstField.Clear();
    EXPECT_TRUE(doc.BuildSpectrogramMaps(false, true, false));
    EXPECT_EQ(doc.SpectrogramMaps[1].At(kN / 2, kN / 2), kept);
}
