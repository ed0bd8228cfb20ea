#pragma once
// The application object: starts the program (settings, recent projects, font, FFT wisdom, the
// main frame, the update check), ends it, and handles the commands routed to the application:
// "New", "About", "Exit", the font list and the text-size list.

#include <wx/app.h>
#include <wx/filehistory.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ApplicationRules.h"
#include "Homepage.h"
#include "CCommandRouter.h"

namespace lumivo {

class CDocumentCommandHost;
class CDocumentCommands;
class CFieldCommandDialogs;
class ILoopDialogs;
class CLumivoDoc;
class CMainFrame;
class CUpdateCheck;
class CWxEvaluationHost;
class IProjectLoadPrompt;
class CLumivoNewView;
class CWxRunHost;
class CWxUiServices;

class CLumivoApp : public wxApp {
public:
    CLumivoApp();
    ~CLumivoApp() override;

    bool OnInit() override { return InitInstance(); }
    int OnExit() override { return ExitInstance(); }

    bool InitInstance();
    int ExitInstance();

    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    CLumivoDoc* GetDocument() const { return m_document.get(); }
    CCommandMap& Commands() { return m_commands; }

    // The commands of the application.
    void OnAppAbout();
    void OnFileNew();
    void OnFileOpen();
    // Opens a project from the recent list or the command line, after the close prompt.
    void OpenProject(const std::string& path);
    void OnFont();
    void OnFontSize();
    // "Start" (32813): propagates the current element through the document's fields.
    void OnPropagate();
    // The run host of the program window; null before the main frame exists.
    CWxRunHost* GetRunHost() const { return m_runHost.get(); }
    // The main view; null before the main frame exists and after it is gone.
    CLumivoNewView* GetView() const { return m_pView; }

    // The application font ("Settings"/"Font"), shown by the ribbon's font list.
    std::string m_strFontFace = kDefaultFontFace;
    // The close hints' "Don't show this message again" flags: message, measured values, element
    // parameters, graphs and view properties. Cleared at every start, never stored.
    int m_paneHints[4] = {0, 0, 0, 0};
    wxFileHistory m_recentFiles{4};

    // Replaces the document's save at the close prompt (tests); true when saved.
    std::function<bool()> m_saveDocument;

    // Tests switch off what a person would wait for.
    bool m_bRunAboutBenchmark = true;
    bool m_bShowFrame = true;

    // The settings this start read (empty address: no update request).
    std::string m_strUpdateAddress;
    std::string m_strHomepage;
    // The homepage setting as the commands that open or name it see it, with the configuration file
    // that holds it.
    CHomepageSetting Homepage() const { return {m_strHomepage, m_configFile}; }

private:
    void StartUpdateCheck();
    bool CanCloseMainFrame();

    void CloseDocument();
    bool SaveDocument();
    void Remember(const std::string& path);
    void RedrawView();

    // The view's activation after the document was made anew or opened.
    void ActivateView();
    // The windows of the evaluation commands and of the project opening, and the view's commands of
    // its text panel and measured values.
    void InstallEvaluationWindows();
    void RemoveEvaluationWindows();

    // The configuration file of the settings, as the messages name it.
    std::string m_configFile;
    CMainFrame* m_pMainFrame = nullptr;
    CLumivoNewView* m_pView = nullptr;
    CCommandMap m_commands;
    std::unique_ptr<CLumivoDoc> m_document;
    std::unique_ptr<CDocumentCommandHost> m_documentHost;
    std::unique_ptr<CDocumentCommands> m_documentCommands;
    std::unique_ptr<ILoopDialogs> m_loopDialogs;
    std::unique_ptr<CFieldCommandDialogs> m_fieldDialogs;
    std::unique_ptr<CWxEvaluationHost> m_evaluationHost;
    std::unique_ptr<IProjectLoadPrompt> m_projectPrompt;
    IProjectLoadPrompt* m_previousPrompt = nullptr;
    std::unique_ptr<CWxUiServices> m_services;
    std::unique_ptr<CWxRunHost> m_runHost;
    std::unique_ptr<CUpdateCheck> m_updateCheck;
    bool m_ownsConfig = false;
};

// The running application object, or null.
CLumivoApp* GetLumivoApp();

}  // namespace lumivo
