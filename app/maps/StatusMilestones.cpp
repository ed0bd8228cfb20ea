/*
 * Moves waiting texts to the status bar through one shared cursor, so what either method has shown
 * is not shown again.
 */
#include "StatusMilestones.h"

#include "UiServices.h"

namespace lumivo {

void CStatusMilestones::ShowReached() {
    const long done = m_done.load(std::memory_order_relaxed);
    while (m_next < m_pending.size() && m_pending[m_next].first <= done)
        Ui().SetStatusBarText(m_pending[m_next++].second);
}

void CStatusMilestones::ShowAll() {
    while (m_next < m_pending.size()) Ui().SetStatusBarText(m_pending[m_next++].second);
}

}  // namespace lumivo
