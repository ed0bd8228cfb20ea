#pragma once
// Waits of the widget and view tests for states that come about later than the step that brings
// them: what the X server (and a window manager, when one runs) makes of a window, and the calls a
// step queued for the UI thread.

#include <wx/app.h>
#include <wx/toplevel.h>

#include <memory>

#include "../frame/FrameTestSupport.h"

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

// Waits until every call queued for the UI thread (CallAfter, from any thread) before this one has
// run: they run in order, so a call queued now runs after them. Whether it came to that.
inline bool SettleUntilQueuedCallsRan() {
    auto ran = std::make_shared<bool>(false);
    wxTheApp->CallAfter([ran] { *ran = true; });
    return SettleUntil([ran] { return *ran; });
}

}  // namespace lumivo::test
