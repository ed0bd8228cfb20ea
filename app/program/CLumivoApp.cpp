#include "CLumivoApp.h"

#include <wx/choice.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/gdicmn.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <ctime>

#include "CAboutDlg.h"
#include "CMainFrame.h"
#include "CUpdateCheck.h"
#include "CWxUiServices.h"
#include "CommonUtilities.h"
#include "DocumentCommandTable.h"
#include "ImageHandlers.h"
#include "WisdomCache.h"

namespace lumivo {
namespace {

CLumivoApp* g_app = nullptr;

constexpr const char* kRecentPath = "/Recent File List";
constexpr const char* kUpdateAddressKey = "Settings/UpdateAddress";
constexpr const char* kHomepageKey = "Settings/Homepage";

}  // namespace

CLumivoApp* GetLumivoApp() { return g_app; }

CLumivoApp::CLumivoApp() {
    g_app = this;
    m_commands.On(kIdFileNew, [this](unsigned) { OnFileNew(); });
    m_commands.On(kIdAppAbout, [this](unsigned) { OnAppAbout(); });
    m_commands.On(kIdAppExit, [this](unsigned) {
        if (m_pMainFrame) m_pMainFrame->Close();
    });
    m_commands.On(kIdFontFace, [this](unsigned) { OnFont(); });
    m_commands.On(kIdFontSize, [this](unsigned) { OnFontSize(); });
}

CLumivoApp::~CLumivoApp() {
    if (g_app == this) g_app = nullptr;
}

bool CLumivoApp::InitInstance() {
    WriteToParentConsole("\nStarting lumivo");
    EnsurePngHandler();
    m_services = std::make_unique<CWxUiServices>();
    if (dynamic_cast<CWxUiServices*>(&Ui()) == nullptr) InstallUiServices(m_services.get());

    // Settings: the configuration "lumivo7" (unless the caller installed one), recent projects.
    if (wxConfigBase::Get(false) == nullptr) {
        wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
        wxConfigBase::Set(new wxFileConfig("lumivo7"));
        m_ownsConfig = true;
    }
    wxConfigBase* config = wxConfigBase::Get();
    config->SetPath(kRecentPath);
    m_recentFiles.Load(*config);
    config->SetPath("/");
    WriteToParentConsole("InitInstance Registry settings");

    wxString face;
    if (config->Read(kFontConfigKey, &face) && !face.empty()) m_strFontFace = face.utf8_string();
    m_strUpdateAddress = config->Read(kUpdateAddressKey, "").utf8_string();
    m_strHomepage = config->Read(kHomepageKey, "").utf8_string();

    // Plans measured in earlier runs, before the first transform of this one.
    LoadWisdom(WisdomFilePath(), FftwWisdomIo());

    m_pMainFrame = new CMainFrame();
    m_pMainFrame->m_pPaneHints = m_paneHints;
    m_pMainFrame->m_pFileHistory = &m_recentFiles;
    m_pMainFrame->m_canClose = [this] { return CanCloseMainFrame(); };
    m_pMainFrame->Router().SetTargets(nullptr, nullptr, &m_pMainFrame->FrameCommands(), &m_commands);
    m_pMainFrame->SelectFontFace(m_strFontFace);
    SetTopWindow(m_pMainFrame);
    WriteToParentConsole("InitInstance DocTemplate");

    StartUpdateCheck();
    WriteToParentConsole("InitInstance Update checked.");

    if (m_bShowFrame) m_pMainFrame->Show();
    if (wxDisplayDepth() < 16)
        Ui().MessageBox(
            "The current display settings will not allow this application to display itself properly.\r\n"
            "Please change the display color setting to 'Highest (32 bit)' and run this application again",
            "lumivo", kMbOk);
    WriteToParentConsole("InitInstance Frame Loaded");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    WriteToParentConsole("InitInstance ends");
    return true;
}

int CLumivoApp::ExitInstance() {
    WriteToParentConsole("ExitInstance called");
    m_updateCheck.reset();  // cancels a request still under way
    SaveWisdom(WisdomFilePath(), FftwWisdomIo());
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        config->SetPath(kRecentPath);
        m_recentFiles.Save(*config);
        config->SetPath("/");
        config->Flush();
    }
    if (m_ownsConfig) {
        delete wxConfigBase::Set(nullptr);
        m_ownsConfig = false;
    }
    if (&Ui() == m_services.get()) InstallUiServices(nullptr);
    WriteToParentConsole("done.");
    return 0;
}

void CLumivoApp::StartUpdateCheck() {
    // No address, no request; the window never waits for the answer.
    if (!IsAcceptedUpdateAddress(m_strUpdateAddress)) return;
    m_updateCheck = std::make_unique<CUpdateCheck>(CurlUpdateFetcher(), m_strHomepage);
    m_updateCheck->StartAsync(m_strUpdateAddress, [this](const std::string&, bool newer) {
        if (!newer) return;
        CallAfter([this] {
            if (m_pMainFrame) m_pMainFrame->ShowNewVersionPanel();
        });
    });
}

bool CLumivoApp::CanCloseMainFrame() {
    const bool modified = m_isModified && m_isModified();
    if (!AskSaveModified(modified, [this] { return m_saveDocument ? m_saveDocument() : false; })) return false;
    if (m_closeDocument) m_closeDocument();
    return true;
}

void CLumivoApp::OnAppAbout() {
    CAboutDlg dialog(m_pMainFrame, m_bRunAboutBenchmark);
    dialog.ShowModal();
}

void CLumivoApp::OnFileNew() {
    if (m_newDocument && AskSaveModified(m_isModified && m_isModified(),
                                         [this] { return m_saveDocument ? m_saveDocument() : false; }))
        m_newDocument();
}

void CLumivoApp::OnFont() {
    if (!m_pMainFrame) return;
    const std::string face = m_pMainFrame->GetSelectedFontFace();
    if (face.empty()) return;
    m_strFontFace = face;
    if (m_redrawView) m_redrawView();
    if (wxConfigBase* config = wxConfigBase::Get()) {
        config->Write(kFontConfigKey, wxString::FromUTF8(face));
        config->Flush();
    }
}

void CLumivoApp::OnFontSize() {
    if (!m_pMainFrame || !m_pMainFrame->GetTextSizeList()) return;
    wxChoice* sizes = m_pMainFrame->GetTextSizeList();
    const std::optional<int> scaling = TextScalingForItem(sizes->GetSelection());
    if (!scaling || !m_setTextScaling) return;
    m_setTextScaling(*scaling);
    sizes->SetSelection(0);
    if (m_redrawView) m_redrawView();
}

}  // namespace lumivo
