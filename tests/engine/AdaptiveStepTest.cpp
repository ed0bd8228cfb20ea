// The adaptive step control: its step-size rule row by row, the branches of the error goal, the
// bookkeeping of a call, and the failures it reports instead of running on.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include "CAdaptiveStepStats.h"
#include "CGaussianBeam.h"
#include "CProgressState.h"
#include "CRK4IPScratch.h"
#include "FieldDifference.h"
#include "ParameterRows.h"
#include "RK4IPStep.h"
#include "SolverTestSupport.h"

namespace lumivo {
namespace {

using namespace lumivo::testing;

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

constexpr double kGoal = 1e-5;

struct RuleCase {
    const char* name;
    double error;
    double goal;
    double h;
    bool retry;
    double next;
    int64_t halved, decreased, ok, increased, belowMin;
};

TEST(StepSizeRule, EachRowOfTheTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const RuleCase cases[] = {
        {"goal at 2^-52 accepts and keeps h", 1.0, 2.220446049250313e-16, 1e-3, false, 1e-3, 0, 0, 0, 0, 0},
        {"negative goal accepts and keeps h", 1.0, -1.0, 1e-3, false, 1e-3, 0, 0, 0, 0, 0},
        {"error above 2g retries with h/2", 2.1 * kGoal, kGoal, 1e-3, true, 5e-4, 1, 0, 0, 0, 0},
        {"error above 2g at the smallest step is accepted", 3 * kGoal, kGoal, 2e-14, false, 2e-14, 1, 0, 0, 0,
         1},
        {"error of exactly 2g shrinks h", 2 * kGoal, kGoal, 1e-3, false, 0.8705505632961241e-3, 0, 1, 0, 0,
         0},
        {"error of g shrinks h", kGoal, kGoal, 1e-3, false, 0.8705505632961241e-3, 0, 1, 0, 0, 0},
        {"shrinking below 1e-14 keeps h", 1.5 * kGoal, kGoal, 1.1e-14, false, 1.1e-14, 0, 1, 0, 0, 1},
        {"error between g/2 and g keeps h", 0.7 * kGoal, kGoal, 1e-3, false, 1e-3, 0, 0, 1, 0, 0},
        {"error of exactly g/2 keeps h", 0.5 * kGoal, kGoal, 1e-3, false, 1e-3, 0, 0, 1, 0, 0},
        {"error below g/2 grows h", 0.1 * kGoal, kGoal, 1e-3, false, 1.148698354997035e-3, 0, 0, 0, 1, 0},
        {"NaN error grows h", nan, kGoal, 1e-3, false, 1.148698354997035e-3, 0, 0, 0, 1, 0},
    };
    for (const RuleCase& c : cases) {
        CAdaptiveStepStats stats;
        const CStepDecision d = ApplyStepSizeRule(c.error, c.goal, c.h, stats);
        EXPECT_EQ(d.retry, c.retry) << c.name;
        EXPECT_DOUBLE_EQ(d.next_step, c.next) << c.name;
        EXPECT_EQ(stats.dz_halved, c.halved) << c.name;
        EXPECT_EQ(stats.dz_decreased, c.decreased) << c.name;
        EXPECT_EQ(stats.dz_ok, c.ok) << c.name;
        EXPECT_EQ(stats.dz_increased, c.increased) << c.name;
        EXPECT_EQ(stats.dz_below_min, c.belowMin) << c.name;
    }
}

class AdaptiveStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)kEstimatedPlans;
        GetProgressState().SetStopRequest(false);
        GetProgressState().error_text.clear();
        input = MakeField(256, 4e-12, [](double t) { return 1e3 * Sech(t / 200e-15) * Sech(t / 200e-15); });
        // One nominal step of 1 m.
        SetUpFibre(parameters, 1.0, 1, -0.02, "1e-5");
        Prepare(parameters, input);
        parameters.step_stats.Reset();
        context.position = &position;
        field = input;
    }
    void TearDown() override {
        GetProgressState().SetStopRequest(false);
        GetProgressState().error_text.clear();
    }

    // Feeds the given errors to the trials in turn (the last one again when they run out) and records
    // the step size of each trial as the caller's h shows it.
    void FeedErrors(std::vector<double> errors) {
        m_errors = std::move(errors);
        m_next = 0;
        workspace.error_override = [this](double) {
            const double e = m_errors[std::min(m_next, m_errors.size() - 1)];
            ++m_next;
            return e;
        };
    }
    size_t TrialsRun() const { return m_next; }

    CDataArrayComplex input;
    CDataArrayComplex field;
    CNLSEParameter parameters;
    CPropagationPosition position;
    CThreadInfoStruct context;
    CSolverWorkspace workspace;

