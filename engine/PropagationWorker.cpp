/*
 * Runs one prepared element from start to end on the calling thread: it opens the output file if
 * one is wanted, prepares the set once, then steps the field and records measured values, frames
 * and progress along the way. Fibre kinds are integrated in a loop of steps, while other kinds are
 * done in a single pass. Results and failures travel through the context, the set and the shared
 * progress state, since the worker returns nothing. The small functions before it hold the
 * file-name, frame-spacing and progress arithmetic the loop relies on.
 */
#include "PropagationWorker.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

#include "AdaptiveStep.h"
#include "CFormulaParser.h"
#include "CNLSEParameter.h"
#include "CPropagationFile.h"
#include "CPropagationPosition.h"
#include "CProgressState.h"
#include "CSolverWorkspace.h"
#include "CThreadInfoStruct.h"
#include "ElementActions.h"
#include "MeasuredRows.h"
#include "MeasuredValueRecording.h"
#include "NumberText.h"
#include "ParameterRows.h"
#include "SafeConvert.h"

namespace lumivo {

namespace {

bool IsIntegrated(int kind) { return kind == kElementFibre || kind == kElementFibreOneFramePerStep; }

// Gives the set back what the run changed for its own use, on every way out of the run.
class CRunRestore {
public:
    // Must be constructed before anything alters the step count, because the expression saved here
    // is the one written back. The set is held by reference and has to outlive this object.
    CRunRestore(CNLSEParameter& set) : m_set(set), m_steps(set.GetExpression(kRowSteps)) {}
    ~CRunRestore() {
        m_set.SetExpression(kRowSteps, m_steps);
        m_set.ShrinkWorkArrays();
    }
    CRunRestore(const CRunRestore&) = delete;
    CRunRestore& operator=(const CRunRestore&) = delete;

private:
    CNLSEParameter& m_set;
    std::string m_steps;
};

}  // namespace

// Readings come from a steady clock with an arbitrary origin, so only the difference between two
// of them means anything.
int64_t MonotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool IsAllowedPropagationFileName(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: "/run.d/out" has no extension and is
    // refused.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string extension = path.substr(dot + 1);
    // The case is folded, so "a.BPFX" passes; the cast to unsigned char is needed because tolower
    // is undefined for negative values.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A name that is only an extension (".bpf") is no file name.
    const bool hasName = dot > 0 && (slash == std::string::npos || dot > slash + 1);
    return hasName && (extension == "bpfx" || extension == "bpf");
}

std::string FrameWriteErrorText(int framesBefore, bool kept) {
    if (kept)
        return FormatC("Failed to write frame %d to the propagation file; it keeps the %d frames before it.",
                       framesBefore + 1, framesBefore);
    return FormatC("Failed to write frame %d to the propagation file; the file could not be completed.",
                   framesBefore + 1);
}

// Step count after which frame k of frames is due, rounded down. With n = 10 and frames = 4 the
// frames fall after steps 2, 5, 7 and 10, so the last one lands on the end. The product is taken
// in 64 bits because k * n can exceed an int.
int FrameStep(int k, int n, int frames) {
    if (frames <= 0) return n;
    return static_cast<int>(static_cast<int64_t>(k) * n / frames);
}

// About a hundred reports per run: every 10 steps for n = 1000. The lower bound of 1 keeps the
// loop's modulo from dividing by zero when n is below 100.
int ProgressReportInterval(int n) { return std::max(n / 100, 1); }

// Rounds down to whole tens: step 37 of 100 gives 3.7, cut to 3, hence 30.
double ProgressPercent(int i, int n) {
    return n > 0 ? static_cast<int>(static_cast<double>(i) / n * 10.0) * 10.0 : 1.0;
}

// Hours are not wrapped into days; 3725 seconds become 01:02:05.
std::string FormatRemainingTime(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = (seconds / 60) % 60;
    const int rest = seconds % 60;
    return "wait (h:m:s) " + FormatC("%02d", hours) + ":" + FormatC("%02d", minutes) + ":" +
           FormatC("%02d", rest);
}

void ReportPropagationProgress(CThreadInfoStruct* context, int64_t startNs, int i, double percent, double d) {
    // The estimate below divides by i, so nothing is reported before the first step is counted.
    if (context == nullptr || context->parameters == nullptr || !context->GetProgressReport() || i <= 0) return;
    const int64_t elapsedUs = (MonotonicNanoseconds() - startNs) / 1000;
    const int steps = context->parameters->GetIntValue(kRowSteps);
    // Assumes the remaining steps take as long on average as those done: 25 of 100 steps in 10 s
    // leave 30 s, shown as 31 after the rounding up. The cap leaves room for that added second
    // within an int.
    const double remaining = static_cast<double>(steps - i) / i * static_cast<double>(elapsedUs) * 1e-6;
    const int seconds = SaturatingToInt(std::min(remaining, 2147483646.0)) + 1;

    const std::string stepText = d - 1.0 > 0.0
                                     ? FormatC("additional adaptive steps done: %d", SaturatingToInt(d - 1.0))
                                     : std::string("no adaptive steps done");
    const std::string line = FormatRemainingTime(seconds) + ", " + stepText;
    CProgressState& progress = GetProgressState();
    switch (context->GetStatusLine()) {
        case 0:
            progress.SetText1(line);
            progress.SetPosition(SaturatingToInt(percent));
            break;
        case 1:
            progress.SetText2(line);
            break;
        case 2:
            progress.SetText3(line);
            break;
        default:
            break;
    }
}

void RunPropagationWorker(CThreadInfoStruct* context) {
    if (context == nullptr || context->parameters == nullptr) return;
    CThreadInfoStruct& ctx = *context;
    CNLSEParameter& set = *ctx.parameters;
    CProgressState& progress = GetProgressState();

    progress.SetMaximum(100);
    const int n = set.GetIntValue(kRowSteps);
    const int reportInterval = ProgressReportInterval(n);
    const CRunRestore restore(set);
    CSolverWorkspace workspace;
    // The set is prepared once, below, and not again inside the loop.
    workspace.operator_fixed = true;

    const bool keepFileOpen = ctx.GetKeepFileOpen();
    // A forced file or one the caller keeps open is written to even when the set's own flag is
    // off.
    const bool write = set.NLSE_WRITE_FILE || ctx.GetForceFile() || keepFileOpen;
    const int kind = set.NLSE_TYPE_OF_PROPAGATION;
    int frames = 1;
    // No more frames than steps, so each frame has a step of its own and one append per pass is
    // enough.
    if (kind == kElementFibre)
        frames = std::min(ctx.GetFramesToWrite(), n);
    else if (kind == kElementRateEquationGain)
        frames = std::min(ctx.GetFramesToWrite(), set.GetIntValue(kRowLongitudinalSteps));
    const int64_t t0 = MonotonicNanoseconds();

    const bool useSecond = ctx.GetUseSecondField();
    CDataArrayComplex* second = useSecond ? &ctx.second_field : nullptr;
    CPropagationFile ownFile;
    CPropagationFile* file = nullptr;
    if (write && !keepFileOpen) {
        if (!IsAllowedPropagationFileName(ctx.output_file_name)) {
            progress.error_text = kFailedToCreateFileText;
            return;
        }
        ownFile.SetFileName(ctx.output_file_name);
        if (!ownFile.OpenForWriting(useSecond, ctx.field, second)) {
            progress.error_text = kFailedToCreateFileText;
            return;
        }
        file = &ownFile;
    } else if (write) {
        // The caller's file gets no start frame and is not closed here; comparing file with
        // &ownFile tells the two cases apart.
        file = ctx.open_file;
    }
    // A frame that cannot be written (a full disk) ends the file with the frames before it; the run
    // goes on without one and says so in its error text.
    int framesWritten = 0;
    auto appendFrame = [&](const CPropagationPosition* position) {
        if (file == nullptr) return;
        if (file->AppendFrame(useSecond, position, &ctx.field, second, &set)) {
            ++framesWritten;
            return;
        }
        progress.error_text = FrameWriteErrorText(framesWritten, file->KeptFramesAfterFailure());
        file = nullptr;
    };
    if (file == &ownFile) {
        const CPropagationPosition start = ctx.position != nullptr ? *ctx.position : CPropagationPosition();
        // The field before the first step is stored as well, so an own file begins with the input.
        appendFrame(&start);
    }

    double h = kind == kElementRateEquationGain ? set.GetValue(kRowFiberLength) : set.GetStepLength();
    set.step_stats.Reset();
    set.PreparePropagation(&ctx.field, second, true, true, true, false, ctx.GetKeepSubElements());

    // The measured values evaluate the user's expressions on a copy of the set with a parser of its own.
    auto copy = std::make_unique<CNLSEParameter>();
    copy->parser = nullptr;
    *copy = set;
    CFormulaParser copyParser(copy.get());
    // Attached after the assignment, so that the copy ends up with its own parser whatever the
    // assignment did to the pointer.
    copy->parser = &copyParser;
    const bool measure = set.NLSE_RECORD_WATCH;
    CMeasuredValueTable* table = &ctx.run_values;
    RecordMeasuredValues(measure, &ctx, 0, 0, 0, 0.0, true, 0.0, table, true, copy.get());

    const bool live = set.NLSE_LIVE;
    int i = 0;
    int frame = 1;
    double d = 0.0;
    bool endedEarly = false;
    while (true) {
        const int64_t ts = MonotonicNanoseconds();
        // The kind read at the start is put back before each pass, so a change to it during a step
        // does not carry over.
        set.NLSE_TYPE_OF_PROPAGATION = kind;
        if (IsIntegrated(kind))
            d = AdaptiveStep(h, set, ctx.field, second, ctx, workspace);
        else
            d = ElementStep(set, ctx.field, second, ctx);
        table->value[kStepTime] = static_cast<double>(MonotonicNanoseconds() - ts) * 1e-9;
        if (live) ctx.PublishLiveFields();

        if (i % reportInterval == 0 && i > 0) {
            ReportPropagationProgress(&ctx, t0, i, ProgressPercent(i, n), d);
        }

        // With frames == 1 every pass appends, which is how kElementFibreOneFramePerStep gets its
        // frame per step.
        if (frames > 0 && (i + 1 >= FrameStep(frame, n, frames) || frames == 1)) {
            appendFrame(ctx.position);
            if (kind == kElementFibre)
                RecordMeasuredValues(measure, &ctx, frame, -1, -1, 0.0, false, d, table, true, copy.get());
            ++frame;
        }

        ++i;
        // Tested before the stop request: a stop that arrives during the last step leaves a
        // complete element and is not noted as stopped short.
        if (i >= n || !IsIntegrated(kind)) break;
        // A failed element has nothing more to give; its error text is already set.
        if (ctx.HasElementFailed() || progress.IsStopRequested()) {
            if (!ctx.HasElementFailed()) ctx.NoteStoppedShort();
            endedEarly = true;
            break;
        }
    }

    // The closing record needs a complete element. Failure is checked again because the exit after
    // the last step bypasses the check inside the loop.
    if (!endedEarly && !ctx.HasElementFailed() && kind != kElementRateEquationGain)
        RecordMeasuredValues(measure, &ctx, frames, -1, -1, 0.0, false, d, table, false, copy.get());
    if (file == &ownFile) ownFile.Close();
}

}  // namespace lumivo
