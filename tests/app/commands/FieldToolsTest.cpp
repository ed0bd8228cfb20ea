// The slider tools' computations and the parabolic fit.

#include <gtest/gtest.h>

#include <cmath>

#include "FieldCommandTestSupport.h"
#include "FieldTools.h"

namespace lumivo::testing {
namespace {

// Checks the computations behind the sliders and the parabolic fit directly on field arrays,
// without a document. Each slider function gets an output field, an unchanged working copy and a
// position, and derives the output from the working copy alone, so moving the slider back must
// restore the earlier result. The fit is given a parabola with known coefficients and has to
// recover them.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

TEST(FieldTools, ConstantPhaseTurnsOnceOverTheSlider) {
    CDataArrayComplex working;
    FillGaussian(working, 256);
    CDataArrayComplex field;
    ApplyConstantPhase(field, working, 100);
    EXPECT_LT(RelativeDifference(working, field), 1e-15);
    ApplyConstantPhase(field, working, 50);
    CDataArrayComplex negated(working);
    negated.Scale(-1.0);
    EXPECT_LT(RelativeDifference(negated, field), 1e-15);
    ApplyConstantPhase(field, working, 25);
    // A quarter turn multiplies by i: (a + ib)·i = -b + ia, so the real part becomes minus the old
    // imaginary part. This also fixes the direction of the rotation.
    EXPECT_NEAR(field.GetReal(128), -working.GetImag(128), 1e-15 * working.max_abs);
}

CDataArrayComplex SpectrumOf(const CDataArrayComplex& field) {
    CDataArrayComplex spectrum(field);
    spectrum.TimeToFrequency(false);
    // The tests read max_abs of the result, which has to describe the spectrum and not the field
    // it was copied from.
    spectrum.UpdateStatistics();
    return spectrum;
}

TEST(FieldTools, ConvolutionKeepsEnergyAndSpectralPhase) {
    CDataArrayComplex working;
    FillGaussian(working, 512);
    const CDataArrayComplex before = SpectrumOf(working);
    CDataArrayComplex field;
    ApplyConvolution(field, working, 0);
    EXPECT_LT(RelativeDifference(working, field), 1e-12);

    for (int position : {1, 200, 1000}) {
        ApplyConvolution(field, working, position);
        field.UpdateStatistics();
        EXPECT_NEAR(field.power_sum, working.power_sum, 1e-12 * working.power_sum);
        const CDataArrayComplex after = SpectrumOf(field);
        for (int k = 0; k < 512; k += 7) {
            // Samples this weak are mostly rounding noise and their phase is arbitrary, so they
            // are left out.
            if (after.GetAmplitude(k) < 1e-6 * after.max_abs) continue;
            EXPECT_NEAR(std::remainder(after.GetPhase(k) - before.GetPhase(k), kTwoPi), 0.0, 1e-9) << k;
        }
    }
    // The smoothing widens the spectrum: its peak drops.
    ApplyConvolution(field, working, 1000);
    EXPECT_LT(SpectrumOf(field).max_abs, 0.99 * before.max_abs);
}

TEST(FieldTools, TimeShiftStartsFromTheWorkingCopy) {
    CDataArrayComplex working;
    FillGaussian(working, 512, 8e-12);
    CDataArrayComplex field;
    CDataArrayComplex atZero;
    ApplyTimeShift(atZero, working, 0);
    // Goes to 40 and back to 0 in the same output field; if shifts added up, the result would
    // differ from atZero.
    ApplyTimeShift(field, working, 40);
    ApplyTimeShift(field, working, 0);
    EXPECT_TRUE(SameSamples(field, atZero));
    // Zero moves by half a sample; 50 by a quarter of the window.
    EXPECT_LT(RelativeDifference(working, atZero), 0.05);
    ApplyTimeShift(field, working, 50);
    field.UpdateStatistics();
    int peak = 0;
    for (int i = 0; i < 512; ++i)
        if (field.GetAmplitude(i) > field.GetAmplitude(peak)) peak = i;
    // A quarter of 8 ps is 2 ps. One sample is about 0.0157 ps, so the tolerance allows little
    // more than a one-sample error.
    EXPECT_NEAR(field.sample_axis.GetValue(peak), 2e-12, 0.02e-12);
    EXPECT_EQ(field.sample_axis.current_option, CDataAxisTimeFrequency::modeTime);
}

TEST(FieldTools, ParabolicFitFindsTheParabolaAndIsZeroInTheWings) {
    CDataArrayComplex field;
    field.SetSize(256);
    field.sample_axis.SetTimeWindow(256, 10e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    const double dt = field.sample_axis.GetTimeStep();
    // Intensity 100 − 25 x² W (x in ps) inside |x| < 2 ps, 0 outside.
    for (int i = 0; i < 256; ++i) {
        const double x = field.sample_axis.GetValue(i) * 1e12;
        // A sample holds the square root of intensity times time step, hence the factor dt. The
        // maximum with 0 keeps the root real beyond 2 ps.
        field.SetValue(i, std::sqrt(std::max(100.0 - 25.0 * x * x, 0.0) * dt), 0.0);
    }
    // The starting values are far from the expected -25 and 100, so a fit that returned its input
    // would fail.
    CFitParabolicSettings settings{-10.0, 50.0, 0.0};
    CDataArrayComplex fit;
    FitParabolicIntensity(field, fit, settings);
    EXPECT_NEAR(settings.a, -25.0, 0.01);
    EXPECT_NEAR(settings.b, 100.0, 0.05);
    EXPECT_LT(settings.chi2, 1e-8);
    ASSERT_EQ(fit.GetSize(), 256);
    for (int i = 0; i < 256; ++i) {
        const double x = field.sample_axis.GetValue(i) * 1e12;
        // The fitted foot lies at the root of -b/a, about 2 ps; the margin up to 2.1 ps tolerates
        // small errors in a and b.
        if (std::fabs(x) > 2.1) {
            EXPECT_EQ(fit.GetReal(i), 0.0) << x;
        }
        EXPECT_EQ(fit.GetImag(i), 0.0);
    }
}

}  // namespace
}  // namespace lumivo::testing
