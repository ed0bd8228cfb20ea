// The trial thread runs each posted job exactly once, before Complete returns and before it is
// destroyed, blocks while it has nothing to do, and the solver gives the same field
// whether the helper or the owner computes the coarse halves.

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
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

// What the kernel tells of a thread: whether it sleeps, how often it gave up its processor by
// blocking (voluntary switches) or had it taken away (involuntary ones), and its processor time.
struct ThreadSample {
    bool sleeping = false;
    long long voluntary = 0;
    long long involuntary = 0;
    double cpu = 0.0;

    long long Switches() const { return voluntary + involuntary; }
};

ThreadSample SampleThread(pid_t thread, clockid_t clock) {
    ThreadSample sample;
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        std::string value;
        fields >> key >> value;
        if (key == "State:") sample.sleeping = value == "S";
        if (key == "voluntary_ctxt_switches:") sample.voluntary = std::stoll(value);
        if (key == "nonvoluntary_ctxt_switches:") sample.involuntary = std::stoll(value);
    }
    sample.cpu = CpuSeconds(clock);
    return sample;
}

// A job that says when it has finished and which thread ran it.
struct SignalledJob {
    std::atomic<bool> done{false};
    pid_t runner = 0;
    clockid_t runner_clock{};

    static void Run(void* argument) {
        auto* job = static_cast<SignalledJob*>(argument);
        Work(100e-6);
        job->runner = gettid();
        pthread_getcpuclockid(pthread_self(), &job->runner_clock);
        job->done.store(true);
    }
};

// Between jobs the helper must block until the next one, not spin, yield or wake on short time-outs
// and keep a processor from other programs. Told by the kernel's account of the helper, which gives
// the same verdict on a busy machine: once seen asleep after a job, a blocked helper neither runs nor
// is switched during an idle stretch, while one that spins spends processor time (and is preempted on
// a busy machine), one that yields spends it or is switched away, and one that polls with a time-out
// is switched at each.
TEST(TrialThread, IdleHelperSleepsBetweenJobs) {
    CTrialThread thread;
    thread.Start();
    if (!thread.IsRunning()) GTEST_SKIP() << "one processor: the owner runs every job";
    constexpr int kGaps = 3;
    constexpr auto kIdleStretch = 100ms;
    // After a job the helper polls for microseconds before it sleeps: far more and it is not going to.
    constexpr double kGoingToSleepCpu = 5e-3;
    constexpr long long kGoingToSleepSwitches = 20;
    // Asleep it makes none; room for the switch of a helper seen asleep just before it left the processor.
    constexpr double kIdleCpu = 1e-3;
    constexpr long long kIdleSwitches = 2;
    SignalledJob job;
    for (int k = 0; k < kGaps; ++k) {
        job.done.store(false);
        thread.Post(&SignalledJob::Run, &job);
        // The owner leaves the job to the helper and does not come for it before it has finished.
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while (!job.done.load() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(100us);
        ASSERT_TRUE(job.done.load()) << k;
        thread.Complete();

        const ThreadSample finished = SampleThread(job.runner, job.runner_clock);
        ThreadSample asleep = finished;
        const auto patience = std::chrono::steady_clock::now() + 60s;
        while (!asleep.sleeping && std::chrono::steady_clock::now() < patience &&
               asleep.cpu - finished.cpu < kGoingToSleepCpu &&
               asleep.Switches() - finished.Switches() < kGoingToSleepSwitches) {
            std::this_thread::sleep_for(1ms);
            asleep = SampleThread(job.runner, job.runner_clock);
        }
        ASSERT_TRUE(asleep.sleeping) << "after job " << k << " the helper did not go to sleep: "
                                     << (asleep.cpu - finished.cpu) * 1e3 << " ms of processor time, "
                                     << asleep.Switches() - finished.Switches() << " switches";

        std::this_thread::sleep_for(kIdleStretch);
        const ThreadSample later = SampleThread(job.runner, job.runner_clock);
        EXPECT_LT(later.cpu - asleep.cpu, kIdleCpu) << "processor time while idle after job " << k;
        EXPECT_LE(later.voluntary - asleep.voluntary, kIdleSwitches) << "woke up while idle after job " << k;
        EXPECT_LE(later.involuntary - asleep.involuntary, kIdleSwitches) << "preempted while idle after job " << k;
    }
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
