/*
 * Builds the program's objects in dependency order, connects them and takes them down again.
 * InitInstance sets up services and settings, then the document with its command table, then the
 * frame, the view and the run host, which need the document. Commands reach their handlers through
 * the frame's router. Those that replace the document first pass AskSaveModified, and a successful
 * open or save enters the path in the recent list. The frame's destruction cuts the document's
 * links to the windows, and ExitInstance releases the document side and stores wisdom and
 * settings.
 */
#include "CLumivoApp.h"

#include <wx/choice.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <ctime>

#include "CAboutDlg.h"
#include "CDialogParameterVariation.h"
#include "CDocumentCommandHost.h"
#include "CDialogParser.h"
#include "CDialogPlotter.h"
#include "CDocumentCommands.h"
#include "CDialogLoadProject.h"
#include "CDialogTextDisplayOptions.h"
#include "CDialogViewSetup.h"
#include "CFieldCommandDialogs.h"
#include "CWxEvaluationHost.h"
#include "IEvaluationHost.h"
#include "ProjectFiles.h"
#include "ElementTable.h"
#include "FieldCommands.h"
#include "LoopDialogs.h"
#include "PropagationFileCommands.h"
#include "CFilePath.h"
#include "CLumivoDoc.h"
#include "CLumivoNewView.h"
#include "IDocumentView.h"
#include "CMainFrame.h"
#include "CProgressState.h"
#include "CUpdateCheck.h"
#include "CWndDockedNLSEParameter.h"
#include "CWndDockedViewProperties.h"
#include "CWxRunHost.h"
#include "CWxUiServices.h"
#include "DocumentAccess.h"
#include "CommonUtilities.h"
#include "DocumentCommandTable.h"
#include "ImageHandlers.h"
#include "PaneAccessors.h"
#include "PropagationDriver.h"
#include "PropagationFileCommands.h"
#include "UserFolders.h"
#include "WisdomCache.h"