private:
    std::vector<double> m_errors;
    size_t m_next = 0;
};

TEST_F(AdaptiveStepTest, ZeroGoalTakesOneFixedStepOfTheWholeNominalStep) {
    parameters.SetExpression(24, "0");
    double h = 1.0;
    EXPECT_EQ(AdaptiveStep(h, parameters, field, nullptr, context, workspace), 0.0);

    // The same as one Runge-Kutta step of the nominal step.
    CDataArrayComplex expected(input);
    CStepInputs inputs;
    inputs.gamma = parameters.gamma;
    inputs.kerr = true;
    inputs.op = &parameters.operator_d;
    CRK4IPScratch scratch;
    RK4IPStep(1.0, expected, inputs, scratch);
    for (int i = 0; i < field.GetSize(); ++i) {
        ASSERT_EQ(field.GetReal(i), expected.GetReal(i)) << i;
        ASSERT_EQ(field.GetImag(i), expected.GetImag(i)) << i;
    }
    EXPECT_EQ(h, 0.5);
    EXPECT_EQ(parameters.step_stats.dz, 0.5);
    EXPECT_DOUBLE_EQ(position.GetCurrentDistance(), 1.0);
    EXPECT_EQ(position.GetIteratorWithinElement(), 1);
}

TEST_F(AdaptiveStepTest, GoalsThatAreNotNormalNumbersTakeTheFixedStep) {
    for (const char* goal : {"nan", "inf", "1e-320"}) {
        parameters.SetExpression(24, goal);
        CDataArrayComplex f(input);
        double h = 0.25;
        EXPECT_EQ(AdaptiveStep(h, parameters, f, nullptr, context, workspace), 0.0) << goal;
        EXPECT_EQ(parameters.step_stats.dz, 0.25) << goal;
    }
    EXPECT_EQ(position.GetIteratorWithinElement(), 3);
}

TEST_F(AdaptiveStepTest, NegativeGoalCombinesTrialsButNeverAdaptsOrCounts) {
    parameters.SetExpression(24, "-1");
    double h = 0.125;
    EXPECT_EQ(AdaptiveStep(h, parameters, field, nullptr, context, workspace), 4.0);
    EXPECT_EQ(h, 0.125);
    const CAdaptiveStepStats& s = parameters.step_stats;
    EXPECT_EQ(s.dz_halved + s.dz_decreased + s.dz_ok + s.dz_increased + s.dz_below_min, 0);
    EXPECT_EQ(s.dz_min, 0.125);
    EXPECT_DOUBLE_EQ(position.GetCurrentDistance(), 1.0);
    EXPECT_EQ(position.GetIteratorWithinElement(), 4);
    // The Richardson result lies closer to the fine result than the coarse one: the field moved.
    EXPECT_GT(RmsFieldDifference(field, input), 1e-6);
}

