/*
 * Sets up both halves of a trial in one call, resizing a field only when its size differs from n.
 */
#include "CSolverWorkspace.h"

namespace lumivo {

void CSolverWorkspace::Reserve(int n) {
    if (fine.GetSize() != n) fine.SetSize(n);
    if (coarse.GetSize() != n) coarse.SetSize(n);
    fine.GetWork();
    coarse.GetWork();
    fine_scratch.Reserve(n);
    coarse_scratch.Reserve(n);
    trial_thread.Start();
}

}  // namespace lumivo
