#pragma once
// Progress texts of a long loop whose parts may run on several threads: each text is bound to an
// amount of work done and goes to the status bar, in order and once, as soon as the calling
// thread sees that much done. So a loop shows the same texts on any number of threads, and only
// the calling (UI) thread talks to the user interface.

#include <atomic>
#include <string>
#include <utility>
#include <vector>

namespace lumivo {

class CStatusMilestones {
public:
    // Shows text once done() reaches workDone; add in increasing order of workDone.
    void Add(long workDone, std::string text) { m_pending.emplace_back(workDone, std::move(text)); }

    // Counts work done; any thread.
    void Done(long work) { m_done.fetch_add(work, std::memory_order_relaxed); }
    // Shows the texts reached so far; the calling thread only.
    void ShowReached();
    // Shows every text not shown yet; the calling thread only, after the loop.
    void ShowAll();

private:
    std::vector<std::pair<long, std::string>> m_pending;
    size_t m_next = 0;
    std::atomic<long> m_done{0};
};

}  // namespace lumivo
