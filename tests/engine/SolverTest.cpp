// The fibre solver against pulse propagation with known answers: pure Kerr phase, dispersive
// broadening of a Gaussian, fundamental and third-order solitons, and the energy balance.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <utility>

#include "CProgressState.h"
#include "CRK4IPScratch.h"
#include "RK4IPStep.h"
#include "SolverTestSupport.h"

namespace lumivo {
namespace {

using namespace lumivo::testing;

// Estimated plans: measuring them would cost more than these small grids ever run.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

constexpr double kT0 = 100e-15;         // s, the pulses' 1/e half width of the amplitude
constexpr double kBeta2 = -0.02;        // ps²/m: anomalous, L_D = T0²/|beta2| = 0.5 m
constexpr double kBeta2Si = -0.02e-24;  // s²/m
constexpr double kDispersionLength = kT0 * kT0 / 0.02e-24;
constexpr double kSolitonPeriod = kPi / 2.0 * kDispersionLength;

class SolverPhysics : public ::testing::Test {
protected:
    void SetUp() override {
        (void)kEstimatedPlans;
        GetProgressState().SetStopRequest(false);
    }

    // The element's gamma at the field's centre, as the solver computes it.
    double GammaFor(const CDataArrayComplex& field) { return parameters.GetGamma(field); }

    // A sech² pulse of n samples in a lossy anomalous fibre, and the step inputs for it.
    CDataArrayComplex PreparePulse(int n, bool kerr, CStepInputs& inputs) {
        CDataArrayComplex input = MakeField(n, 4e-12, [](double t) { return 30.0 * Sech(t / kT0) * Sech(t / kT0); });
        SetUpFibre(parameters, 1.0, 1, kBeta2, "0.1");
        Prepare(parameters, input);
        inputs.op = &parameters.operator_d;
        inputs.kerr = kerr;
        inputs.gamma = GammaFor(input);
        return input;
    }

