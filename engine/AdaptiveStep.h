#pragma once
// The fibre solver's nominal step. With a local error goal the step is covered by trials of step
// doubling: a coarse result of one Runge-Kutta step of 2h and a fine result of two steps of h, computed
// at the same time on two threads, compared by their relative L2 difference sqrt(Σ|fine − coarse|² /
// Σ|fine|²) (a goal means the same accuracy per trial on every grid) and combined by
// Richardson extrapolation; h adapts by 2^(±1/5), halves after a clear failure and carries over from
// call to call. Without a goal the nominal step is one fixed step.

#include <string>

namespace lumivo {

class CAdaptiveStepStats;
class CDataArrayComplex;
class CNLSEParameter;
class CSolverWorkspace;
class CThreadInfoStruct;

// The run's error text when a trial leaves a field that is no longer finite.
inline constexpr const char* kInstabilityErrorText = "numerical instability: the field is no longer finite";
// The run's error text for "NLSE.steps" of 0 or below.
inline constexpr const char* kStepCountErrorText =
    "the element was not run: \"NLSE.steps\" must be 1 or more";

// What the step-size rule makes of one trial.
struct CStepDecision {
    bool retry = false;      // discard the trial and repeat it with next_step
    double next_step = 0.0;  // h for the next trial (m)
};

// The step-size rule for a trial of step h with the error e against the goal g, counting the outcome
// in stats: g <= 2^-52 accepts and keeps h; e > 2g halves h and retries (accepts at h when h/2 would
// reach 1e-14 m); e >= g shrinks h by 2^(-1/5) (not below 1e-14 m); e >= g/2 keeps h; anything else,
// a NaN error included, grows h by 2^(1/5).
CStepDecision ApplyStepSizeRule(double error, double goal, double h, CAdaptiveStepStats& stats);

// Empty when the element's step count allows a run, else the error text that refuses it.
std::string CheckStepCount(CNLSEParameter& parameters);

// Advances field over the element's nominal step (CNLSEParameter::GetStepLength). h is the step size
// carried between calls (start it at the nominal step); on return it holds the h of the last trial.
// Updates the element's step statistics, its Gaussian beam and the context's position record. A second
// field is left as it is. Returns the number of accepted trials (0 for the fixed step). Stops before
// a trial when a stop is requested. A refused step count or a field that is no longer finite fails the
// element (CThreadInfoStruct::FailElement; the field keeps its last finite state), and every later
// call for a failed element returns 0 at once. Allocates nothing once the workspace is sized for the
// field, apart from what the evaluation of the element's expressions may need once per call.
double AdaptiveStep(double& h, CNLSEParameter& parameters, CDataArrayComplex& field,
                    CDataArrayComplex* secondField, CThreadInfoStruct& context, CSolverWorkspace& workspace);

}  // namespace lumivo