namespace lumivo {
namespace {

// Set by the constructor; the destructor clears it only if it still points to the object being
// destroyed.
CLumivoApp* g_app = nullptr;

constexpr const char* kConfigName = "lumivo7";
constexpr const char* kRecentPath = "/Recent File List";
constexpr const char* kUpdateAddressKey = "Settings/UpdateAddress";
constexpr const char* kHomepageKey = "Settings/Homepage";
constexpr unsigned kIdPropagate = 32813;
constexpr unsigned kIdParserTest = 33019;

}  // namespace

CLumivoApp* GetLumivoApp() { return g_app; }

CLumivoApp::CLumivoApp() {
    g_app = this;
    m_commands.On(kIdFileNew, [this](unsigned) { OnFileNew(); });
    m_commands.On(kIdFileOpen, [this](unsigned) { OnFileOpen(); });
    m_commands.On(kIdAppAbout, [this](unsigned) { OnAppAbout(); });
    m_commands.On(kIdAppExit, [this](unsigned) {
        // The frame is looked up when the command runs, because its destruction sets the pointer
        // to null.
        if (m_pMainFrame) m_pMainFrame->Close();
    });
    m_commands.On(kIdFontFace, [this](unsigned) { OnFont(); });
    m_commands.On(kIdFontSize, [this](unsigned) { OnFontSize(); });
}

CLumivoApp::~CLumivoApp() {
    if (g_app == this) g_app = nullptr;
}



// The order matters: messages need the UI services, the font and update settings need the
// configuration, and the view and run host need both document and frame.
bool CLumivoApp::InitInstance() {
    WriteToParentConsole("\nStarting lumivo");
    EnsurePngHandler();
    m_services = std::make_unique<CWxUiServices>();
    // A caller's own CWxUiServices stays in place; ExitInstance likewise takes out only the object
    // installed here.
    if (dynamic_cast<CWxUiServices*>(&Ui()) == nullptr) InstallUiServices(m_services.get());

    // Settings: the configuration "lumivo7" (unless the caller installed one), recent projects.
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    const wxFileName file = wxFileConfig::GetLocalFile(kConfigName);
    m_configFile = file.GetFullPath().utf8_string();
    if (wxConfigBase::Get(false) == nullptr) {
        // A first start may find no configuration folder at all. Without one the settings live for
        // this session only, and the exit says once that they could not be kept.
        if (MakePrivateFolders(file.GetPath().utf8_string()))
            wxConfigBase::Set(new wxFileConfig(kConfigName));
        else
            wxConfigBase::Set(new wxFileConfig(kConfigName, wxEmptyString, wxEmptyString, wxEmptyString, 0));
        // Tells ExitInstance to delete the configuration; one installed by the caller stays the
        // caller's.
        m_ownsConfig = true;
    }
    wxConfigBase* config = wxConfigBase::Get();
    // The path is state of the shared configuration object. It goes back to the root after
    // loading, because the keys read below, such as "Settings/Homepage", are relative to the
    // current path.
    config->SetPath(kRecentPath);
    m_recentFiles.Load(*config);
    config->SetPath("/");
    WriteToParentConsole("InitInstance Registry settings");

    wxString face;
    // A missing or empty entry keeps the default face.
    if (config->Read(kFontConfigKey, &face) && !face.empty()) m_strFontFace = face.utf8_string();
    m_strUpdateAddress = config->Read(kUpdateAddressKey, "").utf8_string();
    m_strHomepage = config->Read(kHomepageKey, "").utf8_string();

    // Plans measured in earlier runs, before the first transform of this one.
    LoadWisdom(WisdomFilePath(), FftwWisdomIo());

    // The one document, the main frame, and the road of the commands between them.
    m_document = std::make_unique<CLumivoDoc>();
    SetActiveDoc(m_document.get());
    // The dialogs hold the document opaquely and reach its fields through these.
    SetCurrentFieldAccessor(
        [](CLumivoDoc* doc) -> const CDataArrayComplex* { return doc ? &doc->CurrentData.FirstField : nullptr; });
    // Gives null unless the document uses its second field, so callers need not test
    // bUseSecondField themselves.
    SetSecondFieldAccessor([](CLumivoDoc* doc) -> const CDataArrayComplex* {
        return doc != nullptr && doc->CurrentData.bUseSecondField != 0 ? &doc->CurrentData.SecondField : nullptr;
    });
    m_documentHost =
        std::make_unique<CDocumentCommandHost>(*m_document, [this] { OnGotoHomepage(Homepage(), ShellOpen); });
    m_documentCommands = std::make_unique<CDocumentCommands>(*m_documentHost);
    // Only a successful save enters the recent list; the path is read afterwards because saving
    // may have set it.
    m_documentCommands->Register(kIdFileSave, [this](unsigned) {
        if (m_document->OnFileSave()) Remember(m_document->GetPathName());
    });
    m_documentCommands->Register(kIdFileSaveAs, [this](unsigned) {
        if (m_document->OnFileSaveAs()) Remember(m_document->GetPathName());
    });
    RegisterElementTableCommands(*m_documentCommands, *m_document);
    m_documentCommands->Register(32894, [this](unsigned) { m_document->OnLoopAssignedFiles(); });
    m_documentCommands->Register(32910, [this](unsigned) { m_document->OnSaveRoundtripToFile(); });
    // Parameter variations: "Output vs Pump Slope" varies the current element, "Loop with parameter
    // variation" runs the loop of the assigned element files at every point.
    m_documentCommands->Register(
        33012, [this](unsigned) { OpenParameterVariationDialog(m_pMainFrame, *m_document, false); });
    m_documentCommands->Register(
        32921, [this](unsigned) { OpenParameterVariationDialog(m_pMainFrame, *m_document, true); });
    // The frame does not exist yet, so the dialogs get a function that fetches the pointer when
    // they need a parent.
    m_fieldDialogs = std::make_unique<CFieldCommandDialogs>([this] { return static_cast<wxWindow*>(m_pMainFrame); });
    RegisterFieldCommands(*m_documentCommands, *m_document, *m_fieldDialogs);
    m_documentCommands->Register(33104, [this](unsigned) { RunPlotter(*m_document); });
    m_documentCommands->Register(204, [this](unsigned) { m_document->OnExportParameter(); });
    m_documentCommands->Register(205, [this](unsigned) { m_document->OnImportParameter(); });
    RegisterEvaluationCommands(*m_documentCommands, *m_document, [this] { return Homepage(); });
    WriteToParentConsole("InitInstance DocTemplate");
    // Can start before the frame exists: the answer is queued to the event loop and tests the
    // frame pointer there.
    StartUpdateCheck();
    WriteToParentConsole("InitInstance Update checked.");

    m_pMainFrame = new CMainFrame();
    m_pMainFrame->m_pPaneHints = m_paneHints;
    m_pMainFrame->m_pFileHistory = &m_recentFiles;
    // Runs the save prompt and closes the document; false keeps the frame open.
    m_pMainFrame->m_canClose = [this] { return CanCloseMainFrame(); };
    m_pMainFrame->m_documentInfo = [this](std::string& title, std::string& path) {
        path = m_document->GetPathName();
        // A document without a path, one not yet saved for example, shows as "Untitled".
        title = path.empty() ? "Untitled" : CFilePath(path).GetFileName(true);
    };
    m_pMainFrame->m_openRecent = [this](const std::string& path) { OpenProject(path); };
    // The view's place is null for now; SetView below supplies its command map once the view is
    // built.
    m_pMainFrame->Router().SetTargets(nullptr, m_documentCommands.get(), &m_pMainFrame->FrameCommands(),
                                      &m_commands);
    m_document->SetPanes(m_pMainFrame);
    m_document->SetElementButtons(m_pMainFrame);
    m_loopDialogs = std::make_unique<CWxLoopDialogs>(m_pMainFrame);
    SetLoopDialogs(m_loopDialogs.get());
    m_document->UpdateElementButtons(-1);
    // Tests document and view at each call, since either can be absent when the frame asks.
    m_pMainFrame->m_dropViewCache = [this] {
        if (m_document && m_document->View) m_document->View->DropCachedBitmap();
    };
    m_pView = new CLumivoNewView(m_pMainFrame->GetClientArea(), m_document.get());
    m_pView->m_strFontFace = m_strFontFace;
    m_pMainFrame->SetView(m_pView);
    m_pMainFrame->Router().SetView(&m_pView->Commands());
    // Has to follow the creation of the view, whose command map and export callback it fills in.
    InstallEvaluationWindows();
    // The document gets a plain pointer to the run host, which stays owned here and is withdrawn
    // when the frame is destroyed.
    m_runHost = std::make_unique<CWxRunHost>(m_pMainFrame, m_document.get());
    m_document->SetRunHost(m_runHost.get());
    m_documentCommands->Register(kIdPropagate, [this](unsigned) { OnPropagate(); });
    m_documentCommands->Register(kIdParserTest, [this](unsigned) { RunParserTest(m_pMainFrame, m_document.get()); });
    m_pMainFrame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        // Destroy events of child windows travel up to the frame as well, so only the frame's own
        // event may start the teardown.
        if (event.GetEventObject() == m_pMainFrame) {
            if (m_document) {
                // The document outlives the frame. It has to let go of the panes, buttons and run
                // host before these disappear, or it would keep dangling pointers.
                m_document->SetPanes(nullptr);
                m_document->SetElementButtons(nullptr);
                m_document->SetRunHost(nullptr);
            }
            m_runHost.reset();
            RemoveEvaluationWindows();
            // From here on, handlers that test these two pointers do nothing instead of using
            // destroyed windows.
            m_pMainFrame = nullptr;
            m_pView = nullptr;
        }
        event.Skip();
    });
    m_pMainFrame->SelectFontFace(m_strFontFace);
    SetTopWindow(m_pMainFrame);
    // The parameter pane may be missing, in which case there is no layout to set up.
    if (CWndDockedNLSEParameter* pane = m_pMainFrame->GetParameterPane()) pane->SetupLayout();

    if (m_bShowFrame) m_pMainFrame->Show();
    ActivateView();
    // Only a warning: the start goes on at a low colour depth too.
    if (wxDisplayDepth() < 16)
        Ui().MessageBox(
            "The current display settings will not allow this application to display itself properly.\r\n"
            "Please change the display color setting to 'Highest (32 bit)' and run this application again",
            "lumivo", kMbOk);
    // A project named on the command line.
    if (argc > 1) OpenProject(argv[1].utf8_string());
    WriteToParentConsole("InitInstance Frame Loaded");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    WriteToParentConsole("InitInstance ends");
    return true;
}