TEST_F(AdaptiveStepTest, FailedTrialHalvesTheStepAndRetriesWithoutAdvancing) {
    // Trial 1 fails (h = 0.25), trial 2 passes at h = 0.125 and grows h; the rest keep it.
    FeedErrors({3 * kGoal, 0.1 * kGoal, 0.7 * kGoal});
    double h = 0.25;
    const double accepted = AdaptiveStep(h, parameters, field, nullptr, context, workspace);
    const CAdaptiveStepStats& s = parameters.step_stats;
    EXPECT_EQ(s.dz_halved, 1);
    EXPECT_EQ(s.dz_increased, 1);
    EXPECT_EQ(position.GetIteratorWithinElement(), static_cast<int>(accepted));
    EXPECT_EQ(TrialsRun(), static_cast<size_t>(accepted) + 1);
    EXPECT_NEAR(position.GetCurrentDistance(), 1.0, 1e-15);
    // After 0.25 m at h = 0.125 and two trials at the grown h, the last trial takes half the rest;
    // that clipped step is the smallest chosen.
    const double grown = 0.125 * 1.148698354997035;
    EXPECT_EQ(accepted, 4.0);
    EXPECT_DOUBLE_EQ(s.dz_min, (1.0 - 0.25 - 4.0 * grown) / 2.0);
    EXPECT_EQ(s.local_error, 0.7 * kGoal);
    EXPECT_EQ(s.local_error_min, 0.1 * kGoal);
}

TEST_F(AdaptiveStepTest, FailureAtTheSmallestStepIsAcceptedAndCounted) {
    SetUpFibre(parameters, 3e-14, 1, -0.02, "1e-5");
    FeedErrors({3 * kGoal});
    double h = 1.5e-14;
    EXPECT_EQ(AdaptiveStep(h, parameters, field, nullptr, context, workspace), 1.0);
    EXPECT_EQ(parameters.step_stats.dz_halved, 1);
    EXPECT_EQ(parameters.step_stats.dz_below_min, 1);
    EXPECT_EQ(TrialsRun(), 1u);
}

TEST_F(AdaptiveStepTest, OneTrialCoveringTheNominalStepLeavesTheCallersStep) {
    FeedErrors({0.1 * kGoal});
    double h = 0.5;
    EXPECT_EQ(AdaptiveStep(h, parameters, field, nullptr, context, workspace), 1.0);
    EXPECT_EQ(h, 0.5);
    EXPECT_EQ(parameters.step_stats.dz, 0.5 * 1.148698354997035);
}

TEST_F(AdaptiveStepTest, TrialsEndExactlyAtTheNominalStep) {
    // 0.3 + 0.3 cover 0.6; the next trial is clipped to half the remaining 0.4.
    FeedErrors({0.7 * kGoal});
    double h = 0.3;
    EXPECT_EQ(AdaptiveStep(h, parameters, field, nullptr, context, workspace), 2.0);
    EXPECT_DOUBLE_EQ(h, 0.2);
    EXPECT_DOUBLE_EQ(position.GetCurrentDistance(), 1.0);
}

TEST_F(AdaptiveStepTest, ARemainderOf2e12OrLessEndsTheCallInsteadOfOvershooting) {
    // A trial of 2h leaves 1e-12 m of the nominal step: a further trial of 2h would end far beyond it.
    const double h0 = 0.25;
    SetUpFibre(parameters, 2.0 * h0 + 1e-12, 1, -0.02, "1e-5");
    FeedErrors({0.7 * kGoal});
    double h = h0;
    EXPECT_EQ(AdaptiveStep(h, parameters, field, nullptr, context, workspace), 1.0);
    EXPECT_EQ(TrialsRun(), 1u);
    EXPECT_LE(position.GetCurrentDistance(), parameters.GetStepLength());
}

