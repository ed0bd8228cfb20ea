#include "CTrialThread.h"

#include <sched.h>

#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace lumivo {

namespace {

// How long the helper polls for the next job before it sleeps. The owner posts the next job about
// one job's duration after the helper finished (the fine half of a trial is two steps, the coarse one
// one), which is far longer than a wake-up on a free processor takes: a helper that polled through
// that gap would spend as much processor time waiting as working, and keep a processor from other
// programs meanwhile. It polls only long enough to catch a job that follows at once. When no
// processor is free for the woken helper in time, the owner runs the job itself.
constexpr std::chrono::microseconds kHelperPollTime(10);

// How long the owner polls for a result the helper is still computing before it sleeps: the helper
// started no later than the owner's own share of the trial, so it is usually about to finish.
constexpr std::chrono::microseconds kOwnerPollTime(20);

// Lets the other hardware thread of the core run while polling. Not sched_yield: on a busy machine
// that hands the processor to another program for a whole time slice, milliseconds in which the jobs
// go to the owner.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    __asm__ __volatile__("yield");
#endif
}

// Polls the condition for the given time; true as soon as it holds.
template <class Condition>
bool PollFor(Condition condition, std::chrono::steady_clock::duration time) {
    const auto end = std::chrono::steady_clock::now() + time;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return condition();
        Relax();
    }
}

// A helper of a thread that may run on one processor only would run only when its owner waits, and
// every hand-over would cost a switch between the two.
bool MayRunOnOneProcessorOnly() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    if (sched_getaffinity(0, sizeof processors, &processors) != 0) return false;
    return CPU_COUNT(&processors) == 1;
}

}  // namespace

CTrialThread::~CTrialThread() {
    Complete();
    if (!m_thread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit.store(true);
    }
    m_wake.notify_one();
    m_thread.join();
}

void CTrialThread::Start() {
    if (m_started) return;
    if (!MayRunOnOneProcessorOnly()) {
        m_quit.store(false);
        m_thread = std::thread([this] { Run(); });
    }
    m_started = true;
}

bool CTrialThread::Claim(uint64_t number) {
    uint64_t expected = number - 1;
    return m_claimed.compare_exchange_strong(expected, number, std::memory_order_acq_rel);
}

void CTrialThread::MarkFinished(uint64_t number) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished.store(number, std::memory_order_release);
    }
    m_done.notify_one();
}

void CTrialThread::Post(Job job, void* argument) {
    Start();
    m_job = job;
    m_argument = argument;
    {
        // Under the lock, so a helper about to sleep cannot miss it.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_posted.fetch_add(1, std::memory_order_release);
    }
    // Costs no system call while the helper polls, nor without a helper.
    m_wake.notify_one();
}

void CTrialThread::Complete() {
    const uint64_t number = m_posted.load(std::memory_order_relaxed);
    if (m_finished.load(std::memory_order_acquire) == number) return;
    if (Claim(number)) {
        m_job(m_argument);
        m_finished.store(number, std::memory_order_release);
        return;
    }
    const auto finished = [&] { return m_finished.load(std::memory_order_acquire) == number; };
    if (PollFor(finished, kOwnerPollTime)) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, finished);
}

void CTrialThread::Run() {
    m_helperStarted.store(true, std::memory_order_release);
    uint64_t seen = 0;
    for (;;) {
        const auto available = [&] {
            return m_posted.load(std::memory_order_acquire) != seen || m_quit.load(std::memory_order_relaxed);
        };
        if (!PollFor(available, kHelperPollTime)) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, available);
        }
        const uint64_t number = m_posted.load(std::memory_order_acquire);
        if (number == seen) return;  // quit with nothing pending
        seen = number;
        // The owner may have taken the job already.
        if (!Claim(number)) continue;
        m_job(m_argument);
        MarkFinished(number);
    }
}

}  // namespace lumivo
