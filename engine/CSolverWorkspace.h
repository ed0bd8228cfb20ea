#pragma once
// Everything the adaptive solver works in, made once per element run by the worker so that no step
// and no trial allocates: the fine and the coarse copy of the field, one Runge-Kutta scratch set for
// each of the two, and the persistent thread that computes the coarse result of each trial.

#include <functional>

#include "CDataArrayComplex.h"
#include "CRK4IPScratch.h"
#include "CTrialThread.h"

namespace lumivo {

class CSolverWorkspace {
public:
    // Sizes every array for fields of n samples and starts the trial thread. Allocates only when n
    // changed or the thread is not running yet.
    void Reserve(int n);

    // The fine result (two steps of h) and its scratch set, computed on the calling thread.
    CDataArrayComplex fine;
    CRK4IPScratch fine_scratch;
    // The coarse result (one step of 2h) and its scratch set, computed on the trial thread; the fixed
    // step uses them on the calling thread.
    CDataArrayComplex coarse;
    CRK4IPScratch coarse_scratch;
    CTrialThread trial_thread;

    // Set by a caller in whose loop nothing prepares the parameter set again (the run worker): the
    // spectral operator is then compared with the cached factors' at the first call only, instead of
    // once per call.
    bool operator_fixed = false;

    // For tests: when set, each trial's measured error is replaced by what this returns for it.
    std::function<double(double measured)> error_override;
};

}  // namespace lumivo