TEST_F(AdaptiveStepTest, BeamFollowsTheAcceptedTrialsOnly) {
    // Two passes of 1 m in 4 nominal steps of 0.5 m; the first rejected trial must not move the beam.
    parameters.NLSE_USE_BPM = true;
    parameters.SetExpression(37, "1.0");
    parameters.SetExpression(38, "2");
    parameters.SetExpression(4, "4");
    Prepare(parameters, input);
    const double diameterBefore = parameters.GetModeFieldDiameter(true);
    FeedErrors({3 * kGoal, 0.7 * kGoal});
    double h = 0.25;
    EXPECT_EQ(AdaptiveStep(h, parameters, field, nullptr, context, workspace), 2.0);
    EXPECT_DOUBLE_EQ(parameters.beam.position, 0.5);
    EXPECT_DOUBLE_EQ(position.GetCurrentDistance(), 0.5);
    // The lens at the start focuses the beam: the mode shrinks along the path.
    EXPECT_LT(parameters.GetModeFieldDiameter(true), diameterBefore);

    // The fixed step leaves the beam where it is.
    parameters.SetExpression(24, "0");
    AdaptiveStep(h, parameters, field, nullptr, context, workspace);
    EXPECT_DOUBLE_EQ(parameters.beam.position, 0.5);
}

TEST_F(AdaptiveStepTest, EachPassLensActsOnceWhateverTheStepCount) {
    // Three passes of 0.4 m; the accepted trials grow and shrink, so the beam's position gathers
    // rounding and moves can end within an ulp of a lens.
    const double f = 0.3;
    std::complex<double> expected;
    {
        CGaussianBeam thinLens;
        thinLens.Start(kCentreWavelength, 2.5e-3, std::numeric_limits<double>::infinity());
        std::complex<double> q(thinLens.q_real, thinLens.q_imag);
        for (int pass = 0; pass < 3; ++pass) q = 1.0 / (1.0 / q - 1.0 / f) + 0.4;
        expected = q;
    }
    for (int steps : {5, 6, 7, 12, 24, 30}) {
        CNLSEParameter p;
        SetUpFibre(p, 1.0, steps, -0.02, "1e-5");
        p.NLSE_USE_BPM = true;
        p.SetExpression(kRowBpmFocalLength, FormatShortestDouble(f));
        p.SetExpression(kRowBpmDistance, "0.4");
        p.SetExpression(kRowBpmPasses, "3");
        p.SetExpression(kRowBpmInitialBeamDiameter, "2.5e-3");
        CDataArrayComplex f1(input);
        Prepare(p, f1);
        CPropagationPosition z;
        CThreadInfoStruct run;
        run.position = &z;
        RunElement(p, f1, run, workspace);
        const std::complex<double> q(p.beam.q_real, p.beam.q_imag);
        EXPECT_NEAR(p.beam.position, 1.2, 1e-12) << steps;
        EXPECT_LE(std::abs(q - expected), 1e-9 * std::abs(expected)) << steps << " steps: q = " << q;
    }
}

TEST_F(AdaptiveStepTest, StopBeforeTheFirstTrialLeavesTheFieldUnchanged) {
    GetProgressState().SetStopRequest(true);
    double h = 0.125;
    EXPECT_EQ(AdaptiveStep(h, parameters, field, nullptr, context, workspace), 0.0);
    for (int i = 0; i < field.GetSize(); ++i) ASSERT_EQ(field.GetReal(i), input.GetReal(i));
    EXPECT_EQ(parameters.step_stats.dz, 1e308);
    EXPECT_EQ(position.GetIteratorWithinElement(), 0);
    // The run learns that the element was not propagated to its end.
    EXPECT_TRUE(context.WasStoppedShort());
}

TEST_F(AdaptiveStepTest, CallThatCoversItsNominalStepIsNotStoppedShort) {
    double h = 0.125;
    EXPECT_GT(AdaptiveStep(h, parameters, field, nullptr, context, workspace), 0.0);
    EXPECT_FALSE(context.WasStoppedShort());
}