    CNLSEParameter parameters;
    CThreadInfoStruct context;
    CSolverWorkspace workspace;
};

TEST_F(SolverPhysics, StepWithoutOperatorOrKerrLeavesTheFieldUnchanged) {
    const CDataArrayComplex input =
        MakeField(1024, 4e-12, [](double t) { return Sech(t / kT0) * Sech(t / kT0); });
    SetUpFibre(parameters, 1.0, 1, kBeta2, "0");
    parameters.NLSE_DISPERSION = false;
    parameters.NLSE_SPM = false;
    Prepare(parameters, input);

    CStepInputs inputs;
    inputs.op = &parameters.operator_d;
    CRK4IPScratch scratch;
    CDataArrayComplex field(input);
    RK4IPStep(0.1, field, inputs, scratch);
    // Only the rounding of the transforms remains.
    for (int i = 0; i < field.GetSize(); ++i) {
        EXPECT_NEAR(field.GetReal(i), input.GetReal(i), 1e-14 * input.max_abs);
        EXPECT_NEAR(field.GetImag(i), input.GetImag(i), 1e-14 * input.max_abs);
    }
}

TEST_F(SolverPhysics, KerrAloneRotatesThePhaseByGammaTimesLengthTimesPower) {
    const CDataArrayComplex input =
        MakeField(1024, 4e-12, [](double t) { return 50.0 * Sech(t / kT0) * Sech(t / kT0); });
    SetUpFibre(parameters, 1.0, 1, 0.0, "0");
    parameters.NLSE_DISPERSION = false;
    Prepare(parameters, input);

    CStepInputs inputs;
    inputs.kerr = true;
    inputs.gamma = GammaFor(input);
    inputs.op = &parameters.operator_d;
    const double h = 0.1;
    CRK4IPScratch scratch;
    CDataArrayComplex field(input);
    RK4IPStep(h, field, inputs, scratch);

    const double dt = input.sample_axis.GetTimeStep();
    for (int i = 0; i < field.GetSize(); ++i) {
        const double power = input.GetIntensity(i) / dt;
        const std::complex<double> expected = std::complex<double>(input.GetReal(i), input.GetImag(i)) *
                                              std::polar(1.0, inputs.gamma * h * power);
        // The peak phase is 0.012 rad; one Runge-Kutta step of the Kerr equation errs by 2.4e-11 there.
        EXPECT_NEAR(field.GetAmplitude(i), input.GetAmplitude(i), 1e-10 * input.max_abs);
        EXPECT_NEAR(field.GetReal(i), expected.real(), 1e-10 * input.max_abs);
        EXPECT_NEAR(field.GetImag(i), expected.imag(), 1e-10 * input.max_abs);
    }
}

TEST_F(SolverPhysics, OverflowingTrialsShortenTheStepInsteadOfFailing) {
    // gamma·P·h of about 1e5 rad overflows the Runge-Kutta stages of the first 0.05 m trial. The
    // adaptive control halves such trials away; the result is Kerr alone: |A| unchanged, the peak
    // phase gamma·P·L.
    const double peakPower = 1e9;
    const CDataArrayComplex input =
        MakeField(256, 4e-12, [&](double t) { return peakPower * Sech(t / kT0) * Sech(t / kT0); });
    SetUpFibre(parameters, 1e-4, 1, 0.0, "1e-6");
    parameters.NLSE_DISPERSION = false;
    Prepare(parameters, input);
    CDataArrayComplex field(input);
    RunElement(parameters, field, context, workspace);
    ASSERT_FALSE(context.HasElementFailed());
    const int peak = input.GetSize() / 2;
    for (int i = 0; i < field.GetSize(); ++i)
        ASSERT_NEAR(field.GetAmplitude(i), input.GetAmplitude(i), 1e-5 * input.max_abs) << i;  // goal 1e-6 per trial
    const double dt = input.sample_axis.GetTimeStep();
    const double phase = GammaFor(input) * 1e-4 * input.GetIntensity(peak) / dt;
    EXPECT_NEAR(std::remainder(field.GetPhase(peak) - phase, 2.0 * kPi), 0.0, 1e-3);
}

TEST_F(SolverPhysics, WithoutKerrTheStepIsTheExactLinearStep) {
    const CDataArrayComplex input =
        MakeField(1024, 4e-12, [](double t) { return Sech(t / kT0) * Sech(t / kT0); });
    SetUpFibre(parameters, 1.0, 1, kBeta2, "0");
    parameters.SetExpression(10, "0.3");
    Prepare(parameters, input);

    CStepInputs inputs;
    inputs.op = &parameters.operator_d;
    CRK4IPScratch scratch;
    CDataArrayComplex stepped(input);
    RK4IPStep(0.4, stepped, inputs, scratch);
    CDataArrayComplex linear(input);
    ApplyLinearStep(linear, parameters.operator_d, nullptr, 0.0, 1.0, 0.4, false);
    for (int i = 0; i < input.GetSize(); ++i) {
        ASSERT_NEAR(stepped.GetReal(i), linear.GetReal(i), 1e-13 * input.max_abs);
        ASSERT_NEAR(stepped.GetImag(i), linear.GetImag(i), 1e-13 * input.max_abs);
    }
    EXPECT_NEAR(Energy(stepped) / Energy(input), std::exp(-0.3 * 0.4), 1e-12);
}

// The step from one array into another gives the in-place step's result bit for bit, leaves its
// input alone, and reports the energy it formed on the way.
TEST_F(SolverPhysics, StepIntoAnotherArrayEqualsTheStepInPlace) {
    for (const bool kerr : {true, false}) {
        for (const int n : {1024, 1023}) {
            CStepInputs inputs;
            const CDataArrayComplex input = PreparePulse(n, kerr, inputs);
            CRK4IPScratch inPlace;
            CRK4IPScratch into;
            CDataArrayComplex stepped(input);
            RK4IPStep(0.05, stepped, inputs, inPlace);
            CDataArrayComplex out(n);
            RK4IPStepInto(0.05, input, out, inputs, into);
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(out.GetReal(i), stepped.GetReal(i)) << kerr << n << " " << i;
                ASSERT_EQ(out.GetImag(i), stepped.GetImag(i)) << kerr << n << " " << i;
            }
            EXPECT_EQ(input.GetReal(n / 2), MakeField(n, 4e-12, [](double t) {
                                                return 30.0 * Sech(t / kT0) * Sech(t / kT0);
                                            }).GetReal(n / 2));
            if (!std::isnan(into.result_energy)) {
                EXPECT_NEAR(into.result_energy, Energy(out), 1e-12 * Energy(out));
            }
        }
    }
}

// The last fine step of a trial that compares and combines on its way gives what the plain step and
// separate passes over its result give; a step it cannot serve leaves everything to the caller.
TEST_F(SolverPhysics, StepEndingATrialMatchesTheStepAndSeparatePasses) {
    for (const int n : {1024, 1023}) {
        CStepInputs inputs;
        const CDataArrayComplex input = PreparePulse(n, true, inputs);
        CRK4IPScratch scratch;
        const double h = 0.05;
        CDataArrayComplex half(n);
        RK4IPStepInto(h, input, half, inputs, scratch);
        CDataArrayComplex coarse(n);
        RK4IPStepInto(2.0 * h, input, coarse, inputs, scratch);

        CDataArrayComplex fine(half);
        RK4IPStep(h, fine, inputs, scratch);
        const double cw = -1.0 / 15.0;
        const double fw = 16.0 / 15.0;
        double difference = 0.0;
        double energy = 0.0;
        for (int i = 0; i < n; ++i) {
            const std::complex<double> f(fine.GetReal(i), fine.GetImag(i));
            const std::complex<double> c(coarse.GetReal(i), coarse.GetImag(i));
            difference += std::norm(f - c);
            energy += std::norm(f);
        }

        CDataArrayComplex ended(half);
        CDataArrayComplex combined(coarse);
        int waits = 0;
        CTrialEnding ending;
        ending.coarse = &combined;
        ending.coarse_weight = cw;
        ending.fine_weight = fw;
        ending.wait_for_coarse = [](void* count) { ++*static_cast<int*>(count); };
        ending.wait_argument = &waits;
        ASSERT_TRUE(RK4IPStepEndingTrial(h, ended, inputs, scratch, ending)) << n;
        EXPECT_EQ(waits, 1);
        EXPECT_NEAR(ending.difference, difference, 1e-9 * difference) << n;
        EXPECT_NEAR(ending.energy, energy, 1e-12 * energy) << n;
        for (int i = 0; i < n; ++i) {
            ASSERT_NEAR(combined.GetReal(i), cw * coarse.GetReal(i) + fw * fine.GetReal(i), 1e-15 * input.max_abs);
            ASSERT_NEAR(combined.GetImag(i), cw * coarse.GetImag(i) + fw * fine.GetImag(i), 1e-15 * input.max_abs);
        }

        inputs.kerr = false;
        CDataArrayComplex untouched(coarse);
        ending.coarse = &untouched;
        EXPECT_FALSE(RK4IPStepEndingTrial(h, ended, inputs, scratch, ending));
        EXPECT_EQ(waits, 1);
        EXPECT_EQ(untouched.GetReal(n / 2), coarse.GetReal(n / 2));
    }
}

// The fine half of a trial: a first step that keeps the next step's first stage, then the step that
// ends the trial and takes it. The result and the trial's end are those of the two steps without
// keeping, bit for bit; a stage kept for another field or another step length is not taken.
TEST_F(SolverPhysics, KeptFirstStageGivesTheSameTrialAsItsOwnPass) {
    for (const int n : {1024, 1023}) {
        CStepInputs inputs;
        const CDataArrayComplex input = PreparePulse(n, true, inputs);
        const double h = 0.05;
        CRK4IPScratch scratch;
        CDataArrayComplex coarse(n);
        RK4IPStepInto(2.0 * h, input, coarse, inputs, scratch);
        // The trial's end without keeping, for the second step's length.
        const auto endTrial = [&](CDataArrayComplex& half, CRK4IPScratch& with, double length) {
            CDataArrayComplex combined(coarse);
            CTrialEnding ending;
            ending.coarse = &combined;
            ending.coarse_weight = -1.0 / 15.0;
            ending.fine_weight = 16.0 / 15.0;
            EXPECT_TRUE(RK4IPStepEndingTrial(length, half, inputs, with, ending));
            return std::make_pair(combined, ending.difference);
        };
        const auto sameBits = [n](const CDataArrayComplex& a, const CDataArrayComplex& b) {
            for (int i = 0; i < n; ++i)
                if (a.GetReal(i) != b.GetReal(i) || a.GetImag(i) != b.GetImag(i)) return false;
            return true;
        };
        CRK4IPScratch plain;
        CDataArrayComplex half(n);
        RK4IPStepInto(h, input, half, inputs, plain);
        // The step that ends a trial leaves an intermediate in its field.
        const CDataArrayComplex firstStep(half);
        CDataArrayComplex halfForLonger(half);
        const auto expected = endTrial(half, plain, h);
        const auto expectedLonger = endTrial(halfForLonger, plain, 2.0 * h);

        struct Case {
            const char* name;
            bool otherStepBetween;
            double length;  // of the second step
        };
        for (const Case& c : {Case{"kept stage taken", false, h}, Case{"another step between", true, h},
                              Case{"another length", false, 2.0 * h}}) {
            SCOPED_TRACE(c.name);
            CRK4IPScratch keeping;
            CDataArrayComplex kept(n);
            RK4IPStepIntoKeepingFirstStage(h, input, kept, inputs, keeping);
            ASSERT_TRUE(sameBits(kept, firstStep)) << n;
            if (c.otherStepBetween) {
                CDataArrayComplex other(input);
                RK4IPStep(h, other, inputs, keeping);
            }
            const auto ended = endTrial(kept, keeping, c.length);
            const auto& reference = c.length == h ? expected : expectedLonger;
            EXPECT_TRUE(sameBits(ended.first, reference.first)) << n;
            EXPECT_EQ(ended.second, reference.second) << n;
        }
    }
}

TEST_F(SolverPhysics, CavitySwitchWithoutDriveOrDetuningChangesNothing) {
    const CDataArrayComplex input =
        MakeField(1024, 4e-12, [](double t) { return 50.0 * Sech(t / kT0) * Sech(t / kT0); });
    SetUpFibre(parameters, 1.0, 1, kBeta2, "0");
    Prepare(parameters, input);
    CDataArrayComplex drive(input.GetSize());
    drive.Clear();

    CStepInputs inputs;
    inputs.kerr = true;
    inputs.gamma = GammaFor(input);
    inputs.op = &parameters.operator_d;
    inputs.drive = &drive;
    CRK4IPScratch scratch;
    CDataArrayComplex without(input);
    RK4IPStep(0.05, without, inputs, scratch);
    inputs.lle = true;
    CDataArrayComplex with(input);
    RK4IPStep(0.05, with, inputs, scratch);
    for (int i = 0; i < input.GetSize(); ++i) {
        ASSERT_EQ(with.GetReal(i), without.GetReal(i));
        ASSERT_EQ(with.GetImag(i), without.GetImag(i));
    }
}

TEST_F(SolverPhysics, FundamentalSolitonKeepsShapeAndPeakOverFivePeriods) {
    CDataArrayComplex probe = MakeField(1024, 4e-12, [](double) { return 0.0; });
    const double peakPower = std::fabs(kBeta2Si) / (GammaFor(probe) * kT0 * kT0);
    const CDataArrayComplex input =
        MakeField(1024, 4e-12, [&](double t) { return peakPower * Sech(t / kT0) * Sech(t / kT0); });
    SetUpFibre(parameters, 5.0 * kSolitonPeriod, 20, kBeta2, "1e-6");
    Prepare(parameters, input);

    CDataArrayComplex field(input);
    EXPECT_GT(RunElement(parameters, field, context, workspace), 20.0);
    EXPECT_FALSE(context.HasElementFailed());
    EXPECT_LT(MaxIntensityDeviation(field, input), 1e-3);
    EXPECT_NEAR(PeakIntensity(field) / PeakIntensity(input), 1.0, 1e-3);
    // Nothing is lost or gained: the energy holds to the order of the local error goal.
    EXPECT_NEAR(Energy(field) / Energy(input), 1.0, 1e-6);
}

TEST_F(SolverPhysics, GaussianBroadensUnderBeta2AsTheDispersionLengthSays) {
    const CDataArrayComplex input =
        MakeField(1024, 4e-12, [](double t) { return std::exp(-t * t / (kT0 * kT0)); });
    const double z = 2.0 * kDispersionLength;
    SetUpFibre(parameters, z, 10, kBeta2, "0");
    parameters.NLSE_SPM = false;
    Prepare(parameters, input);

    CDataArrayComplex field(input);
    RunElement(parameters, field, context, workspace);
    const double expected = std::sqrt(1.0 + (z / kDispersionLength) * (z / kDispersionLength));
    EXPECT_NEAR(RmsWidth(field) / RmsWidth(input), expected, 1e-3 * expected);
    EXPECT_NEAR(Energy(field) / Energy(input), 1.0, 1e-12);
}

TEST_F(SolverPhysics, ThirdOrderSolitonReturnsAfterOneSolitonPeriod) {
    CDataArrayComplex probe = MakeField(2048, 8e-12, [](double) { return 0.0; });
    const double peakPower = 9.0 * std::fabs(kBeta2Si) / (GammaFor(probe) * kT0 * kT0);
    const CDataArrayComplex input =
        MakeField(2048, 8e-12, [&](double t) { return peakPower * Sech(t / kT0) * Sech(t / kT0); });
    SetUpFibre(parameters, kSolitonPeriod, 10, kBeta2, "1e-6");
    Prepare(parameters, input);

    // Half way the pulse has split in two; at the period it is back.
    const auto overlapWithInput = [&](const CDataArrayComplex& field) {
        double overlap = 0.0;
        double normField = 0.0;
        double normInput = 0.0;
        for (int i = 0; i < field.GetSize(); ++i) {
            overlap += field.GetIntensity(i) * input.GetIntensity(i);
            normField += field.GetIntensity(i) * field.GetIntensity(i);
            normInput += input.GetIntensity(i) * input.GetIntensity(i);
        }
        return overlap / std::sqrt(normField * normInput);
    };
    CDataArrayComplex halfWay(input);
    SetUpFibre(parameters, kSolitonPeriod / 2.0, 5, kBeta2, "1e-6");
    RunElement(parameters, halfWay, context, workspace);
    EXPECT_LT(overlapWithInput(halfWay), 0.8);

    CDataArrayComplex field(input);
    SetUpFibre(parameters, kSolitonPeriod, 10, kBeta2, "1e-6");
    RunElement(parameters, field, context, workspace);
    EXPECT_GT(overlapWithInput(field), 0.99);
    // Each trial is accurate to the goal relative to the field's norm: the energy holds to the goal
    // (3e-8 here).
    EXPECT_NEAR(Energy(field) / Energy(input), 1.0, 1e-6);
}

// A third-order soliton over five soliton periods at the default goal 1e-5 (the pulse compresses to
// a spike near every half period and comes back at every period), on a window of 8 ps in n samples.
class ThirdOrderSolitonAtTheDefaultGoal : public SolverPhysics {
protected:
    CDataArrayComplex Input(int n) {
        const CDataArrayComplex probe = MakeField(n, 8e-12, [](double) { return 0.0; });
        const double peakPower = 9.0 * std::fabs(kBeta2Si) / (GammaFor(probe) * kT0 * kT0);
        return MakeField(n, 8e-12, [&](double t) { return peakPower * Sech(t / kT0) * Sech(t / kT0); });
    }
    CDataArrayComplex Run(const CDataArrayComplex& input, int nominalSteps) {
        SetUpFibre(parameters, 5.0 * kSolitonPeriod, nominalSteps, kBeta2, "1e-5");
        Prepare(parameters, input);
        CDataArrayComplex field(input);
        CThreadInfoStruct run;
        CSolverWorkspace own;
        RunElement(parameters, field, run, own);
        EXPECT_FALSE(run.HasElementFailed());
        return field;
    }
    // sqrt(Σ|a − b|² / Σ|b|²).
    static double RelativeDifference(const CDataArrayComplex& a, const CDataArrayComplex& b) {
        double difference = 0.0;
        double norm = 0.0;
        for (int i = 0; i < a.GetSize(); ++i) {
            const std::complex<double> d(a.GetReal(i) - b.GetReal(i), a.GetImag(i) - b.GetImag(i));
            difference += std::norm(d);
            norm += b.GetIntensity(i);
        }
        return std::sqrt(difference / norm);
    }
};

// The goal bounds the relative error of each trial whatever the number of samples: on a fine grid as
// on a coarse one the pulse returns. Some 1500 trials each within 1e-5 leave about 5e-6 of the peak;
// a goal that loosens with the grid (by sqrt(n): 4.5e-4 at 2^11, 9e-4 at 2^13) leaves 6e-3 and 1.4e-2.
TEST_F(ThirdOrderSolitonAtTheDefaultGoal, ReturnsToItsInputOnCoarseAndFineGrids) {
    for (const int n : {2048, 8192}) {
        const CDataArrayComplex input = Input(n);
        const CDataArrayComplex field = Run(input, 100);
        EXPECT_LT(MaxIntensityDeviation(field, input), 1e-4) << n;
        EXPECT_NEAR(PeakIntensity(field) / PeakIntensity(input), 1.0, 1e-4) << n;
        EXPECT_NEAR(Energy(field) / Energy(input), 1.0, 1e-5) << n;
    }
}

// The nominal steps only say where the run may record: 10 and 100 of them give the same field to
// within the accuracy the goal asks of the trials (about 1200 and 1500 trials of 1e-5 each; the
// results differ by 4e-5 of the field's norm; with the goal loosened by sqrt(n) by 6.5e-3).
TEST_F(ThirdOrderSolitonAtTheDefaultGoal, TenAndAHundredNominalStepsGiveTheSameField) {
    const CDataArrayComplex input = Input(2048);
    const CDataArrayComplex few = Run(input, 10);
    const CDataArrayComplex many = Run(input, 100);
    EXPECT_LT(RelativeDifference(few, many), 1e-4);
}

TEST_F(SolverPhysics, LossMakesTheEnergyDecayExponentially) {
    CDataArrayComplex probe = MakeField(1024, 4e-12, [](double) { return 0.0; });
    const double peakPower = std::fabs(kBeta2Si) / (GammaFor(probe) * kT0 * kT0);
    const CDataArrayComplex input =
        MakeField(1024, 4e-12, [&](double t) { return peakPower * Sech(t / kT0) * Sech(t / kT0); });
    const double alpha = 0.5;  // 1/m
    const double z = 2.0;
    SetUpFibre(parameters, z, 8, kBeta2, "1e-6");
    parameters.SetExpression(10, "0.5");
    Prepare(parameters, input);

    CDataArrayComplex field(input);
    RunElement(parameters, field, context, workspace);
    EXPECT_NEAR(Energy(field) / Energy(input), std::exp(-alpha * z), 1e-6 * std::exp(-alpha * z));
}

}  // namespace
}  // namespace lumivo
