#pragma once
// Helpers of the program's tests: the application object started beside the test program's own.

#include <gtest/gtest.h>
#include <wx/app.h>

#include "../frame/FrameTestSupport.h"
#include "CLumivoApp.h"
#include "CMainFrame.h"

namespace lumivo {

// A CLumivoApp beside the test program's own application object, which stays wxTheApp.
class ScopedApplication {
public:
    ScopedApplication() {
        wxAppConsole* previous = wxApp::GetInstance();
        m_app = new CLumivoApp();
        wxApp::SetInstance(previous);
        m_previous = previous;
        m_app->m_bRunAboutBenchmark = false;
        // wxEntry sets the command line; an object made by hand has none (argc is left uninitialised).
        m_app->argc = 0;
    }
    ~ScopedApplication() {
        Stop();
        delete m_app;
        wxApp::SetInstance(m_previous);
    }
    CLumivoApp& operator*() { return *m_app; }
    CLumivoApp* operator->() { return m_app; }

    void Start() { ASSERT_TRUE(m_app->InitInstance()); test::PumpIdle(); }
    void Stop() {
        if (m_stopped) return;
        m_stopped = true;
        if (CMainFrame* frame = m_app->GetMainFrame()) frame->Close(true);
        test::PumpIdle();
        m_app->ExitInstance();
    }

private:
    CLumivoApp* m_app = nullptr;
    wxAppConsole* m_previous = nullptr;
    bool m_stopped = false;
};

}  // namespace lumivo
