// The element set-up: the linear operator and the arrays it is made of, the line shapes of the gain,
// the nominal step, the beam's start and the Raman arrays.

#include <gtest/gtest.h>

#include <cmath>

#include "ElementSetup.h"
#include "SolverTestSupport.h"

namespace lumivo {
namespace {

using namespace lumivo::testing;

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

constexpr int kN = 1024;
constexpr double kWindow = 4e-12;

class ElementSetup : public ::testing::Test {
protected:
    void SetUp() override {
        (void)kEstimatedPlans;
        field = MakeField(kN, kWindow, [](double t) { return std::exp(-t * t / 1e-26); });
        SetUpFibre(p, 1.0, 10, -0.02, "1e-5");
    }

    // Angular frequency offset of spectral sample k from the centre.
    double DeltaOmega(int k) const {
        const double dt = field.sample_axis.GetTimeStep();
        return 2.0 * kPi * (k - kN / 2) / (kN * dt);
    }

    CDataArrayComplex field;
    CNLSEParameter p;
};

TEST_F(ElementSetup, OperatorTakesBeta2AloneAndLeavesTheEnteredTermsAlone) {
    p.SetExpression(9, "0.05");
    p.NLSE_BETA4 = 0.001;
    p.NLSE_BETA7 = 2.0;
    p.NLSE_HR = "exp(-t)";
    p.SetExpression(10, "0.2");
    Prepare(p, field);

    EXPECT_EQ(p.GetExpression(9), "0.05");
    EXPECT_EQ(p.NLSE_BETA4, 0.001);
    EXPECT_EQ(p.NLSE_BETA7, 2.0);
    EXPECT_EQ(p.NLSE_HR, "exp(-t)");
    ASSERT_EQ(p.operator_d.GetSize(), kN);
    for (int k : {0, 100, kN / 2, 700, kN - 1}) {
        const double w = DeltaOmega(k) * 1e-12;  // rad/ps
        // beta2/2·Δω² in 1/m, relative to the centre; loss halves into the amplitude.
        EXPECT_NEAR(p.operator_d.GetImag(k), -0.02 * w * w / 2.0, 1e-9 * (1.0 + std::fabs(-0.01 * w * w)))
            << k;
        EXPECT_DOUBLE_EQ(p.operator_d.GetReal(k), -0.1) << k;
    }
}

TEST_F(ElementSetup, WithoutDispersionTheOperatorOnlyDampsOrAmplifies) {
    p.NLSE_DISPERSION = false;
    p.SetExpression(10, "0.4");
    p.SetExpression(11, "1.0");
    Prepare(p, field);
    for (int k = 0; k < kN; ++k) {
        ASSERT_EQ(p.operator_d.GetImag(k), 0.0);
        ASSERT_DOUBLE_EQ(p.operator_d.GetReal(k), 0.5 * (-0.4) + 0.5 * 1.0);
    }
}

TEST_F(ElementSetup, SaturableGainWithoutSaturationEnergyRemovesTheGain) {
    p.NLSE_DISPERSION = false;
    p.SetExpression(11, "2.0");
    p.NLSE_SATURABLE_GAIN = true;
    p.SetExpression(12, "0");
    Prepare(p, field);
    EXPECT_EQ(p.operator_d.GetReal(kN / 2), 0.0);

    // With a saturation energy equal to the pulse energy the gain halves.
    p.SetExpression(12, FormatShortestDouble(Energy(field)));
    Prepare(p, field);
    EXPECT_DOUBLE_EQ(p.operator_d.GetReal(kN / 2), 0.5 * 0.5 * 2.0);
}

TEST_F(ElementSetup, LossArrayHoldsTheLossAndTheCavityOutcoupling) {
    p.SetExpression(10, "0.3");
    p.NLSE_LLE = true;
    p.SetExpression(19, "0.1");
    Prepare(p, field);
    const double window = field.sample_axis.time_intervall;
    EXPECT_DOUBLE_EQ(p.loss_array.GetReal(3), -0.3 - 0.1 / (kSpeedOfLight * window));
    EXPECT_EQ(p.loss_array.sample_axis.current_option, CDataAxisTimeFrequency::modeFrequency);
}

TEST_F(ElementSetup, StepCountIsThePlainLeadingNumberOfItsText) {
    p.SetExpression(3, "2.0");
    p.SetExpression(4, "2*50");
    EXPECT_DOUBLE_EQ(p.GetStepLength(), 1.0);
    p.SetExpression(4, "0");
    EXPECT_TRUE(std::isinf(p.GetStepLength()));

    p.SetExpression(4, "4");
    p.NLSE_USE_BPM = true;
    p.SetExpression(37, "1.5");
    p.SetExpression(38, "8");
    p.SetExpression(35, "3");
    EXPECT_DOUBLE_EQ(p.GetStepLength(), 1.5 * 8 / 4);
    p.NLSE_USE_BPM_INITIAL_FOCUSING = true;
    EXPECT_DOUBLE_EQ(p.GetStepLength(), (1.5 * 8 + 3) / 4);
}

TEST_F(ElementSetup, BeamStartsWithAPlanePhaseFrontByDefault) {
    p.SetExpression(32, "0.002");
    Prepare(p, field);
    const double lambda = kSpeedOfLight / field.sample_axis.GetFrequencyNull();
    EXPECT_NEAR(p.beam.q_real, 0.0, 1e-300);
    EXPECT_DOUBLE_EQ(p.beam.q_imag, kPi * 0.002 * 0.002 / (4.0 * lambda));
    EXPECT_EQ(p.beam.position, 0.0);
    p.NLSE_USE_BPM = true;
    EXPECT_NEAR(p.GetModeFieldDiameter(false), 2000.0, 1e-9);
}

// The gain profile's line shapes, on the field's wavelength grid.
class SpectralShape : public ElementSetup {
protected:
    CDataArrayComplex Blank() {
        CDataArrayComplex a(kN);
        a.sample_axis = field.sample_axis;
        a.Clear();
        return a;
    }
    static int PeakIndex(const CDataArrayComplex& a) {
        int best = 0;
        for (int i = 1; i < a.GetSize(); ++i)
            if (a.GetReal(i) > a.GetReal(best)) best = i;
        return best;
    }
};

TEST_F(SpectralShape, GaussianHasItsWidthAsFullWidthInFrequency) {
    CDataArrayComplex a = Blank();
    ComputeSpectralShape(a, 4, 1060.0, 20.0, 1.0);
    const double delta = std::fabs(kSpeedOfLight / 1050e-9 - kSpeedOfLight / 1070e-9);
    const double df = 1.0 / (kN * field.sample_axis.GetTimeStep());
    EXPECT_NEAR(a.GetReal(PeakIndex(a)), 1.0, 1e-3);
    // Count the samples at or above half the peak: the width in samples, to within one.
    int above = 0;
    for (int i = 0; i < kN; ++i) above += a.GetReal(i) >= 0.5;
    EXPECT_NEAR(above * df, delta, 1.01 * df);
}

TEST_F(SpectralShape, RectangleOutsideTheGridLeavesTheSecondShapeToMakeTheProfile) {
    CDataArrayComplex a = Blank();
    ComputeSpectralShape(a, 1, 2000.0, 10.0, 1.0);
    for (int i = 0; i < kN; ++i) ASSERT_EQ(a.GetReal(i), 0.0);
    ComputeSpectralShape(a, 4, 1060.0, 20.0, 0.3);
    EXPECT_NEAR(a.GetReal(PeakIndex(a)), 1.0, 1e-12);
}

TEST_F(SpectralShape, TwoEqualShapesAtOneCentreGiveTheProfileOfOne) {
    CDataArrayComplex once = Blank();
    ComputeSpectralShape(once, 2, 1060.0, 5.0, 1.0);
    ComputeSpectralShape(once, 0, 1060.0, 5.0, 0.0);
    CDataArrayComplex twice = Blank();
    ComputeSpectralShape(twice, 2, 1060.0, 5.0, 1.0);
    ComputeSpectralShape(twice, 2, 1060.0, 5.0, 1.0);
    for (int i = 0; i < kN; ++i) ASSERT_NEAR(twice.GetReal(i), once.GetReal(i), 1e-14);
}

TEST_F(SpectralShape, GainProfileIsGainTimesTheNormalisedSumOfTheShapes) {
    p.NLSE_DISPERSION = false;
    p.SetExpression(11, "3.0");
    p.NLSE_GAIN_SHAPE = 3;
    p.NLSE_GAIN_CENTER = 1055.0;
    p.NLSE_GAIN_WIDTH = 10.0;
    p.NLSE_GAIN_SHAPE2 = 3;
    p.NLSE_GAIN_CENTER2 = 1065.0;
    p.NLSE_GAIN_WIDTH2 = 10.0;
    p.NLSE_GAIN_RATIO_TO_FIRST_PEAK = 0.5;
    Prepare(p, field);
    double peak = 0.0;
    for (int i = 0; i < kN; ++i) peak = std::max(peak, p.gain_spectrum.GetReal(i));
    EXPECT_NEAR(peak, 3.0, 1e-12);
    // The operator carries half of it.
    double operatorPeak = 0.0;
    for (int i = 0; i < kN; ++i) operatorPeak = std::max(operatorPeak, p.operator_d.GetReal(i));
    EXPECT_NEAR(operatorPeak, 1.5, 1e-12);
}

TEST_F(ElementSetup, RamanArraysOfTheDefaultResponse) {
    // A grid of 1 fs resolves the 12 fs oscillation of the response.
    field = MakeField(4096, 4.095e-12, [](double t) { return std::exp(-t * t / 1e-26); });
    p.SetExpression(15, "0.18");
    p.PreparePropagation(&field, nullptr, false, true, true, true, true);

    ASSERT_EQ(p.raman_time.GetSize(), 4096);
    for (int i = 0; i < 2048; ++i) ASSERT_EQ(p.raman_time.GetReal(i), 0.0);
    // The response integrates to one: the response spectrum is 1 at zero frequency.
    EXPECT_NEAR(p.raman_kernel.GetReal(2048), 1.0, 1e-3);
    EXPECT_NEAR(p.raman_kernel.GetImag(2048), 0.0, 1e-3);
    // The gain spectrum is odd about the centre: gain on the red side, loss on the blue side.
    EXPECT_NEAR(p.raman_spectrum.GetImag(2048 + 50), -p.raman_spectrum.GetImag(2048 - 50),
                1e-9 * std::fabs(p.raman_spectrum.GetImag(2048 + 50)));
    EXPECT_EQ(p.raman_term.GetSize(), 4096);

    // Without the Raman arrays they shrink to two zero samples.
    p.PreparePropagation(&field, nullptr, false, true, false, false, true);
    for (CDataArrayComplex* a : {&p.raman_time, &p.raman_spectrum, &p.raman_term}) {
        ASSERT_EQ(a->GetSize(), 2);
        EXPECT_EQ(a->GetReal(0), 0.0);
        EXPECT_EQ(a->GetImag(1), 0.0);
    }
}

TEST_F(ElementSetup, NothingHappensWithoutAField) {
    p.PreparePropagation(nullptr, nullptr, true, true, true, true, true);
    p.BuildLinearOperator(nullptr, nullptr, true, true);
    EXPECT_EQ(p.operator_d.GetSize(), 0);
}

}  // namespace
}  // namespace lumivo
