#include "AdaptiveStep.h"

#include <algorithm>
#include <cmath>

#include "CAdaptiveStepStats.h"
#include "CDataArrayComplex.h"
#include "CGaussianBeam.h"
#include "CNLSEParameter.h"
#include "CProgressState.h"
#include "CPropagationPosition.h"
#include "CSolverWorkspace.h"
#include "CThreadInfoStruct.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"
#include "RK4IPStep.h"

namespace lumivo {

namespace {

// The passes of a trial over the samples, built for wider vector units too (picked at load time).
#if defined(__x86_64__) && defined(__GNUC__)
#define LUMIVO_TRIAL_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#else
#define LUMIVO_TRIAL_CLONES
#endif

constexpr double kMinStep = 2.220446049250313e-16;  // 2^-52 m
// How many times an overflowing trial is halved before the field itself counts as having run away
// (a factor of 1e9 in step length).
constexpr int kMaxOverflowHalvings = 30;
constexpr double kSmallestStep = 1e-14;             // m; the rule never goes below it
// A remainder this short is not worth a trial of its own (m).
constexpr double kNegligibleRemainder = 2e-12;
constexpr double kNoStepChosen = 1e308;
constexpr double kShrink = 0.8705505632961241;  // 2^(-1/5)
constexpr double kGrow = 1.148698354997035;     // 2^(1/5)
constexpr double kCoarseWeight = -0.06666666666666667;
constexpr double kFineWeight = 1.0666666666666667;

// The beam arrangement of an element that follows its Gaussian beam, read once per call.
struct BeamPath {
    bool follow = false;
    bool initial_focusing = false;
    double initial_distance = 0.0;
    double distance = 0.0;
    double passes = 0.0;
    double initial_focal = 0.0;
    double focal = 0.0;
    double n2 = 0.0;  // 0 unless the beam sees a Kerr lens
};

BeamPath ReadBeamPath(CNLSEParameter& p) {
    BeamPath path;
    path.follow = p.NLSE_USE_BPM;
    if (!path.follow) return path;
    path.initial_focusing = p.NLSE_USE_BPM_INITIAL_FOCUSING;
    path.initial_distance = p.GetValue(kRowBpmInitialDistance);
    path.distance = p.GetValue(kRowBpmDistance);
    path.passes = p.GetValue(kRowBpmPasses);
    path.initial_focal = p.GetValue(kRowBpmInitialFocalLength);
    path.focal = p.GetValue(kRowBpmFocalLength);
    path.n2 = p.NLSE_USE_BPM_NONLINEAR_FOCUSING ? p.GetValue(kRowN2) : 0.0;
    return path;
}

// Moves the beam along with a field that has just advanced by h.
void MoveBeam(CGaussianBeam& beam, const BeamPath& path, CDataArrayComplex& field, double h) {
    double peakPower = 0.0;
    if (path.n2 != 0.0) {
        field.UpdateStatistics();
        peakPower = field.max_abs * field.max_abs / field.sample_axis.GetTimeStep();
    }
    beam.Propagate(h, path.initial_focusing, path.initial_distance, path.distance, path.passes,
                   path.initial_focal, path.focal, path.n2, peakPower);
}

// The coarse result of a trial: the field advanced by one step of 2h into the coarse array, on the
// trial thread. Both threads only read the field itself.
struct CoarseJob {
    double step = 0.0;
    const CDataArrayComplex* source = nullptr;
    CDataArrayComplex* field = nullptr;
    const CStepInputs* inputs = nullptr;
    CRK4IPScratch* scratch = nullptr;
};

void RunCoarseJob(void* argument) {
    const auto* job = static_cast<const CoarseJob*>(argument);
    RK4IPStepInto(job->step, *job->source, *job->field, *job->inputs, *job->scratch);
}

void CompleteCoarseJob(void* thread) { static_cast<CTrialThread*>(thread)->Complete(); }

// The operator stays as it is for the whole call (with operator_fixed, for every later call too): both
// scratch sets check it once.
class OperatorCheck {
public:
    OperatorCheck(CSolverWorkspace& workspace, const CDataArrayComplex& op) : m_workspace(workspace) {
        if (m_workspace.operator_fixed && m_workspace.fine_scratch.IsTrusted(op) &&
            m_workspace.coarse_scratch.IsTrusted(op))
            return;
        m_workspace.fine_scratch.TrustOperator(op);
        m_workspace.coarse_scratch.TrustOperator(op);
    }
    ~OperatorCheck() {
        if (m_workspace.operator_fixed) return;
        m_workspace.fine_scratch.ForgetOperatorCheck();
        m_workspace.coarse_scratch.ForgetOperatorCheck();
    }
    OperatorCheck(const OperatorCheck&) = delete;
    OperatorCheck& operator=(const OperatorCheck&) = delete;

private:
    CSolverWorkspace& m_workspace;
};

// Waits for the trial thread however the fine computation ends, so the job never outlives its data.
class CoarseJobGuard {
public:
    explicit CoarseJobGuard(CTrialThread& thread) : m_thread(thread) {}
    ~CoarseJobGuard() { m_thread.Complete(); }
    CoarseJobGuard(const CoarseJobGuard&) = delete;
    CoarseJobGuard& operator=(const CoarseJobGuard&) = delete;

private:
    CTrialThread& m_thread;
};

// The sums of |fine − coarse|² and |fine|², in one pass.
struct TrialSums {
    double difference = 0.0;
    double energy = 0.0;
};

// Four partial sums, so the pass runs on vectors of four.
LUMIVO_TRIAL_CLONES
TrialSums SumTrial(const CDataArrayComplex& fine, const CDataArrayComplex& coarse) {
    const double* __restrict f = fine.GetSamples();
    const double* __restrict c = coarse.GetSamples();
    const int count = 2 * fine.GetSize();
    double difference[4] = {0.0, 0.0, 0.0, 0.0};
    double energy[4] = {0.0, 0.0, 0.0, 0.0};
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        for (int j = 0; j < 4; ++j) {
            const double d = f[k + j] - c[k + j];
            difference[j] += d * d;
            energy[j] += f[k + j] * f[k + j];
        }
    }
    for (; k < count; ++k) {
        const double d = f[k] - c[k];
        difference[0] += d * d;
        energy[0] += f[k] * f[k];
    }
    TrialSums sums;
    sums.difference = (difference[0] + difference[1]) + (difference[2] + difference[3]);
    sums.energy = (energy[0] + energy[1]) + (energy[2] + energy[3]);
    return sums;
}

// Four partial sums, as in SumTrial: one short read-only pass.
LUMIVO_TRIAL_CLONES
double SumEnergy(const CDataArrayComplex& field) {
    const double* __restrict p = field.GetSamples();
    const int count = 2 * field.GetSize();
    double sum[4] = {0.0, 0.0, 0.0, 0.0};
    int k = 0;
    for (; k + 4 <= count; k += 4) {
        for (int j = 0; j < 4; ++j) sum[j] += p[k + j] * p[k + j];
    }
    for (; k < count; ++k) sum[0] += p[k] * p[k];
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

// field = -1/15 coarse + 16/15 fine.
LUMIVO_TRIAL_CLONES
void CombineRichardson(CDataArrayComplex& field, const CDataArrayComplex& coarse,
                       const CDataArrayComplex& fine) {
    double* __restrict a = field.GetSamples();
    const double* __restrict c = coarse.GetSamples();
    const double* __restrict f = fine.GetSamples();
    const int count = 2 * field.GetSize();
    for (int k = 0; k < count; ++k) a[k] = c[k] * kCoarseWeight + kFineWeight * f[k];
}

CStepInputs ReadStepInputs(CNLSEParameter& p, double detuningRate, double lleScaling) {
    CStepInputs in;
    in.gamma = p.gamma;
    in.kerr = p.NLSE_SPM;
    in.temporal_gain_saturation = p.NLSE_TEMP_GAIN_SATURATION;
    in.gain = p.GetValue(kRowGain, true);
    in.saturation_energy = p.NLSE_SATURATION_ENERGY;
    in.op = &p.operator_d;
    in.drive = &p.lle_drive;
    in.detuning_rate = detuningRate;
    in.lle_scaling = lleScaling;
    in.lle = p.NLSE_LLE;
    return in;
}

void AdvancePosition(CThreadInfoStruct& context, double dz) {
    if (context.position != nullptr) context.position->AddStep(dz, 1);
}

}  // namespace

CStepDecision ApplyStepSizeRule(double error, double goal, double h, CAdaptiveStepStats& stats) {
    if (goal <= kMinStep) return {false, h};
    if (error > 2.0 * goal) {
        ++stats.dz_halved;
        if (h / 2.0 > kSmallestStep) return {true, h / 2.0};
        ++stats.dz_below_min;
        return {false, h};
    }
    if (error >= goal) {
        ++stats.dz_decreased;
        const double shrunk = kShrink * h;
        if (shrunk >= kSmallestStep) return {false, shrunk};
        ++stats.dz_below_min;
        return {false, h};
    }
    if (error >= goal / 2.0) {
        ++stats.dz_ok;
        return {false, h};
    }
    ++stats.dz_increased;
    return {false, kGrow * h};
}

std::string CheckStepCount(CNLSEParameter& parameters) {
    if (parameters.GetIntValue(4) <= 0) return kStepCountErrorText;
    return std::string();
}

double AdaptiveStep(double& h, CNLSEParameter& p, CDataArrayComplex& field,
                    CDataArrayComplex* /*secondField*/, CThreadInfoStruct& context,
                    CSolverWorkspace& workspace) {
    if (context.HasElementFailed() || field.GetSize() < 1) return 0.0;
    // Without a step count the nominal step would be infinite and the field NaN.
    if (p.GetIntValue(4) <= 0) {
        context.FailElement(kStepCountErrorText);
        return 0.0;
    }

    // Everything the trials read is evaluated here, once per call.
    p.gamma = p.GetGamma(field);
    p.GetValue(kRowTwoPhotonAbsorption);
    p.GetValue(kRowTauShock);
    p.GetValue(kRowGain);
    const double detuning = p.GetValue(kRowLleDetuning);
    const double lleIndex = p.GetValue(kRowLleIndex);
    const double detuningRate = detuning * lleIndex / (field.sample_axis.time_intervall * kSpeedOfLight);
    const double lleScaling = p.GetValue(kRowLleScaling);
    const double goal = p.GetValue(kRowLocalError);
    const double nominal = p.GetStepLength();
    const BeamPath beamPath = ReadBeamPath(p);
    const CStepInputs inputs = ReadStepInputs(p, detuningRate, lleScaling);

    double step = h;
    if (!(nominal >= 2.0 * step)) step = nominal / 2.0;

    const int n = field.GetSize();
    workspace.Reserve(n);
    workspace.fine.sample_axis = field.sample_axis;
    workspace.coarse.sample_axis = field.sample_axis;
    CAdaptiveStepStats& stats = p.step_stats;
    const OperatorCheck operatorCheck(workspace, p.operator_d);

    // A goal that is zero, subnormal, infinite or not a number asks for the fixed step.
    if (!std::isnormal(goal)) {
        stats.dz = step;
        if (step > kMinStep) h = step;
        RK4IPStepInto(2.0 * step, field, workspace.coarse, inputs, workspace.coarse_scratch);
        double energy = workspace.coarse_scratch.result_energy;
        if (std::isnan(energy)) energy = SumEnergy(workspace.coarse);
        if (!std::isfinite(energy)) {
            context.FailElement(kInstabilityErrorText);
            return 0.0;
        }
        // The result takes the field's place; the old samples become the next step's copy buffer.
        if (!field.SwapSamples(workspace.coarse)) field.CopyValues(workspace.coarse);
        AdvancePosition(context, 2.0 * step);
        return 0.0;
    }

    double covered = 0.0;
    double smallestChosen = kNoStepChosen;
    double accepted = 0.0;
    CGaussianBeam acceptedBeam = p.beam;
    int overflowHalvings = 0;
    while (nominal - covered > kMinStep) {
        if (GetProgressState().IsStopRequested()) {
            context.NoteStoppedShort();
            break;
        }
        if (nominal < kMinStep || step < kMinStep) break;

        CGaussianBeam fineBeam = acceptedBeam;
        if (step > kMinStep) h = step;

        // Where it can, the last fine step ends the trial in its own last pass: the error sums and the
        // Richardson combination (into the coarse array) are formed there, and the fine result is
        // never stored. A beam that follows the field needs the fine result itself.
        CTrialEnding ending;
        bool ended = false;
        {
            CoarseJob job{2.0 * step, &field, &workspace.coarse, &inputs, &workspace.coarse_scratch};
            CoarseJobGuard guard(workspace.trial_thread);
            workspace.trial_thread.Post(&RunCoarseJob, &job);
            if (beamPath.follow) {
                RK4IPStepInto(step, field, workspace.fine, inputs, workspace.fine_scratch);
                MoveBeam(fineBeam, beamPath, workspace.fine, step);
            } else {
                // The second fine step follows at once: the first one's last pass starts it.
                RK4IPStepIntoKeepingFirstStage(step, field, workspace.fine, inputs, workspace.fine_scratch);
                ending.coarse = &workspace.coarse;
                ending.coarse_weight = kCoarseWeight;
                ending.fine_weight = kFineWeight;
                ending.wait_for_coarse = &CompleteCoarseJob;
                ending.wait_argument = &workspace.trial_thread;
                ended = RK4IPStepEndingTrial(step, workspace.fine, inputs, workspace.fine_scratch, ending);
            }
            if (!ended) {
                RK4IPStep(step, workspace.fine, inputs, workspace.fine_scratch);
                if (beamPath.follow) MoveBeam(fineBeam, beamPath, workspace.fine, step);
            }
        }

        const TrialSums sums =
            ended ? TrialSums{ending.difference, ending.energy} : SumTrial(workspace.fine, workspace.coarse);
        if (!std::isfinite(sums.difference) || !std::isfinite(sums.energy)) {
            // A trial that overflowed says the step was far too long; the field is still the last
            // accepted one. When a step shorter by kMaxOverflowHalvings halvings still overflows,
            // the field itself has run away (a gain beyond what a double holds).
            if (++overflowHalvings <= kMaxOverflowHalvings && 0.5 * step > kMinStep) {
                step *= 0.5;
                continue;
            }
            context.FailElement(kInstabilityErrorText);
            break;
        }
        // The relative L2 difference of the two results: the same goal means the same accuracy on
        // every grid.
        const double energy = sums.energy > kMinStep ? sums.energy : 1.0;
        double error = std::sqrt(std::fabs(sums.difference / energy));
        if (workspace.error_override) error = workspace.error_override(error);

        stats.local_error = error;
        if (accepted == 0.0 || error < stats.local_error_min) stats.local_error_min = error;

        const CStepDecision decision = ApplyStepSizeRule(error, goal, step, stats);
        if (decision.retry) {
            step = decision.next_step;
            continue;
        }

        overflowHalvings = 0;
        // An ended trial has its combination in the coarse array already, which takes the field's place.
        if (!ended)
            CombineRichardson(field, workspace.coarse, workspace.fine);
        else if (!field.SwapSamples(workspace.coarse))
            field.CopyValues(workspace.coarse);
        covered += 2.0 * step;
        if (accepted == 0.0 || decision.next_step < stats.dz_min) stats.dz_min = decision.next_step;
        smallestChosen = std::min(smallestChosen, decision.next_step);
        AdvancePosition(context, 2.0 * step);
        acceptedBeam = fineBeam;
        p.beam = acceptedBeam;
        accepted += 1.0;
        step = decision.next_step;

        // The next trial ends exactly at the nominal step; a sliver is left rather than overshot.
        const double remainder = nominal - covered;
        if (remainder <= kNegligibleRemainder) break;
        if (2.0 * step > remainder) step = remainder / 2.0;
    }
    stats.dz = smallestChosen;
    return accepted;
}

}  // namespace lumivo