// Works also after an incomplete start: document, configuration and services are each tested
// before they are released.
int CLumivoApp::ExitInstance() {
    WriteToParentConsole("ExitInstance called");
    m_updateCheck.reset();  // cancels a request still under way
    if (m_document) {
        // Another document made active in the meantime stays active.
        if (GetActiveDoc() == m_document.get()) SetActiveDoc(nullptr);
        SetCurrentFieldAccessor(nullptr);
        SetSecondFieldAccessor(nullptr);
        // The command handlers refer to the dialogs, the host and the document, so the table goes
        // first and the document last.
        m_documentCommands.reset();
        m_fieldDialogs.reset();
        m_documentHost.reset();
        SetLoopDialogs(nullptr);
        m_loopDialogs.reset();
        m_document.reset();
    }
    // Stores the plans gathered by now, which the next start loads before its first transform.
    SaveWisdom(WisdomFilePath(), FftwWisdomIo());
    // Get(false) returns null instead of creating a configuration just to save into it.
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        config->SetPath(kRecentPath);
        m_recentFiles.Save(*config);
        config->SetPath("/");
        config->Flush();
    }
    if (m_ownsConfig) {
        // Set(nullptr) hands back the object installed until now, which is then deleted. The flush
        // above has already written the recent list.
        delete wxConfigBase::Set(nullptr);
        m_ownsConfig = false;
    }
    // Every folder of the user's settings, data or cache that could not be made, in one message.
    const std::string folders = FolderFailureMessage(TakeFolderFailures());
    // Has to come before the UI services are taken out in the next step, since the message is
    // shown through them.
    if (!folders.empty()) Ui().MessageBox(folders, "lumivo", kMbOk | kMbIconWarning);
    if (&Ui() == m_services.get()) InstallUiServices(nullptr);
    WriteToParentConsole("done.");
    return 0;
}

