#pragma once
// Remembers where a dialog was and how large, per dialog template id, in the application's
// wxConfig under the section "lumivo dlg <id>" (keys left, top, width, height, placement).

#include <string>

class wxTopLevelWindow;

namespace lumivo {

std::string DialogPlacementSection(unsigned templateId);
void SaveDialogPlacement(const wxTopLevelWindow& window, unsigned templateId);
// Restores the stored size (never below the window's minimum) and, when the stored place is on a
// display, the position. False when no place was restored: nothing usable was stored, or only a
// size, or a place saved before places were kept with their version (key "placement").
bool RestoreDialogPlacement(wxTopLevelWindow& window, unsigned templateId);

// The window a dialog opens over: the application's main window while it is shown, else the
// dialog's own top-level parent; null when there is neither.
wxTopLevelWindow* DialogAnchor(const wxTopLevelWindow& dialog);
// Centres the dialog on its anchor (on the screen without one), then keeps it on the screen.
void CentreOnMainWindow(wxTopLevelWindow& dialog);
// Moves the window, and shrinks it when it is larger, so that all of it lies in the work area of
// the display that holds most of it (the main display when none does).
void KeepOnScreen(wxTopLevelWindow& window);
// Where a dialog opens: its remembered place when there is one, else centred on the main window;
// fully on the screen either way.
void PlaceDialog(wxTopLevelWindow& dialog, unsigned templateId);

}  // namespace lumivo
