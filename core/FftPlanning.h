#pragma once
// How the field arrays get their FFTW plans, process-wide.
//
// FFTW's planner is not thread-safe: every call into it goes through here, under one planner lock.
// Measuring a plan (FFTW_MEASURE) runs the candidate transforms and takes seconds for large sizes (12 to
// 18 s at 2^18 on a loaded machine). So that no transform waits for that, an array of a size not seen
// before gets an estimated plan at once, while the measured plan is made off the caller's thread, in a
// child process that passes it back as wisdom; the arrays then change to the measured plan at their
// next transform. Wisdom saved by ExportFftWisdom and given back by ImportFftWisdom at the next start
// makes the measured plans of its sizes available at once.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

struct fftw_plan_s;

namespace lumivo {

// How the FFT plans of sizes not seen before are made. Measured plans run up to three times faster from
// 4096 samples on, so the program measures; test programs may choose estimated plans only.
enum class FftPlanning { measured, estimated };
void SetFftPlanning(FftPlanning planning);
FftPlanning GetFftPlanning();

// All wisdom FFTW has gathered in this process (its text form), taken under the planner lock, for the
// program to keep across starts.
std::string ExportFftWisdom();
// Adds wisdom text that ExportFftWisdom gave, under the planner lock; false when FFTW does not accept
// the text (nothing is added then). Sizes the wisdom covers get measured plans at their first transform.
bool ImportFftWisdom(const std::string& wisdom);

// The planner lock, for code outside the field arrays that calls FFTW's planner itself (plan creation
// and destruction, wisdom): hold it for every such call.
std::unique_lock<std::mutex> LockFftPlanner();

// Waits until the measured plans for n samples exist (true) or cannot be made (false, also on timeout
// and when n gets estimated plans only). For benchmarks and tests that need the steady state.
bool WaitForMeasuredFftPlans(int n, std::chrono::milliseconds timeout);

// ---- For the field array ----

// Sample buffers of 2n doubles at the one alignment all plans are made for (a plan runs on whatever
// buffers an array holds at the time). Allocation failure throws std::bad_alloc.
double* AllocateFieldBuffer(int n);
void FreeFieldBuffer(double*& p);

// The forward and backward plans of one array (out of place, on buffers of AllocateFieldBuffer).
struct FftPlanPair {
    fftw_plan_s* forward = nullptr;
    fftw_plan_s* backward = nullptr;
    bool estimated_for_now = false;  // measured plans are on their way: see UpgradeFftPlans
};

// The plans for n samples: measured ones when they exist or wisdom has them, estimated ones otherwise
// (and for sizes below 2048 or under FftPlanning::estimated); an estimated pair of a measured size
// starts its measurement. Throws std::bad_alloc when FFTW gives no plan.
FftPlanPair CreateFftPlans(int n);
void DestroyFftPlans(FftPlanPair& plans);
// Increases each time the measured plans of another size become available.
uint64_t GetFftMeasurementCount();
// Replaces a pair marked estimated_for_now by the measured pair of n once that exists; true when it did.
bool UpgradeFftPlans(int n, FftPlanPair& plans);

}  // namespace lumivo
