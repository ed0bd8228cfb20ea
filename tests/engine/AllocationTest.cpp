// A step and a trial work in arrays prepared beforehand: once the workspace is sized, propagating
// allocates nothing, on the calling thread or on the trial thread.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AllocationCounter.h"
#include "CProgressState.h"
#include "CRK4IPScratch.h"
#include "RK4IPStep.h"
#include "SolverTestSupport.h"

namespace lumivo {
namespace {

using namespace lumivo::testing;

const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

class NoAllocation : public ::testing::Test {
protected:
    void SetUp() override {
        (void)kEstimatedPlans;
        GetProgressState().SetStopRequest(false);
        input = MakeField(1024, 4e-12, [](double t) { return 1e3 * Sech(t / 1e-13) * Sech(t / 1e-13); });
        SetUpFibre(parameters, 2.0, 4, -0.02, "1e-6");
        Prepare(parameters, input);
        field = input;
    }

    CDataArrayComplex input;
    CDataArrayComplex field;
    CNLSEParameter parameters;
    CThreadInfoStruct context;
    CSolverWorkspace workspace;
};

TEST_F(NoAllocation, CounterSeesTheAllocationsOfAFreshWorkspace) {
    CSolverWorkspace fresh;
    double h = parameters.GetStepLength();
    StartCountingAllocations();
    AdaptiveStep(h, parameters, field, nullptr, context, fresh);
    const int64_t first = StopCountingAllocations();
    // Under AddressSanitizer the field buffers (aligned_alloc) count too: 2 copies and 2 scratch sets.
    EXPECT_GT(first, CountsMallocToo() ? 10 : 0);
}

TEST_F(NoAllocation, RungeKuttaStep) {
    CStepInputs inputs;
    inputs.gamma = parameters.GetGamma(field);
    inputs.kerr = true;
    inputs.op = &parameters.operator_d;
    CRK4IPScratch scratch;
    scratch.Reserve(field.GetSize());
    field.GetWork();

    StartCountingAllocations();
    for (int k = 0; k < 5; ++k) RK4IPStep(1e-3 * (k + 1), field, inputs, scratch);
    EXPECT_EQ(StopCountingAllocations(), 0) << (CountsMallocToo() ? "heap" : "operator new");
}

TEST_F(NoAllocation, AdaptiveTrialsAndFixedSteps) {
    double h = parameters.GetStepLength();
    // The first calls size the workspace and start the trial thread; which thread computes a coarse
    // result depends on timing, so both get the chance to before anything is counted. The helper
    // allocates as it starts, which a busy machine may put off: that is waited for too.
    for (int k = 0; k < 3; ++k) AdaptiveStep(h, parameters, field, nullptr, context, workspace);
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (workspace.trial_thread.IsRunning() && !workspace.trial_thread.HelperStarted() &&
           std::chrono::steady_clock::now() < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(!workspace.trial_thread.IsRunning() || workspace.trial_thread.HelperStarted());

    StartCountingAllocations();
    double accepted = 0.0;
    for (int k = 0; k < 3; ++k) accepted += AdaptiveStep(h, parameters, field, nullptr, context, workspace);
    const int64_t beforeFixed = StopCountingAllocations();
    parameters.SetExpression(24, "0");
    AdaptiveStep(h, parameters, field, nullptr, context, workspace);
    StartCountingAllocations();
    AdaptiveStep(h, parameters, field, nullptr, context, workspace);
    const int64_t fixed = StopCountingAllocations();

    EXPECT_GT(accepted, 10.0);
    EXPECT_EQ(beforeFixed, 0) << (CountsMallocToo() ? "heap" : "operator new");
    EXPECT_EQ(fixed, 0);
    EXPECT_FALSE(context.HasElementFailed());
}

}  // namespace
}  // namespace lumivo
