#pragma once
// Calls a check every few milliseconds from the UI thread's event loop, also from the nested loop
// that a propagation runs while it waits for its worker: tests watch and drive a run with it.

#include <wx/timer.h>

#include <functional>

namespace lumivo::test {

// How many steps a watched run takes so that it outlasts the view's live interval (250 ms) and the
// observer's checks while it runs: `checkedBuildSteps` is enough in builds with sanitizers or without
// optimisation; optimised builds step about ten times as fast.
constexpr int StepsOfAWatchedRun(int checkedBuildSteps) {
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
    return checkedBuildSteps;
#else
    return 10 * checkedBuildSteps;
#endif
}

class RunObserver {
public:
    explicit RunObserver(std::function<void()> check) : m_check(std::move(check)) {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_check(); });
        m_timer.Start(5);
    }

private:
    std::function<void()> m_check;
    wxTimer m_timer;
};

}  // namespace lumivo::test
