#pragma once
// The reflectivity pair (R0, dR) of a saturable absorber in %: each lies within 0 … 100 and their sum
// does not pass 100.

namespace lumivo {

// Limits the value just edited: to 0 … 100 (0 for a text that gave no number), then so that
// edited + other ≤ 100, never below 0 (a stored partner above 100 leaves the edited value at 0).
void LimitReflectivity(double& edited, double other);

}  // namespace lumivo
