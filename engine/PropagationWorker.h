#pragma once
// The body of every element run: advances the context's field through one element (a fibre nominal
// step by nominal step with the adaptive solver, any other element by its action once), writes frames
// to the propagation file at the chosen interval, records measured values per frame, reports progress
// with the remaining time, and ends early on a stop request.

#include <cstdint>
#include <string>

namespace lumivo {

class CThreadInfoStruct;

// The run's error text when the propagation file cannot be created or its name is not allowed.
inline constexpr const char* kFailedToCreateFileText = "Failed to create file.";

// Runs the element of a prepared context on the calling thread. Does nothing without a context or
// without its parameter set.
void RunPropagationWorker(CThreadInfoStruct* context);

// The progress line after step index i of the run begun at startNs (steady clock, ns) with the result d
// of the step just taken, sent to the context's status line (line 1 also moves the progress position to
// percent). Only while the context's progress report is on.
void ReportPropagationProgress(CThreadInfoStruct* context, int64_t startNs, int i, double percent, double d);

// The run's error text when frame framesBefore + 1 could not be written; kept tells whether the file
// was completed with the frames before it.
std::string FrameWriteErrorText(int framesBefore, bool kept);

// The number of steps after which frame k (1 … frames) of a run of n nominal steps is written:
// k·n/frames, so that the frames spread evenly, the last one lands on the element's end and the frames
// sit where the measured-value series take their samples. A run of one frame writes one after every step.
int FrameStep(int k, int n, int frames);

// Steps between two progress reports of a run of n nominal steps: n / 100, at least 1.
int ProgressReportInterval(int n);
// The progress position after step index i of n: whole tens of per cent (1 when n is not positive).
double ProgressPercent(int i, int n);

// "wait (h:m:s) hh:mm:ss" for the remaining seconds, each part at least two digits.
std::string FormatRemainingTime(int seconds);

// Whether a run may create a propagation file at path: only files with the extension "bpf" or "bpfx"
// (in any case), so that a file name carried by a parameter or project file cannot overwrite any other
// of the user's files.
bool IsAllowedPropagationFileName(const std::string& path);

// The monotonic clock of the run, in ns.
int64_t MonotonicNanoseconds();

}  // namespace lumivo
