/*
 * Keeps one process-wide runner for sub-elements and supplies its default. The default works on a
 * context of its own holding a copy of the field, steps a fibre or applies another element once,
 * then restores the step expression and copies the field back, even after a failure or stop.
 */
#include "SubElementRunner.h"

#include <atomic>
#include <string>

#include "AdaptiveStep.h"
#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "CProgressState.h"
#include "CSolverWorkspace.h"
#include "CThreadInfoStruct.h"
#include "ElementActions.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

// Atomic, so one thread may exchange the runner while another loads it.
std::atomic<SubElementRunner> g_runner{&RunSubElementDirectly};

bool IsStopRequested() { return GetProgressState().IsStopRequested(); }

}  // namespace

SubElementRunner InstallSubElementRunner(SubElementRunner runner) {
    return g_runner.exchange(runner != nullptr ? runner : &RunSubElementDirectly);
}

SubElementRunner GetSubElementRunner() { return g_runner.load(); }

bool RunSubElementDirectly(CNLSEParameter& element, CDataArrayComplex& field, CPropagationPosition& position,
                           CThreadInfoStruct& /*caller*/) {
    // Returning here leaves field, position and element untouched.
    if (IsStopRequested()) return true;
    CThreadInfoStruct context;
    context.parameters = &element;
    context.position = &position;
    context.field = field;

    // The step count may be rewritten by what the element evaluates; the run gives it back as it was.
    const std::string steps = element.GetExpression(kRowSteps);
    element.step_stats.Reset();
    element.PreparePropagation(&context.field, nullptr, true, true, true, false, false);

    bool stopped = false;
    const int kind = element.NLSE_TYPE_OF_PROPAGATION;
    if (kind == kElementFibre || kind == kElementFibreOneFramePerStep) {
        const std::string refusal = CheckStepCount(element);
        if (!refusal.empty()) {
            // No step is taken; the failure reaches the caller through HasElementFailed in the
            // return value.
            context.FailElement(refusal);
        } else {
            CSolverWorkspace workspace;
            double h = element.GetStepLength();
            // Read once, so a step expression rewritten during the loop does not change the number
            // of passes.
            const int count = element.GetIntValue(kRowSteps);
            for (int i = 0; i < count && !context.HasElementFailed(); ++i) {
                AdaptiveStep(h, element, context.field, nullptr, context, workspace);
                // Undoes any change of kind a step makes, before the next step or the caller sees
                // it.
                element.NLSE_TYPE_OF_PROPAGATION = kind;
                // Tested after the step, so a request arriving during the last one still returns
                // true.
                if (IsStopRequested()) {
                    stopped = true;
                    break;
                }
            }
        }
    } else {
        ElementStep(element, context.field, nullptr, context);
        // A loop mirror inside reports its stop only through the request itself.
        stopped = IsStopRequested();
    }

    element.SetExpression(kRowSteps, steps);
    element.ShrinkWorkArrays();
    field = context.field;
    return stopped || context.HasElementFailed();
}

}  // namespace lumivo
