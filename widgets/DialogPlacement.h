#pragma once
// Remembers where a dialog was and how large, per dialog template id, in the application's
// wxConfig under the section "lumivo dlg <id>" (keys left, top, width, height).

#include <string>

class wxTopLevelWindow;

namespace lumivo {

std::string DialogPlacementSection(unsigned templateId);
void SaveDialogPlacement(const wxTopLevelWindow& window, unsigned templateId);
// Restores the stored size (never below the window's minimum) and, when the stored place is on a
// display, the position. False when nothing usable was stored.
bool RestoreDialogPlacement(wxTopLevelWindow& window, unsigned templateId);

}  // namespace lumivo
