#include "CHeadlessRunHost.h"

#include <chrono>

#include "CProgressState.h"

namespace lumivo {

void CHeadlessRunHost::SetMainWindowTitle(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_title = text;
}

std::string CHeadlessRunHost::GetMainWindowTitle() {
    std::lock_guard lock(m_mutex);
    return m_title;
}

bool CHeadlessRunHost::IsMainWindowEnabled() {
    std::lock_guard lock(m_mutex);
    return m_enabled;
}

void CHeadlessRunHost::EnableMainWindow(bool enable) {
    std::lock_guard lock(m_mutex);
    m_enabled = enable;
}

void CHeadlessRunHost::NotifyWorkerFinished() {
    std::lock_guard lock(m_mutex);
    m_finished.notify_all();
}

void CHeadlessRunHost::PumpUntilFinished() {
    // The finished flag lives under the progress mutex, not ours; the notice only shortens the wait,
    // and the timeout covers a notice that came before we started waiting.
    std::unique_lock lock(m_mutex);
    while (!GetProgressState().IsFinished()) m_finished.wait_for(lock, std::chrono::milliseconds(5));
}

}  // namespace lumivo
