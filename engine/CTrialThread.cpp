#include "CTrialThread.h"

#include <algorithm>
#include <chrono>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lumivo {

namespace {

// How long each side polls before it sleeps: longer than the owner needs between two trials (error,
// combination, copies), far shorter than any trial.
constexpr std::chrono::microseconds kPollTime(50);

// The helper polls for twice its last job's duration, within these limits: the owner posts the next
// job once its own share of a trial is done, about one job's duration after the helper finished (the
// fine half of a trial is two steps, the coarse one). A helper that slept through that gap would have
// to be woken for every trial, which takes tens of microseconds on a busy or virtual machine, and the
// owner would run the job itself whenever the wake-up came too late.
constexpr std::chrono::microseconds kLongestPollTime(2000);

void Relax() {
#if defined(__x86_64__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Polls the condition for the given time; true as soon as it holds.
template <class Condition>
bool PollFor(Condition condition, std::chrono::steady_clock::duration time = kPollTime) {
    const auto end = std::chrono::steady_clock::now() + time;
    for (int i = 0;; ++i) {
        if (condition()) return true;
        Relax();
        if ((i & 63) == 63 && std::chrono::steady_clock::now() > end) return condition();
    }
}

}  // namespace

CTrialThread::~CTrialThread() {
    if (!m_thread.joinable()) return;
    Complete();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit.store(true);
    }
    m_wake.notify_one();
    m_thread.join();
}

void CTrialThread::Start() {
    if (m_thread.joinable()) return;
    m_quit.store(false);
    m_thread = std::thread([this] { Run(); });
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
    if (PollFor(finished)) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, finished);
}

void CTrialThread::Run() {
    uint64_t seen = 0;
    std::chrono::steady_clock::duration pollTime = kPollTime;
    for (;;) {
        const auto available = [&] {
            return m_posted.load(std::memory_order_acquire) != seen || m_quit.load(std::memory_order_relaxed);
        };
        if (!PollFor(available, pollTime)) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, available);
        }
        const uint64_t number = m_posted.load(std::memory_order_acquire);
        if (number == seen) return;  // quit with nothing pending
        seen = number;
        // The owner may have taken the job already.
        if (!Claim(number)) continue;
        const auto start = std::chrono::steady_clock::now();
        m_job(m_argument);
        MarkFinished(number);
        const auto duration = std::chrono::steady_clock::now() - start;
        pollTime = std::clamp<std::chrono::steady_clock::duration>(2 * duration, kPollTime, kLongestPollTime);
    }
}

}  // namespace lumivo
