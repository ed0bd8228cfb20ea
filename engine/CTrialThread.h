#pragma once
// A persistent helper thread that runs one job at a time for its owner: the adaptive solver posts the
// coarse result of a trial to it while computing the fine result itself, so a trial costs no thread
// creation. A posted job is claimed by whichever side gets to it first: when the helper has not been
// given a processor by the time the owner needs the result, the owner runs the job itself instead of
// waiting for the scheduler. Between jobs the helper polls only briefly and then sleeps, so
// that it takes no processor from the owner or from other programs while it has nothing to do. When
// the owner may run on one processor only there is no helper: the owner runs every job in Complete.
// The owner is one thread; jobs must not throw.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace lumivo {

class CTrialThread {
public:
    using Job = void (*)(void* argument);

    CTrialThread() = default;
    CTrialThread(const CTrialThread&) = delete;
    CTrialThread& operator=(const CTrialThread&) = delete;
    // Completes a pending job, then ends the thread.
    ~CTrialThread();

    // Creates the thread unless it runs already or the calling thread may run on one processor only
    // (a helper would then only take turns with it); throws std::system_error when it cannot be
    // created. The processors are looked at once, at the first call.
    void Start();
    // Whether a helper thread exists.
    bool IsRunning() const { return m_thread.joinable(); }
    // Whether the helper has begun to take jobs: a thread allocates as it starts, which a busy machine
    // may put off until well after Start.
    bool HelperStarted() const { return m_helperStarted.load(std::memory_order_acquire); }

    // Offers the job to the thread (started if needed) and returns at once. One job at a time: call
    // Complete before posting the next.
    void Post(Job job, void* argument);
    // Returns when the posted job has finished: runs it on the calling thread when the helper has not
    // taken it yet, else waits for the helper. At once when nothing is pending.
    void Complete();

private:
    void Run();
    // Claims job number `number` (1-based); true for the side that gets it.
    bool Claim(uint64_t number);
    void MarkFinished(uint64_t number);

    std::thread m_thread;
    // Start has decided whether there is a helper.
    bool m_started = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    Job m_job = nullptr;
    void* m_argument = nullptr;
    // Jobs posted, claimed and finished so far.
    std::atomic<uint64_t> m_posted{0};
    std::atomic<uint64_t> m_claimed{0};
    std::atomic<uint64_t> m_finished{0};
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_helperStarted{false};
};

}  // namespace lumivo