// The request runs in the background and its result comes back through a callback; ExitInstance
// ends it by destroying m_updateCheck.
void CLumivoApp::StartUpdateCheck() {
    // No address, no request; the window never waits for the answer.
    if (!IsAcceptedUpdateAddress(m_strUpdateAddress)) return;
    m_updateCheck = std::make_unique<CUpdateCheck>(CurlUpdateFetcher(), m_strHomepage);
    m_updateCheck->StartAsync(m_strUpdateAddress, [this](const std::string&, bool newer) {
        if (!newer) return;
        // Queued to the event loop, so the panel is opened on the UI thread, and only if the frame
        // still exists by then.
        CallAfter([this] {
            if (m_pMainFrame) m_pMainFrame->ShowNewVersionPanel();
        });
    });
}

// Returns false when AskSaveModified does, before anything is closed. Otherwise the document is
// closed, but the object itself lives on until ExitInstance.
bool CLumivoApp::CanCloseMainFrame() {
    const bool modified = m_document && m_document->IsModified();
    if (!AskSaveModified(modified, [this] { return SaveDocument(); })) return false;
    CloseDocument();
    return true;
}

// The save step behind the prompts. A replacement in m_saveDocument decides alone, and nothing is
// then added to the recent list; otherwise a failed save returns false.
bool CLumivoApp::SaveDocument() {
    if (m_saveDocument) return m_saveDocument();
    if (!m_document || !m_document->OnFileSave()) return false;
    Remember(m_document->GetPathName());
    return true;
}

void CLumivoApp::CloseDocument() {
    // Pending edits of the element-parameter pane go into the set, then the settings bundle is written.
    if (m_document) m_document->OnCloseDocument();
}

void CLumivoApp::Remember(const std::string& path) {
    if (!path.empty()) m_recentFiles.AddFileToHistory(wxString::FromUTF8(path));
}

// If the prompt returns false, the current document stays as it is. After the prompt the view is
// activated whether or not a file was opened.
void CLumivoApp::OnFileOpen() {
    if (!m_document || !AskSaveModified(m_document->IsModified(), [this] { return SaveDocument(); })) return;
    if (m_document->OnFileOpen()) Remember(m_document->GetPathName());
    ActivateView();
}

// Differs from OnFileOpen only in that the path is given instead of chosen by the document.
void CLumivoApp::OpenProject(const std::string& path) {
    if (!m_document || !AskSaveModified(m_document->IsModified(), [this] { return SaveDocument(); })) return;
    if (m_document->OnOpenDocument(path)) Remember(m_document->GetPathName());
    ActivateView();
}

