#pragma once
// Helpers of the program's tests: the application object started beside the test program's own.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/statusbr.h>

#include "../frame/FrameTestSupport.h"
#include "CLumivoApp.h"
#include "CLumivoDoc.h"
#include "CMainFrame.h"
#include "WidgetsTestSupport.h"
#include "WxCommandIds.h"

namespace lumivo {

namespace test {

// The middle of the window on the screen.
inline wxPoint CentreOf(const wxWindow& window) {
    const wxRect rect = window.GetScreenRect();
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

// Shows the ribbon page that holds the command's button; where that button is on the screen.
inline wxPoint RibbonButton(CMainFrame& frame, unsigned id) {
    wxRibbonButtonBar* bar = frame.FindRibbonButton(id);
    EXPECT_NE(bar, nullptr) << id;
    if (bar == nullptr) return {};
    wxWindow* page = bar;
    while (page != nullptr && dynamic_cast<wxRibbonPage*>(page) == nullptr) page = page->GetParent();
    if (page != nullptr) frame.GetRibbon()->SetActivePage(static_cast<wxRibbonPage*>(page));
    PumpIdle();
    const wxRect item = bar->GetItemRect(ToWxId(id));
    return bar->ClientToScreen(item.GetPosition() + wxPoint(item.width / 2, item.height / 2));
}

// Whether the frame has the size at which the X server shows its own area (a window manager sizes
// a window when it gets to it, and the program hears of it later still): its menu bar, its client
// area and its status bar fill that area, so that what it lays out inside is laid out for it.
inline bool KnowsItsShownSize(wxFrame& frame) {
    const wxRect inside = XClientRectOf(frame);
    int bars = 0;
    if (const wxMenuBar* menu = frame.GetMenuBar()) bars += menu->GetSize().y;
    if (const wxStatusBar* status = frame.GetStatusBar()) bars += status->GetSize().y;
    return !inside.IsEmpty() && frame.GetClientSize() == wxSize(inside.width, inside.height - bars);
}

}  // namespace test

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

// A test of the started program: its main window and document, with a configuration of its own
// and a user interface that records messages (file dialogs are cancelled unless a test answers them).
class ProgramWindowTest : public testing::Test {
protected:
    explicit ProgramWindowTest(const char* configName) : m_config(configName) {}

    void SetUp() override {
        m_ui.services().SetFileDialogHandler([](bool, const std::string&, const std::string&,
                                                const std::string&, std::string&) { return false; });
        m_app.Start();
        m_frame = m_app->GetMainFrame();
        ASSERT_NE(m_frame, nullptr);
        m_doc = m_app->GetDocument();
        ASSERT_NE(m_doc, nullptr);
    }

    test::ScopedConfig m_config;
    test::RecordingUi m_ui;
    ScopedApplication m_app;
    CMainFrame* m_frame = nullptr;
    CLumivoDoc* m_doc = nullptr;
};

}  // namespace lumivo
