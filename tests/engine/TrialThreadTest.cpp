// The trial thread runs each posted job exactly once, before Complete returns and before it is
// destroyed, sleeps while it has nothing to do, and the solver gives the same field
// whether the helper or the owner computes the coarse halves.

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <optional>
#include <thread>
#include <vector>

#include "CProgressState.h"
#include "CTrialThread.h"
#include "FftPlanning.h"
#include "SolverTestSupport.h"

namespace lumivo {
namespace {

using namespace std::chrono_literals;

double CpuSeconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + 1e-9 * static_cast<double>(time.tv_nsec);
}

// Keeps the calling thread busy for the given processor time (not wall time, so it does the same work
// on a loaded machine).
void Work(double seconds) {
    const double end = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) + seconds;
    while (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) < end) {
    }
}

struct Counted {
    std::atomic<int> runs{0};
    std::thread::id runner;
    int value = 0;

    static void Run(void* argument) {
        auto* counted = static_cast<Counted*>(argument);
        counted->runner = std::this_thread::get_id();
        ++counted->value;
        counted->runs.fetch_add(1);
    }
};

// Restricts the calling thread to the processor it runs on, and gives it back its processors after.
class OneProcessor {
public:
    OneProcessor() {
        CPU_ZERO(&m_previous);
        sched_getaffinity(0, sizeof m_previous, &m_previous);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof m_previous, &m_previous); }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t m_previous;
};

TEST(TrialThread, ManyCyclesRunEachJobOnceBeforeCompleteReturns) {
    CTrialThread thread;
    thread.Complete();  // nothing pending
    std::vector<Counted> jobs(3000);
    for (size_t k = 0; k < jobs.size(); ++k) {
        Counted& job = jobs[k];
        thread.Post(&Counted::Run, &job);
        // The owner comes for the result at once, after some work of its own, or after a pause in
        // which the helper gets to it first.
        if (k % 3 == 1) Work(20e-6);
        if (k % 100 == 2) std::this_thread::sleep_for(1ms);
        thread.Complete();
        ASSERT_EQ(job.runs.load(), 1) << k;
        ASSERT_EQ(job.value, 1) << k;
        if (k % 7 == 0) thread.Complete();  // nothing pending again
    }
    for (const Counted& job : jobs) EXPECT_EQ(job.runs.load(), 1);
}

TEST(TrialThread, DestructionCompletesAPendingJob) {
    struct Case {
        const char* name;
        bool started;
        bool earlier_job;
        std::chrono::microseconds pause;
    };
    const Case cases[] = {
        {"posted to a fresh thread", false, false, 0us},
        {"posted to a started thread", true, false, 0us},
        {"posted after a completed job", true, true, 0us},
        {"posted, then a pause", true, false, 2000us},
    };
    for (const Case& c : cases) {
        Counted earlier;
        Counted pending;
        {
            CTrialThread thread;
            if (c.started) thread.Start();
            if (c.earlier_job) {
                thread.Post(&Counted::Run, &earlier);
                thread.Complete();
            }
            thread.Post(&Counted::Run, &pending);
            std::this_thread::sleep_for(c.pause);
        }
        EXPECT_EQ(pending.runs.load(), 1) << c.name;
        EXPECT_EQ(pending.value, 1) << c.name;
        EXPECT_EQ(earlier.runs.load(), c.earlier_job ? 1 : 0) << c.name;
    }
    CTrialThread idle;
    idle.Start();  // ends without a job
}

TEST(TrialThread, OnOneProcessorTheOwnerRunsEveryJobWithoutAHelper) {
    const OneProcessor one;
    CTrialThread thread;
    thread.Start();
    EXPECT_FALSE(thread.IsRunning());
    for (int k = 0; k < 3; ++k) {
        Counted job;
        thread.Post(&Counted::Run, &job);
        std::this_thread::sleep_for(2ms);  // time enough for a helper to take it
        EXPECT_EQ(job.runs.load(), 0) << k;
        thread.Complete();
        EXPECT_EQ(job.runs.load(), 1) << k;
        EXPECT_EQ(job.runner, std::this_thread::get_id()) << k;
    }
}

// Jobs with idle gaps of a few milliseconds after each: the helper must sleep through the gaps, not
// poll through them and keep a processor from other programs. Counted, not timed, so that a loaded
// machine gives the same verdict: a helper descheduled inside its short poll may now and then find the
// next job without sleeping, one that polled through the gaps would never sleep at all.
struct SignalledJob {
    std::atomic<bool> done{false};

    static void Run(void* argument) {
        auto* job = static_cast<SignalledJob*>(argument);
        Work(100e-6);
        job->done.store(true);
    }
};

TEST(TrialThread, IdleHelperSleepsBetweenJobs) {
    CTrialThread thread;
    thread.Start();
    if (!thread.IsRunning()) GTEST_SKIP() << "one processor: the owner runs every job";
    constexpr int kJobs = 20;
    SignalledJob job;
    for (int k = 0; k < kJobs; ++k) {
        job.done.store(false);
        thread.Post(&SignalledJob::Run, &job);
        // The owner leaves the job to the helper and does not come for it before it has finished.
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while (!job.done.load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(100us);
        ASSERT_TRUE(job.done.load()) << k;
        thread.Complete();
        std::this_thread::sleep_for(3ms);
    }
    EXPECT_GE(thread.HelperSleeps(), uint64_t(kJobs / 2));
}

// The coarse half of each trial computes the same whoever runs it: a run on one processor, where the
// owner runs every coarse half itself, ends on the same samples as one with the helper.
TEST(TrialThread, FieldIsTheSameWithAndWithoutTheHelper) {
    using namespace lumivo::testing;
    SetFftPlanning(FftPlanning::estimated);
    GetProgressState().SetStopRequest(false);
    constexpr double kT0 = 100e-15;
    constexpr double kBeta2 = -0.02;  // ps²/m
    CNLSEParameter parameters;
    CDataArrayComplex probe = MakeField(2048, 8e-12, [](double) { return 0.0; });
    SetUpFibre(parameters, 0.4, 4, kBeta2, "1e-6");
    Prepare(parameters, probe);
    const double peakPower = 9.0 * 0.02e-24 / (parameters.GetGamma(probe) * kT0 * kT0);
    const CDataArrayComplex input =
        MakeField(2048, 8e-12, [&](double t) { return peakPower * Sech(t / kT0) * Sech(t / kT0); });
    Prepare(parameters, input);

    const auto run = [&](bool oneProcessor) {
        std::optional<OneProcessor> one;
        if (oneProcessor) one.emplace();
        CSolverWorkspace workspace;
        workspace.Reserve(input.GetSize());
        if (oneProcessor) {
            EXPECT_FALSE(workspace.trial_thread.IsRunning());
        }
        CThreadInfoStruct context;
        CDataArrayComplex field(input);
        const double accepted = RunElement(parameters, field, context, workspace);
        EXPECT_GT(accepted, 8.0);
        return field;
    };
    const CDataArrayComplex withHelper = run(false);
    const CDataArrayComplex alone = run(true);
    ASSERT_EQ(withHelper.GetSize(), alone.GetSize());
    for (int i = 0; i < alone.GetSize(); ++i) {
        ASSERT_EQ(withHelper.GetReal(i), alone.GetReal(i)) << i;
        ASSERT_EQ(withHelper.GetImag(i), alone.GetImag(i)) << i;
    }
}

}  // namespace
}  // namespace lumivo
