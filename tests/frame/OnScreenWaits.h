#pragma once
// Waits for what the X server and a window manager do in their own time: showing a top-level window
// where the program has it, giving it a size, handling a key typed through the server. Each wait
// ends as soon as its state holds.

#include <wx/eventfilter.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "FrameTestSupport.h"

namespace lumivo::test {

// Whether the X server shows the window at the place and with the size the toolkit reports for it.
// A window manager maps, frames and places a window when it gets a processor, and the program hears
// of it after that. The program's own requests are handled first, so that a window it has just
// destroyed is no longer taken for this one.
inline bool ShownWhereItIs(const wxTopLevelWindow& window) {
    XSync(wxGetX11Display(), False);
    const wxRect shown = XRectOf(window);
    return !shown.IsEmpty() && shown == window.GetScreenRect();
}

// The same for a window that may be maximised, without its place: openbox frames a maximised window
// more thinly than others, and the toolkit keeps counting its place with the wider frame.
inline bool ShownAtItsSize(const wxTopLevelWindow& window) {
    XSync(wxGetX11Display(), False);
    const wxRect shown = XRectOf(window);
    return !shown.IsEmpty() && shown.GetSize() == window.GetSize();
}

// Gives a shown window a size as the user does, by its edge; a window manager first restores a
// maximised window, which it does in its own time. Whether the X server then shows the window with
// that size where the toolkit has it.
inline bool ResizeOnScreen(wxTopLevelWindow& window, const wxSize& size) {
    if (window.IsMaximized() && XHasWindowManager()) {
        window.Maximize(false);
        if (!SettleUntil([&] { return !window.IsMaximized() && ShownAtItsSize(window); })) return false;
    }
    window.SetSize(size);
    return SettleUntil([&] { return window.GetSize() == size && ShownWhereItIs(window); });
}

// Counts the key releases the program has handled, whichever window had the focus: what a typed key
// did, or did not do, has happened once its release is counted (X passes a key's press on first).
class KeyReleases : public wxEventFilter {
public:
    KeyReleases() { wxEvtHandler::AddFilter(this); }
    ~KeyReleases() override { wxEvtHandler::RemoveFilter(this); }
    KeyReleases(const KeyReleases&) = delete;
    KeyReleases& operator=(const KeyReleases&) = delete;

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_KEY_UP) ++count;
        return Event_Skip;
    }
    int count = 0;
};

}  // namespace lumivo::test
