#pragma once
// Helpers of the GUI tests: event sending, a recording UI service, a private wxConfig.

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CWxUiServices.h"
#include "SeenEvents.h"

namespace lumivo::test {

// Runs the queued events and calls (CallAfter) of the UI thread.
inline void PumpEvents() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

// Sends what a click on the button with this id sends to its dialog.
inline bool ClickButton(wxWindow* dialog, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    wxWindow* button = dialog->FindWindow(id);
    event.SetEventObject(button ? static_cast<wxObject*>(button) : dialog);
    return (button ? button : dialog)->ProcessWindowEvent(event);
}

// Sends a key as the top-level window sees it first (wxEVT_CHAR_HOOK), as if `focus` had focus.
inline void PressKey(wxWindow* topLevel, wxWindow* focus, int keyCode) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = keyCode;
    event.SetEventObject(focus);
    topLevel->ProcessWindowEvent(event);
}

// How long a test waits at most for the state its step brings about. Generous, because every wait
// ends as soon as its state holds: a busy machine may take seconds to pass input on, to run a window
// manager or to give a worker thread a processor.
constexpr std::chrono::seconds kPatience(60);

// Handles events until the condition holds, for at most `deadline`; whether it holds. The proof that
// a step took effect is the state it brings about, never a number of event passes or a time.
inline bool SettleUntil(const std::function<bool()>& condition,
                        std::chrono::steady_clock::duration deadline = kPatience) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return condition();
        PumpEvents();
        wxMilliSleep(5);
    }
    return true;
}

// Whether the keyboard is with the window. A control made of several (an expression field and its
// text) is named as the focused window while its inner text has the keyboard, so a focused window
// between the two and the top-level window counts as well, as does a focused child.
inline bool HasKeyboard(const wxWindow* window) {
    const wxWindow* focused = wxWindow::FindFocus();
    if (focused == nullptr) return false;
    for (const wxWindow* w = window; w != nullptr && !w->IsTopLevel(); w = w->GetParent())
        if (w == focused) return true;
    for (const wxWindow* w = focused; w != nullptr && !w->IsTopLevel(); w = w->GetParent())
        if (w == window) return true;
    return false;
}

// Gives `focus` the keyboard and waits until the toolkit says it has it. Needs a shown window.
inline bool FocusOn(wxWindow* focus) {
    focus->SetFocus();
    return SettleUntil([focus] { return HasKeyboard(focus); });
}

// Presses a key through the X server, as the user does, with the focus on `focus`, and handles the
// events it brings. Needs a shown window. What the key does is for the caller to wait for.
inline void TypeKey(wxWindow* focus, int keyCode, int modifiers = wxMOD_NONE) {
    FocusOn(focus);
    wxUIActionSimulator keyboard;
    keyboard.Char(keyCode, modifiers);
    PumpEvents();
}

// Presses one key through the X server; whether the program handled it (its release reached a
// window).
inline bool KeyHandled(int keyCode, int modifiers = wxMOD_NONE) {
    SeenEvents releases(wxEVT_KEY_UP, nullptr);
    wxUIActionSimulator keyboard;
    keyboard.Char(keyCode, modifiers);
    return SettleUntil([&] { return releases.Seen(keyCode); });
}

// Handles events (idle handlers get a pass too), then until every call and event queued for the UI
// thread so far (CallAfter and QueueEvent, from any thread) has been handled, and those they queued in
// turn; whether it came to that. A step's sign (a key's release, a stored value, a returned call) may
// come before what its handlers queued: a check that the step did nothing more waits for this after
// the sign.
inline bool SettleUntilQueuedCallsRan() {
    PumpEvents();
    return SettleUntil([] { return !wxTheApp->HasPendingEvents(); });
}

// Presses a key through the X server with the focus on `focus`; whether the program handled it: the
// focus was there, the key's release reached a window and what the key queued has run. Not for a
// key that closes the window: its release goes to whichever window has the keyboard then.
inline bool TypeKeyHandled(wxWindow* focus, int keyCode, int modifiers = wxMOD_NONE) {
    return FocusOn(focus) && KeyHandled(keyCode, modifiers) && SettleUntilQueuedCallsRan();
}

// UI services that record texts and answer message boxes with a fixed button.
class RecordingUi {
public:
    RecordingUi() {
        m_services.SetMessageBoxHandler([this](const std::string& text, const std::string&, unsigned) {
            messages.push_back(text);
            return answer;
        });
        m_previous = InstallUiServices(&m_services);
    }
    ~RecordingUi() { InstallUiServices(m_previous); }
    CWxUiServices& services() { return m_services; }

    std::vector<std::string> messages;
    int answer = kIdOk;

private:
    CWxUiServices m_services;
    IUiServices* m_previous = nullptr;
};

// A wxFileConfig in a file of its own for the life of the object, installed as the global config.
class ScopedConfig {
public:
    explicit ScopedConfig(const std::string& name) {
        m_path = wxFileName::CreateTempFileName(wxString::FromUTF8(name));
        m_config = new wxFileConfig("lumivo", wxEmptyString, m_path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        m_previous = wxConfigBase::Set(m_config);
    }
    ~ScopedConfig() {
        wxConfigBase::Set(m_previous);
        delete m_config;
        wxRemoveFile(m_path);
    }
    wxFileConfig& config() { return *m_config; }

private:
    wxString m_path;
    wxFileConfig* m_config = nullptr;
    wxConfigBase* m_previous = nullptr;
};

}  // namespace lumivo::test
