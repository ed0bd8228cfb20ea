#pragma once
// Calls a check every few milliseconds from the UI thread's event loop, also from the nested loop
// that a propagation runs while it waits for its worker: tests watch and drive a run with it.

#include <wx/timer.h>

#include <functional>

namespace lumivo::test {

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
