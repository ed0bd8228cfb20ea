#pragma once
// Helpers of the main-frame tests: a frame that goes away with the test, idle processing, and a
// picture of a window for the developer to look at.

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/toplevel.h>

#include <cstdlib>
#include <string>

#include "WidgetsTestSupport.h"

namespace lumivo::test {

// Runs pending events and idle handlers, which also deletes destroyed windows.
inline void PumpIdle() {
    for (int i = 0; i < 3; ++i) {
        PumpEvents();
        wxTheApp->ProcessIdle();
    }
}

// With LUMIVO_SCREENSHOT_DIR set, saves what the screen shows of the window as <dir>/<name>.png.
inline void SaveScreenshot(wxWindow* window, const std::string& name) {
    const char* folder = std::getenv("LUMIVO_SCREENSHOT_DIR");
    if (folder == nullptr || window == nullptr) return;
    window->Raise();
    window->Update();
    // The X server shows what was painted only after the expose events have been handled.
    for (int i = 0; i < 20; ++i) {
        PumpIdle();
        window->Update();
        wxMilliSleep(25);
    }
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.GetSize());
    {
        wxMemoryDC memory(bitmap);
        wxScreenDC screen;
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    bitmap.SaveFile(wxString::FromUTF8(std::string(folder) + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

}  // namespace lumivo::test
