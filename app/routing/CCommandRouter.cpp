/*
 * Finds command ids in tables of id ranges and offers each command to up to four targets in a
 * fixed order until one accepts it. Running a command and asking for its state walk the same
 * order. The router keeps plain pointers and owns none of the targets, so a target has to be
 * replaced or set to null before it is destroyed.
 */
#include "CCommandRouter.h"

namespace lumivo {

void CCommandMap::OnRange(unsigned first, unsigned last, Handler handler) {
    m_commands.push_back({first, last, std::move(handler)});
}

void CCommandMap::OnUpdateRange(unsigned first, unsigned last, UpdateHandler handler) {
    m_updates.push_back({first, last, std::move(handler)});
}

// The first entry wins, as in a message map read from the top.
template <class T>
const T* CCommandMap::Find(const std::vector<Range<T>>& ranges, unsigned id) {
    // Both ends belong to the range, so a single id is stored with first equal to last. With 10 to
    // 20 registered before 15 alone, id 15 reaches the handler of the wide range.
    for (const Range<T>& range : ranges)
        if (id >= range.first && id <= range.last) return &range.handler;
    return nullptr;
}

bool CCommandMap::OnCommand(unsigned id) {
    const Handler* handler = Find(m_commands, id);
    if (!handler) return false;
    (*handler)(id);
    return true;
}

bool CCommandMap::HasCommand(unsigned id) const { return Find(m_commands, id) != nullptr; }

bool CCommandMap::OnUpdateCommand(unsigned id, CCmdUI& ui) {
    const UpdateHandler* handler = Find(m_updates, id);
    if (!handler) return false;
    (*handler)(id, ui);
    return true;
}

void CCommandRouter::SetTargets(ICommandTarget* view, ICommandTarget* doc, ICommandTarget* frame,
                                ICommandTarget* app) {
    m_targets[0] = view;
    m_targets[1] = doc;
    m_targets[2] = frame;
    m_targets[3] = app;
}

bool CCommandRouter::Route(unsigned id) {
    for (ICommandTarget* target : m_targets)
        if (target && target->OnCommand(id)) return true;
    return false;
}

CCmdUI CCommandRouter::Update(unsigned id) {
    CCmdUI ui;
    for (ICommandTarget* target : m_targets)
        if (target && target->OnUpdateCommand(id, ui)) return ui;
    // No update handler answered, so the enabled default is withdrawn until some target has a
    // command handler. HasCommand only looks the id up; nothing is run to find the state.
    ui.bEnabled = false;
    for (ICommandTarget* target : m_targets)
        if (target && target->HasCommand(id)) {
            ui.bEnabled = true;
            break;
        }
    return ui;
}

}  // namespace lumivo
