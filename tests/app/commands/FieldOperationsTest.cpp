// Noise, phase and selection operations on the first field.

#include <gtest/gtest.h>

#include <cmath>

#include "DocumentTestSupport.h"
#include "FieldCommandTestSupport.h"
#include "FieldNoiseCommands.h"

namespace lumivo::testing {
namespace {

// Runs the one-shot field commands against a document that holds a 512-sample Gaussian and
// compares the result sample by sample with a copy taken beforehand. Most expectations are closed
// formulas worked out here, such as a photon energy sum, a parabola or a damped sine, so they do
// not lean on the commands' own arithmetic. The undo stack and the recorded update requests are
// checked as well, since a command that applies should leave one snapshot and one that declines
// should leave none. The constant's comma expression selects estimated FFT planning during static
// initialisation, before a test body runs.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

// Each fixture has its own document, so the expected undo and request counts start from zero. The
// reference copy is taken after the fill and is not touched by later edits of the first field.
struct Fixture {
    Fixture() {
        FillGaussian(doc().CurrentData.FirstField, 512);
        old = doc().CurrentData.FirstField;
    }
    CRequestRecordingDoc& doc() { return linked.document; }
    CDataArrayComplex& first() { return linked.document.CurrentData.FirstField; }
    CRecordingLinkedDocument linked;
    CDataArrayComplex old;
};

// Transforms a copy, so the caller's field stays in time. Switching the axis afterwards makes
// GetValue return frequencies that belong to the transformed samples. Two spectra can be compared
// only if both were made with the same swap flag.
CDataArrayComplex SpectrumOf(const CDataArrayComplex& field, bool swap) {
    CDataArrayComplex spectrum(field);
    spectrum.TimeToFrequency(swap);
    spectrum.sample_axis.SwitchToFrequency();
    return spectrum;
}

TEST(FieldOperations, SelectionOperationsWorkOnTheOrderedRangeOfTraceOrSpectrum) {
    struct Case {
        SelectionOperation operation;
        int content;
        int first;
        int last;
        // Together with the flag below this says which samples the operation may touch: kZero sets
        // only this one, kZeroOutside only the other.
        bool changed;  // inside the range
        bool outsideChanged;
    };
    const Case cases[] = {
        {SelectionOperation::kZero, 1, 200, 300, true, false},
        {SelectionOperation::kZero, 1, 300, 200, true, false},  // swapped ends, the same range
        {SelectionOperation::kClearReal, 1, 250, 260, true, false},
        {SelectionOperation::kClearImaginary, 1, -50, 260, true, false},
        {SelectionOperation::kZeroPhase, 1, 250, 9999, true, false},
        {SelectionOperation::kZeroOutside, 1, 200, 300, false, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        OnSelectionOperation(f.doc(), c.operation, {c.content, c.first, c.last});
        // Sorts the ends and clips them to the 512 samples: -50 to 260 becomes 0 to 260, and 250
        // to 9999 becomes 250 to 511.
        const int from = std::max(std::min(c.first, c.last), 0);
        const int to = std::min(std::max(c.first, c.last), 511);
        for (int i = 0; i < 512; ++i) {
            const bool inside = i >= from && i <= to;
            const double re = f.first().GetReal(i);
            const double im = f.first().GetImag(i);
            // True for samples that must survive bit for bit. With kZeroOutside on 200 to 300,
            // sample 250 takes this branch, while sample 100 goes on to the switch and must be
            // zero.
            if (inside ? !c.changed : !c.outsideChanged) {
                EXPECT_EQ(re, f.old.GetReal(i)) << i;
                EXPECT_EQ(im, f.old.GetImag(i)) << i;
                continue;
            }
            switch (c.operation) {
                case SelectionOperation::kClearReal:
                    EXPECT_EQ(re, 0.0);
                    EXPECT_EQ(im, f.old.GetImag(i));
                    break;
                case SelectionOperation::kClearImaginary:
                    EXPECT_EQ(re, f.old.GetReal(i));
                    EXPECT_EQ(im, 0.0);
                    break;
                case SelectionOperation::kZeroPhase:
                    // The amplitude becomes the real part. It is a computed value, so a few units
                    // of rounding are allowed here, unlike the exact comparisons of copied or
                    // cleared parts.
                    EXPECT_DOUBLE_EQ(re, f.old.GetAmplitude(i));
                    EXPECT_EQ(im, 0.0);
                    break;
                // Reached by kZero for samples inside the range and by kZeroOutside for those
                // outside it.
                default:
                    EXPECT_EQ(re, 0.0);
                    EXPECT_EQ(im, 0.0);
            }
        }
        EXPECT_EQ(f.doc().UndoStack.size(), 1u);
        ASSERT_EQ(f.doc().requests.size(), 1u);
        EXPECT_EQ(SetFlags(f.doc().requests[0]), "bNewField bMeasure bRedraw");
    }
}

TEST(FieldOperations, SpectrumSelectionClearsSpectralSamples) {
    Fixture f;
    OnSelectionOperation(f.doc(), SelectionOperation::kZero, {2, 0, 255});
    const CDataArrayComplex spectrum = SpectrumOf(f.first(), false);
    const CDataArrayComplex oldSpectrum = SpectrumOf(f.old, false);
    // The error bound is absolute, scaled by the middle sample, because the cleared samples come
    // back from a pair of transforms as rounding noise and not as exact zeros.
    const double scale = oldSpectrum.GetAmplitude(256);
    // Steps of 31 visit both sides of the boundary: 0 to 248 must be cleared, 279 to 496 kept.
    for (int k = 0; k < 512; k += 31) {
        const double expected = k <= 255 ? 0.0 : oldSpectrum.GetAmplitude(k);
        EXPECT_NEAR(spectrum.GetAmplitude(k), expected, 1e-12 * scale) << k;
    }
}

TEST(FieldOperations, WholeRangeOrMapPanels) {
    // Zero outside a selection of everything: no change, but a snapshot and an update.
    Fixture whole;
    OnSelectionOperation(whole.doc(), SelectionOperation::kZeroOutside, {1, 511, 0});
    EXPECT_TRUE(SameSamples(whole.first(), whole.old));
    EXPECT_EQ(whole.doc().UndoStack.size(), 1u);
    EXPECT_EQ(whole.doc().requests.size(), 1u);

    // Map, spectrogram or empty panels: nothing at all.
    for (int content : {0, 3, 4, 5}) {
        Fixture f;
        OnSelectionOperation(f.doc(), SelectionOperation::kZero, {content, 0, 511});
        EXPECT_TRUE(SameSamples(f.first(), f.old));
        EXPECT_TRUE(f.doc().UndoStack.empty());
        EXPECT_TRUE(f.doc().requests.empty());
    }
}

TEST(FieldOperations, SelectionOfTheViewsSelectedPanel) {
    Fixture f;
    f.linked.view.timeSelectors[0] = CPlotRangeSelector(512);
    f.linked.view.timeSelectors[0].Select(40, 10);
    const CFieldSelection trace = SelectionOfView(f.doc());
    EXPECT_EQ(trace.content, 1);
    // The ends are returned in the order they were selected, 40 then 10; putting them in order is
    // left to OnSelectionOperation.
    EXPECT_EQ(trace.first, 40);
    EXPECT_EQ(trace.last, 10);
    f.doc().ViewSettings.content_id[0] = 4;
    EXPECT_EQ(SelectionOfView(f.doc()).content, 4);
    // Without a view the content is 0, one of the values for which the selection command does
    // nothing.
    f.doc().LinkView(nullptr);
    EXPECT_EQ(SelectionOfView(f.doc()).content, 0);
}

TEST(FieldOperations, ReverseIntensityTurnsThePeakIntoZero) {
    Fixture f;
    const int n = 512;
    int peak = 0;
    for (int i = 0; i < n; ++i)
        if (f.old.GetAmplitude(i) > f.old.GetAmplitude(peak)) peak = i;
    // An exact zero makes the expected value simple: the reversed intensity there is the full peak
    // intensity, so the amplitude equals the old max_abs.
    f.first().SetValue(0, 0.0, 0.0);
    OnReverseIntensity(f.doc());
    EXPECT_NEAR(f.first().GetAmplitude(peak), 0.0, 1e-20);
    EXPECT_NEAR(f.first().GetAmplitude(0), f.old.max_abs, 1e-20);
    // The phase is read 20 samples off the middle, because at the peak the result is about zero
    // and its phase means nothing.
    EXPECT_NEAR(f.first().GetPhase(n / 2 + 20), f.old.GetPhase(n / 2 + 20), 1e-12);
}

TEST(FieldOperations, NoiseAndPhaseOperationsKeepWhatTheyShould) {
    // One photon per spectral sample on an empty field: the energy is ħ Σ ω_k, whatever the phases.
    Fixture noise;
    noise.first().Clear();
    OnAddNoise(noise.doc());
    // Only the axis of this copy is switched; its samples are not transformed, as it serves just
    // to list the frequencies.
    CDataArrayComplex spectrum(noise.first());
    spectrum.sample_axis.SwitchToFrequency();
    double photons = 0.0;
    for (int k = 0; k < 512; ++k) photons += kTwoPi * spectrum.sample_axis.GetValue(k) * kHbar;
    noise.first().UpdateStatistics();
    EXPECT_NEAR(noise.first().power_sum, photons, 1e-12 * photons);

    // Scrambled spectral phases, flat spectral phases: the spectral amplitudes stay.
    for (auto command : {OnScrambleSpectralPhase, OnZeroPhaseSpectrum}) {
        Fixture f;
        command(f.doc());
        // The command that flattens the phase is judged with swap set, since the imaginary parts
        // are expected to vanish only in that ordering.
        const CDataArrayComplex before = SpectrumOf(f.old, command == OnZeroPhaseSpectrum);
        const CDataArrayComplex after = SpectrumOf(f.first(), command == OnZeroPhaseSpectrum);
        for (int k = 0; k < 512; k += 13)
            EXPECT_NEAR(after.GetAmplitude(k), before.GetAmplitude(k), 1e-12 * before.max_abs);
        if (command == OnZeroPhaseSpectrum) {
            for (int k = 0; k < 512; k += 13) EXPECT_NEAR(after.GetImag(k), 0.0, 1e-12 * before.max_abs);
        }
    }

    // Partial incoherence: every phase moves forward by at most 32767 × 1.9175345e-6 rad.
    Fixture jitter;
    OnMakePartialIncoherent(jitter.doc());
    double largest = 0.0;
    for (int i = 0; i < 512; ++i) {
        // The remainder folds the difference into -π to π, so a wrap does not look like a backward
        // step: from 3.13 to -3.10 the raw difference is -6.23, the folded one about 0.053.
        const double step = std::remainder(jitter.first().GetPhase(i) - jitter.old.GetPhase(i), kTwoPi);
        EXPECT_GE(step, -1e-12);
        EXPECT_NEAR(jitter.first().GetAmplitude(i), jitter.old.GetAmplitude(i), 1e-15 * jitter.old.max_abs);
        largest = std::max(largest, step);
    }
    EXPECT_LE(largest, 0.0629);
    // An untouched field would pass the upper bound with a largest step of 0; this lower bound
    // shows that the phases really moved.
    EXPECT_GT(largest, 0.03);

    Fixture modulation;
    OnModulation(modulation.doc());
    // Away from the centre of the window, because at time zero the cosine factor is 1 whatever its
    // rate.
    const double t = modulation.first().sample_axis.GetValue(400);
    EXPECT_DOUBLE_EQ(modulation.first().GetReal(400),
                     modulation.old.GetReal(400) * std::pow(std::cos(7.5e8 * t), 2));
}

TEST(FieldOperations, ParabolicSpectrumKeepsTheEnergy) {
    Fixture f;
    const double width = 2e12;
    // The command takes the width b from this slot of the current measurement; the unmeasured
    // fixture below leaves it unset.
    f.linked.measurement.current.value[20] = width;
    OnParabolicSpectrum(f.doc());
    f.first().UpdateStatistics();
    EXPECT_NEAR(f.first().power_sum, f.old.power_sum, 1e-12 * f.old.power_sum);
    // The spectral intensity is the parabola 1 − 2 d²/b² inside |d| < b/√2, zero outside.
    CDataArrayComplex spectrum = SpectrumOf(f.first(), false);
    const double centre = spectrum.sample_axis.GetValue(256);
    const double peak = spectrum.GetIntensity(256);
    for (int k = 0; k < 512; k += 9) {
        const double d = spectrum.sample_axis.GetValue(k) - centre;
        // With b = 2e12, an offset of 1e12 gives 1 - 2/4 = 0.5, and the parabola reaches zero near
        // 1.41e12. Dividing by the peak removes the scale that the energy conservation sets.
        const double expected = std::max(0.0, 1.0 - 2.0 * d * d / (width * width));
        EXPECT_NEAR(spectrum.GetIntensity(k) / peak, expected, 1e-9) << k;
    }

    // Without a measured width nothing happens.
    Fixture unmeasured;
    OnParabolicSpectrum(unmeasured.doc());
    EXPECT_TRUE(unmeasured.doc().UndoStack.empty());
}

TEST(FieldOperations, RamanResponseIsZeroBeforeTimeZero) {
    Fixture f;
    OnRamanResponseFunction(f.doc());
    const double tau1 = 12.2e-15;
    const double tau2 = 32e-15;
    CDataAxisTimeFrequency& axis = f.first().sample_axis;
    for (int i = 0; i < 512; ++i) {
        const double t = axis.GetValue(i);
        EXPECT_EQ(f.first().GetImag(i), 0.0);
        if (t <= 0.0) {
            EXPECT_EQ(f.first().GetReal(i), 0.0) << i;
        } else {
            // The prefactor makes the integral over positive times equal to 1. It is about 9.4e13
            // per second, so the absolute 1e-3 in the tolerance is tiny and matters only where the
            // sine or the tail is close to zero.
            const double expected =
                (tau1 * tau1 + tau2 * tau2) / (tau1 * tau2 * tau2) * std::exp(-t / tau2) * std::sin(t / tau1);
            EXPECT_NEAR(f.first().GetReal(i), expected, 1e-9 * std::fabs(expected) + 1e-3) << i;
        }
    }
    EXPECT_EQ(f.doc().UndoStack.size(), 1u);
}

}  // namespace
}  // namespace lumivo::testing
