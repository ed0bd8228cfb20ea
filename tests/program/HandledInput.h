#pragma once
// Signs that the program has handled what a test gave it through the X server: a click, a text, a
// step in a menu, a window the X server shows (a single key: KeyHandled, with the other waits). A
// test waits for them before it checks what did not change, and before the next input, which could
// otherwise overtake it (a window manager holds a click on its way to the window, and not the keys
// that follow).

#include <X11/Xlib.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "../frame/FrameTestSupport.h"
#include "SeenEvents.h"
#include "WidgetsTestSupport.h"
#undef Status
#undef None
#undef Bool

namespace lumivo::test {

// A click (or a double click) of the left button through the X server at a point of `in`, as the
// user's pointer makes it; whether the program handled it (the release, or the second press of a
// double click, reached a window of the same top-level window).
inline bool ClickHandled(const wxPoint& point, wxWindow& in, bool twice = false) {
    SeenEvents handled(twice ? wxEVT_LEFT_DCLICK : wxEVT_LEFT_UP, wxGetTopLevelParent(&in));
    wxUIActionSimulator mouse;
    mouse.MouseMove(point);
    // The pointer's way there, for the windows that follow it; not the proof of anything.
    Settle();
    if (twice)
        mouse.MouseDblClick();
    else
        mouse.MouseClick();
    return SettleUntil([&handled] { return !handled.codes.empty(); });
}

// Types the text through the X server; whether the program handled its last key (the key's release
// reached a window: keys arrive in the order they were typed).
inline bool TextHandled(const std::string& text) {
    if (text.empty()) return true;
    SeenEvents releases(wxEVT_KEY_UP, nullptr);
    wxUIActionSimulator keyboard;
    keyboard.Text(text.c_str());
    // The release of a letter carries its capital; the last key may have been typed before too.
    const auto capital = [](char c) { return std::toupper(static_cast<unsigned char>(c)); };
    const int last = capital(text.back());
    const auto times = std::count_if(text.begin(), text.end(), [&](char c) { return capital(c) == last; });
    return SettleUntil(
        [&] { return std::count(releases.codes.begin(), releases.codes.end(), last) >= times; });
}

// Records, while it lives, which menus opened and closed and which entries were chosen with the
// keys or the pointer (highlighted), as the menus report them.
class MenuSteps : public wxEventFilter {
public:
    MenuSteps() { wxEvtHandler::AddFilter(this); }
    ~MenuSteps() override { wxEvtHandler::RemoveFilter(this); }
    MenuSteps(const MenuSteps&) = delete;
    MenuSteps& operator=(const MenuSteps&) = delete;

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU_OPEN)
            opened.push_back(static_cast<wxMenuEvent&>(event).GetMenu());
        else if (type == wxEVT_MENU_CLOSE)
            closed.push_back(static_cast<wxMenuEvent&>(event).GetMenu());
        else if (type == wxEVT_MENU_HIGHLIGHT)
            highlighted.push_back(event.GetId());
        return Event_Skip;
    }
    bool Opened(const wxMenu* menu) const {
        return std::find(opened.begin(), opened.end(), menu) != opened.end();
    }
    bool Closed(const wxMenu* menu) const {
        return std::find(closed.begin(), closed.end(), menu) != closed.end();
    }
    // Whether the entry is the one chosen now.
    bool Highlighted(int id) const { return !highlighted.empty() && highlighted.back() == id; }
    void Clear() {
        opened.clear();
        closed.clear();
        highlighted.clear();
    }

    std::vector<const wxMenu*> opened, closed;
    std::vector<int> highlighted;
};

// Whether the X server shows a window with exactly this place and size on the screen: a pop-up,
// which has no title to be found by, is shown when it is.
inline bool XShowsWindowAt(const wxRect& rect) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    bool found = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            found = XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable &&
                    wxRect(attributes.x, attributes.y, attributes.width, attributes.height) == rect;
        }
        if (children != nullptr) XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

// Waits until the X server shows the top-level window (a window manager maps it when it gets to
// it); where its controls are on the screen is known from then on.
inline bool WaitUntilXShows(const wxTopLevelWindow& window) {
    return SettleUntil([&window] {
        if (!window.IsShownOnScreen()) return false;
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) return false;
        const bool shown = XWindowOf(display, window) != 0;
        XCloseDisplay(display);
        return shown;
    });
}

}  // namespace lumivo::test
