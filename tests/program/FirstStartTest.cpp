// A new user's first start: a home folder without configuration, data or cache folders, and a
// document that nobody has touched yet.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/cmdargs.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CDialogLoadProject.h"
#include "CLumivoDoc.h"
#include "DocumentCommandTable.h"
#include "IoTestSupport.h"
#include "ProgramTestSupport.h"
#include "ProjectFiles.h"
#include "UserFolders.h"

namespace lumivo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kModifiedQuestion = "Document has been modified. Save it before closing?";

// HOME set to home and no XDG base folders, as on a machine where the user never ran a desktop
// program; the variables as they were afterwards.
class ScopedNewUser {
public:
    explicit ScopedNewUser(const std::string& home) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("HOME", home.c_str(), 1);
    }
    ~ScopedNewUser() {
        for (size_t k = 0; k < std::size(kNames); ++k) {
            if (m_saved[k])
                setenv(kNames[k], m_saved[k]->c_str(), 1);
            else
                unsetenv(kNames[k]);
        }
    }

private:
    static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    std::vector<std::optional<std::string>> m_saved;
};

// Counts the errors and warnings wxWidgets logs (each one a message box in the program).
class CountingLog : public wxLog {
public:
    CountingLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~CountingLog() override { wxLog::SetActiveTarget(m_previous); }
    int problems = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override {
        if (level <= wxLOG_Warning) ++problems;
        if (m_previous != nullptr) m_previous->LogRecord(level, text, info);
    }

private:
    wxLog* m_previous;
};

unsigned Mode(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 0777u;
}

// Starts the program, opens and closes one of its dialogs (which keeps its place in the settings)
// and closes the program as the user does.
void StartUseAndClose() {
    ScopedApplication app;
    app.Start();
    auto* dialog = new CDialogLoadProject(app->GetMainFrame());
    dialog->Show();
    test::PumpIdle();
    dialog->Show(false);
    dialog->Destroy();
    test::PumpIdle();
    EXPECT_TRUE(app->GetMainFrame()->Close());
    test::PumpIdle();
}

TEST(FirstStart, AnEmptyHomeGetsPrivateFoldersAndTheSettingsAreWritten) {
    const test::CScratchFolder scratch;
    const fs::path home = fs::path(scratch.Path()) / "home";
    fs::create_directory(home);
    const ScopedNewUser user(home.string());
    test::RecordingUi ui;
    CountingLog log;
    StartUseAndClose();

    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_EQ(log.problems, 0);
    const fs::path settings = home / ".config" / "lumivo7.conf";
    EXPECT_TRUE(fs::is_regular_file(settings));
    EXPECT_GT(fs::file_size(settings), 0u);
    EXPECT_TRUE(fs::exists(home / ".local" / "share" / "lumivo" / kSettingsBundleFiles[0]));
    // The transform plans of the run are kept in the cache folder.
    EXPECT_TRUE(fs::exists(home / ".cache" / "lumivo" / "fftw-wisdom"));
    for (const fs::path& folder :
         {home / ".config", home / ".local", home / ".local" / "share", home / ".local" / "share" / "lumivo",
          home / ".cache", home / ".cache" / "lumivo"})
        EXPECT_EQ(Mode(folder), 0700u) << folder;
    EXPECT_TRUE(TakeFolderFailures().empty());
}

TEST(FirstStart, FoldersThatCannotBeMadeAreNamedOnceAndTheProgramStillEnds) {
    const test::CScratchFolder scratch;
    // A home folder below a file: nothing can be made in it, whoever runs the test.
    test::WriteWholeFile(scratch.File("file"), "in the way");
    const std::string home = scratch.File("file") + "/home";
    const ScopedNewUser user(home);
    test::RecordingUi ui;
    CountingLog log;
    StartUseAndClose();

    EXPECT_EQ(log.problems, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& message = ui.messages[0];
    EXPECT_EQ(message.rfind("These folders could not be created:", 0), 0u) << message;
    for (const std::string& folder :
         {home + "/.config", home + "/.local/share/lumivo", home + "/.cache/lumivo"})
        EXPECT_NE(message.find("'" + folder + "'"), std::string::npos) << message;
}

// A prompt that takes every section of a project.
class LoadAll : public IProjectLoadPrompt {
public:
    bool Ask(ProjectChoices&) override { return true; }
};

// Answers the program's own question which sections of a project to load with "Load all" whenever
// it is asked while the object lives.
class LoadProjectAnswer : public wxTimer {
public:
    LoadProjectAnswer() { Start(20); }
    void Notify() override {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDialogLoadProject*>(window); dialog && dialog->IsModal())
                test::ClickButton(dialog, CDialogLoadProject::kIdLoadAll);
    }
};

TEST(FirstStart, OnlyARealChangeMakesTheDocumentModified) {
    test::ScopedConfig config("lumivo-first-modified");
    test::RecordingUi ui;
    const test::CScratchFolder scratch;
    const std::string project = scratch.File("project.lvprx");
    ui.services().SetFileDialogHandler(
        [&](bool, const std::string&, const std::string&, const std::string&, std::string& chosen) {
            chosen = project;
            return true;
        });
    {
        ScopedApplication app;
        app.Start();
        CLumivoDoc& doc = *app->GetDocument();
        CCommandRouter& router = app->GetMainFrame()->Router();
        EXPECT_FALSE(doc.IsModified()) << "after start-up";
        ASSERT_TRUE(router.Route(kIdFileSaveAs));
        ASSERT_EQ(doc.GetPathName(), project);
        EXPECT_FALSE(doc.IsModified()) << "after Save";
        LoadAll prompt;
        IProjectLoadPrompt* previous = SetProjectLoadPrompt(&prompt);
        ASSERT_TRUE(router.Route(kIdFileOpen));
        test::PumpIdle();
        EXPECT_FALSE(doc.IsModified()) << "after Open";
        ASSERT_TRUE(router.Route(kIdFileNew));
        test::PumpIdle();
        EXPECT_FALSE(doc.IsModified()) << "after New";
        SetProjectLoadPrompt(previous);

        // A real change, and a redraw after it, which keeps it.
        ASSERT_TRUE(router.Route(33021));
        EXPECT_TRUE(doc.IsModified());
        CViewUpdateRequest redraw;
        redraw.bRedraw = true;
        redraw.bPropertyGrid = true;
        doc.UpdateContents(&redraw, nullptr);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
        doc.SetModifiedFlag(false);
    }

    // A project named on the command line opens without a question and unmodified.
    {
        ScopedApplication app;
        char name[] = "lumivo";
        std::string path = project;
        char* arguments[] = {name, path.data()};
        app->argc = 2;
        app->argv.Init(2, arguments);
        LoadProjectAnswer answer;
        app.Start();
        EXPECT_EQ(app->GetDocument()->GetPathName(), project);
        EXPECT_FALSE(app->GetDocument()->IsModified());
    }
    for (const std::string& message : ui.messages) EXPECT_NE(message, kModifiedQuestion);
}

}  // namespace
}  // namespace lumivo