TEST_F(AdaptiveStepTest, SecondFieldIsLeftAsItIs) {
    CDataArrayComplex second = MakeField(256, 4e-12, [](double t) { return 5.0 * std::exp(-t * t / 1e-25); });
    const CDataArrayComplex secondBefore(second);
    CDataArrayComplex without(input);
    double h1 = 0.25;
    double h2 = 0.25;
    AdaptiveStep(h1, parameters, field, &second, context, workspace);
    parameters.step_stats.Reset();
    AdaptiveStep(h2, parameters, without, nullptr, context, workspace);
    for (int i = 0; i < field.GetSize(); ++i) {
        ASSERT_EQ(field.GetReal(i), without.GetReal(i));
        ASSERT_EQ(second.GetReal(i), secondBefore.GetReal(i));
        ASSERT_EQ(second.GetImag(i), secondBefore.GetImag(i));
    }
}

TEST_F(AdaptiveStepTest, FieldThatStopsBeingFiniteFailsTheElement) {
    // A gain of 1e5 /m overflows the spectral factors of a 0.25 m step at once. The fixed step fails
    // with the input untouched; adaptive trials halve the step until the field itself has grown past
    // what a double holds, and the element then fails with the last finite field. (Without Kerr: with
    // it the growing power shrinks the steps, and the runaway would take millions of trials.)
    parameters.NLSE_SPM = false;
    parameters.SetExpression(10, "-1e5");
    Prepare(parameters, input);
    for (const char* goal : {"0", "1e-5"}) {
        CThreadInfoStruct run;
        CPropagationPosition where;
        run.position = &where;
        GetProgressState().error_text.clear();
        parameters.SetExpression(24, goal);
        field.CopyValues(input);
        double h = 0.25;
        AdaptiveStep(h, parameters, field, nullptr, run, workspace);
        EXPECT_TRUE(run.HasElementFailed()) << goal;
        EXPECT_EQ(GetProgressState().error_text, kInstabilityErrorText) << goal;
        double energy = 0.0;
        for (int i = 0; i < field.GetSize(); ++i) energy += field.GetIntensity(i);
        EXPECT_TRUE(std::isfinite(energy)) << goal;
        if (std::string(goal) == "0") {
            for (int i = 0; i < field.GetSize(); ++i) ASSERT_EQ(field.GetReal(i), input.GetReal(i)) << goal;
        }
        // The element does not go on, even once the cause is gone.
        const CDataArrayComplex failed(field);
        const int iterations = where.GetIteratorWithinElement();
        parameters.SetExpression(10, "0");
        Prepare(parameters, input);
        EXPECT_EQ(AdaptiveStep(h, parameters, field, nullptr, run, workspace), 0.0) << goal;
        EXPECT_EQ(where.GetIteratorWithinElement(), iterations) << goal;
        for (int i = 0; i < field.GetSize(); ++i) ASSERT_EQ(field.GetReal(i), failed.GetReal(i)) << goal;
        parameters.SetExpression(10, "-1e5");
        Prepare(parameters, input);
    }
}

TEST_F(AdaptiveStepTest, StepCountOfZeroOrBelowRefusesTheRun) {
    for (const char* steps : {"0", "-3", "0.5"}) {
        CThreadInfoStruct run;
        GetProgressState().error_text.clear();
        parameters.SetExpression(4, steps);
        EXPECT_EQ(CheckStepCount(parameters), kStepCountErrorText) << steps;
        double h = 0.25;
        EXPECT_EQ(AdaptiveStep(h, parameters, field, nullptr, run, workspace), 0.0) << steps;
        EXPECT_TRUE(run.HasElementFailed()) << steps;
        EXPECT_EQ(GetProgressState().error_text, kStepCountErrorText) << steps;
        for (int i = 0; i < field.GetSize(); ++i) ASSERT_EQ(field.GetReal(i), input.GetReal(i)) << steps;
    }
    parameters.SetExpression(4, "1");
    EXPECT_EQ(CheckStepCount(parameters), "");
}

}  // namespace
}  // namespace lumivo
