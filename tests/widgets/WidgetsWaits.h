#pragma once
// Waits of the widget and view tests for states that come about later than the step that brings
// them: what the X server (and a window manager, when one runs) makes of a window.

#include <wx/toplevel.h>

#include "../frame/FrameTestSupport.h"
#include "../frame/OnScreenWaits.h"

namespace lumivo::test {

// Waits until the X server shows the window where the toolkit says it is. A window manager frames,
// places and maps a new window, and applies a new place or size, when it gets a processor; until it
// has, the toolkit still reports what was asked, or what the window manager did before. Whether it
// came to that.
inline bool SettleUntilShownWhereItIs(const wxTopLevelWindow& window) {
    return SettleUntil([&window] { return ShownWhereItIs(window); });
}

// Waits until the X server shows the window, and returns where; empty when it never did. Without a
// window manager the X server may show a new window elsewhere than the toolkit says.
inline wxRect SettleUntilShown(const wxTopLevelWindow& window) {
    wxRect shown;
    SettleUntil([&] {
        shown = XRectOf(window);
        return !shown.IsEmpty();
    });
    return shown;
}

// Waits until the X server shows the window and the toolkit has heard of it, as before the user can
// act in it. wxGTK takes a window for shown when it hears that the X server shows it, also when it
// was hidden since: a check that a window stays open waits for this before the step. Whether it came
// to that.
inline bool SettleUntilShownAndHeardOf(const wxTopLevelWindow& window) {
    if (SettleUntilShown(window).IsEmpty()) return false;
    HandleWhatTheServerSent();
    return true;
}

}  // namespace lumivo::test
