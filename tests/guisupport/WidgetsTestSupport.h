#pragma once
// Helpers of the GUI tests: event sending, a recording UI service, a private wxConfig.

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <memory>
#include <string>
#include <vector>

#include "CWxUiServices.h"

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

// Presses a key through the X server, as the user does, with the focus on `focus`, and gives the
// program time to handle it. Needs a shown window.
inline void TypeKey(wxWindow* focus, int keyCode, int modifiers = wxMOD_NONE) {
    focus->SetFocus();
    for (int i = 0; i < 5; ++i) {
        PumpEvents();
        wxMilliSleep(5);
    }
    wxUIActionSimulator keyboard;
    keyboard.Char(keyCode, modifiers);
    for (int i = 0; i < 20; ++i) {
        wxMilliSleep(10);
        PumpEvents();
    }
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
