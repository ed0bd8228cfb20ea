#pragma once
// The integration step of a fibre: fourth-order Runge-Kutta in the interaction picture. The linear
// part (dispersion, loss and gain folded into one spectral operator D, and the drive and detuning of
// a driven cavity) is applied exactly in the frequency domain; the Kerr term N(B) = i·gamma·h/dt·|B|²·B
// by four Runge-Kutta stages in the time domain.

#include "CDataArrayComplex.h"

namespace lumivo {

class CRK4IPScratch;

// What a step reads of its element; fixed while steps run, so steps on two threads may share it.
struct CStepInputs {
    double gamma = 0.0;  // 1/(W m)
    bool kerr = false;   // NLSE_SPM
    bool temporal_gain_saturation = false;
    double gain = 0.0;               // 1/m; the saturation applies only when it is positive
    double saturation_energy = 0.0;  // NLSE_SATURATION_ENERGY
    // D in the order of the spectrum; an operator of another size than the field acts as none.
    const CDataArrayComplex* op = nullptr;
    // The cavity drive F in time; ignored unless lle is set and its size is the field's.
    const CDataArrayComplex* drive = nullptr;
    double detuning_rate = 0.0;  // rad/m
    double lle_scaling = 1.0;
    bool lle = false;
};

// The linear step of length h on the field: with lle, field += sqrt(scaling)·h·drive and a phase
// rotation by detuningRate·h; then every spectral sample k times exp(h·op_k). Computes the
// exponentials afresh; the Runge-Kutta step keeps them in its scratch set instead.
void ApplyLinearStep(CDataArrayComplex& field, const CDataArrayComplex& op, const CDataArrayComplex* drive,
                     double detuningRate, double scaling, double h, bool lle);

// Advances field by one step of length h; nothing happens for h below 2^-52 m or not a number.
// Allocates nothing once scratch is sized for the field and the field has its transform buffer.
void RK4IPStep(double h, CDataArrayComplex& field, const CStepInputs& inputs, CRK4IPScratch& scratch);
// The same step from in into out (of in's size), in unchanged: for a caller that keeps the field it
// started from, without copying it first. Where the step has to act on the field before its first
// transform (the cavity's drive, the gain's saturation) it copies and steps in place.
void RK4IPStepInto(double h, const CDataArrayComplex& in, CDataArrayComplex& out, const CStepInputs& inputs,
                   CRK4IPScratch& scratch);

// RK4IPStepInto whose last pass also forms the first stage N(out) of a next step of the same length on
// out, kept in scratch: the second fine step of a trial (RK4IPStepEndingTrial with the same scratch)
// then starts from it instead of a pass of its own. Where RK4IPStepEndingTrial cannot serve, nothing
// is kept. The caller must not change out before that next step.
void RK4IPStepIntoKeepingFirstStage(double h, const CDataArrayComplex& in, CDataArrayComplex& out,
                                    const CStepInputs& inputs, CRK4IPScratch& scratch);

// The end of an adaptive trial, formed in the last pass of its last fine step: the fine result f is
// compared with the coarse one c and combined with it, sample by sample, and never stored itself.
struct CTrialEnding {
    // The coarse result (the field's size); receives coarse_weight·c + fine_weight·f.
    CDataArrayComplex* coarse = nullptr;
    double coarse_weight = 0.0;
    double fine_weight = 1.0;
    // Called before the coarse result is read (it may still be computed on another thread).
    void (*wait_for_coarse)(void* argument) = nullptr;
    void* wait_argument = nullptr;
    // Set by the step: the sums of |f − c|² and of |f|².
    double difference = 0.0;
    double energy = 0.0;
};

// Runs the step of RK4IPStep and ends the trial as above; field is left holding an intermediate of the
// step, not its result. False, with nothing done, for the steps this cannot serve (no Kerr term, a
// driven cavity, the gain's saturation, an operator or coarse array of another size, h too short): the
// caller then steps and combines itself.
bool RK4IPStepEndingTrial(double h, CDataArrayComplex& field, const CStepInputs& inputs, CRK4IPScratch& scratch,
                          CTrialEnding& ending);

}  // namespace lumivo