void CLumivoApp::InstallEvaluationWindows() {
    m_evaluationHost = std::make_unique<CWxEvaluationHost>(m_pMainFrame, [this] { return m_pView; });
    SetEvaluationHost(m_evaluationHost.get());
    m_projectPrompt = std::make_unique<CWxProjectLoadPrompt>(m_pMainFrame);
    // Keeps the prompt that was installed before, so that RemoveEvaluationWindows can put it back.
    m_previousPrompt = SetProjectLoadPrompt(m_projectPrompt.get());
    CLumivoDoc* doc = m_document.get();
    // A double click on a map panel copies the last propagation file over the panel's range.
    m_pView->m_exportPropagationMatrix = [doc](bool, int first, int last) {
        // The file name is read at the moment of the export, so it is the one last used then, not
        // the one known at installation.
        doc->ExportPropagationMatrix(doc->last_bpf_filename_used, first, last);
    };
    CCommandMap& view = m_pView->Commands();
    // These handlers test m_pView because it becomes null with the frame.
    view.On(32848, [this](unsigned) {
        if (m_pView != nullptr) RunViewSetup(m_pView, *m_document);
    });
    view.On(260, [this](unsigned) {
        if (m_pView != nullptr && CanSetTextDisplayOptions(*m_document)) RunTextDisplayOptions(*m_pView, *m_document);
    });
    // Uses the same condition as the handler above, so the command is greyed exactly when that
    // condition would stop it.
    view.OnUpdate(260, [this](unsigned, CCmdUI& ui) { ui.Enable(CanSetTextDisplayOptions(*m_document)); });
}

// Called while the frame is being destroyed. The global host is cleared only if it is still the
// one installed here.
void CLumivoApp::RemoveEvaluationWindows() {
    if (GetEvaluationHost() == m_evaluationHost.get()) SetEvaluationHost(nullptr);
    m_evaluationHost.reset();
    if (m_projectPrompt) {
        // Put the earlier prompt back before deleting this one, so the global pointer does not
        // refer to a deleted object.
        SetProjectLoadPrompt(m_previousPrompt);
        m_projectPrompt.reset();
    }
}

void CLumivoApp::ActivateView() {
    if (m_pView != nullptr) m_pView->OnActivateView(true, m_pView, nullptr);
}

// Asks for a redraw and a refresh of the property grid in one update, after a change of font or
// text scaling.
void CLumivoApp::RedrawView() {
    if (!m_document) return;
    CViewUpdateRequest request;
    request.bRedraw = true;
    request.bPropertyGrid = true;
    m_document->UpdateContents(&request, nullptr);
}

// The dialog lives on the stack, so its destructor has stopped a running speed test before this
// returns.
void CLumivoApp::OnAppAbout() {
    CAboutDlg dialog(m_pMainFrame, m_bRunAboutBenchmark);
    dialog.ShowModal();
}

void CLumivoApp::OnFileNew() {
    if (!m_document) return;
    if (!AskSaveModified(m_document->IsModified(), [this] { return SaveDocument(); })) return;
    m_document->OnNewDocument();
    ActivateView();
}

// Takes the face from the ribbon's list. An empty selection changes nothing; otherwise application
// and view get the face before the redraw, which would show the old one if it came first.
void CLumivoApp::OnFont() {
    if (!m_pMainFrame) return;
    const std::string face = m_pMainFrame->GetSelectedFontFace();
    if (face.empty()) return;
    m_strFontFace = face;
    if (m_pView != nullptr) m_pView->m_strFontFace = face;
    RedrawView();
    if (wxConfigBase* config = wxConfigBase::Get()) {
        config->Write(kFontConfigKey, wxString::FromUTF8(face));
        // Writes the choice out at once rather than leaving it to the flush at exit.
        config->Flush();
    }
}

// Does nothing once the frame is gone, because the run host goes with it.
void CLumivoApp::OnPropagate() {
    if (!m_document || !m_runHost) return;
    CProgressState& progress = GetProgressState();
    // Resets the shared progress state to 0 of 100, so the run does not begin with the values of
    // an earlier one.
    progress.SetPosition(0);
    progress.SetMaximum(100);
    RunPropagationDriver(*m_document, *m_runHost);
}

void CLumivoApp::OnFontSize() {
    if (!m_pMainFrame || !m_pMainFrame->GetTextSizeList()) return;
    wxChoice* sizes = m_pMainFrame->GetTextSizeList();
    // Holds no value when the selected entry stands for no scaling; the handler then leaves the
    // setting alone.
    const std::optional<int> scaling = TextScalingForItem(sizes->GetSelection());
    // Only a document with its view has a text scaling to set.
    if (!scaling || !m_document || m_document->View == nullptr) return;
    m_document->ViewSettings.text_scaling = *scaling;
    // The pane gets the address of the setting, so the new value has to be stored before this
    // call.
    if (CWndDockedViewProperties* pane = GetDockedViewPropertiesPane())
        pane->SetIntProperty(3, &m_document->ViewSettings.text_scaling);
    // Returns the list to its first entry, so it does not keep showing the chosen size.
    sizes->SetSelection(0);
    RedrawView();
}

}  // namespace lumivo
