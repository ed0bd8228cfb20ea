#pragma once
// Waits for what the X server and a window manager do in their own time: showing a top-level window
// where the program has it, giving it a size, painting it. Each wait ends as soon as its state holds.

#include <wx/toplevel.h>
#include <wx/utils.h>

#include "FrameTestSupport.h"

namespace lumivo::test {

// Whether the X server shows the window with the size the toolkit reports for it, whatever its place:
// for a window that may be maximised, which openbox frames more thinly than others while the toolkit
// keeps counting its place with the wider frame (ShownWhereItIs compares both).
inline bool ShownAtItsSize(const wxTopLevelWindow& window) {
    XSync(wxGetX11Display(), False);
    const wxRect shown = XRectOf(window);
    return !shown.IsEmpty() && shown.GetSize() == window.GetSize();
}

// Handles every event the X server has sent the program so far: a round trip of the program's own
// connection brings them into its queue, and the toolkit handles what is queued.
inline void HandleWhatTheServerSent() {
    XSync(wxGetX11Display(), False);
    PumpEvents();
}

// Gives a shown window a size as the user does, by its edge; a window manager first restores a
// maximised window, which it does in its own time. Whether the X server then shows the window with
// that size where the toolkit has it.
inline bool ResizeOnScreen(wxTopLevelWindow& window, const wxSize& size) {
    if (XHasWindowManager()) {
        // The window manager maximises a window before it shows it; the toolkit knows of it, and can
        // ask for the window to be restored, once it has handled what the server told it since.
        if (!SettleUntil([&] { return ShownAtItsSize(window); })) return false;
        HandleWhatTheServerSent();
        if (window.IsMaximized()) {
            window.Maximize(false);
            if (!SettleUntil([&] { return !window.IsMaximized() && ShownWhereItIs(window); })) return false;
        }
    }
    window.SetSize(size);
    return SettleUntil([&] { return window.GetSize() == size && ShownWhereItIs(window); });
}

// Waits until the toolkit has put on the screen what wxWidgets last laid out in the window's top-level
// window: GTK moves the windows that a layout moved when it next lays out and paints the window, not
// at once. A paint asked for now is made after that. Whether it came.
inline bool PlacedOnScreen(wxWindow& window) {
    int painted = 0;
    const auto count = [&painted](wxPaintEvent& event) {
        ++painted;
        event.Skip();
    };
    window.Bind(wxEVT_PAINT, count);
    window.Refresh();
    const bool done = SettleUntil([&painted] { return painted > 0; });
    window.Unbind(wxEVT_PAINT, count);
    return done;
}

}  // namespace lumivo::test
