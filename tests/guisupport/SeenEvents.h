#pragma once
// Events of one type that the program has handled, seen through an event filter while it lives.

#include <wx/eventfilter.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace lumivo::test {

// Records, while it lives, the events of one type that reach the windows of one top-level window
// (any window without one), each once and before it is handled: a test that sees one between its
// passes of events knows that its handler has returned too. Kept of each: a key's code, else the id.
class SeenEvents : public wxEventFilter {
public:
    SeenEvents(wxEventType type, const wxWindow* topLevel) : m_type(type), m_topLevel(topLevel) {
        wxEvtHandler::AddFilter(this);
    }
    ~SeenEvents() override { wxEvtHandler::RemoveFilter(this); }
    SeenEvents(const SeenEvents&) = delete;
    SeenEvents& operator=(const SeenEvents&) = delete;

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != m_type) return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (m_topLevel != nullptr && (window == nullptr || wxGetTopLevelParent(window) != m_topLevel))
            return Event_Skip;
        auto* key = dynamic_cast<wxKeyEvent*>(&event);
        codes.push_back(key != nullptr ? key->GetKeyCode() : event.GetId());
        return Event_Skip;
    }
    bool Seen(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
    int Count() const { return static_cast<int>(codes.size()); }

    std::vector<int> codes;

private:
    wxEventType m_type;
    const wxWindow* m_topLevel;
};

}  // namespace lumivo::test
