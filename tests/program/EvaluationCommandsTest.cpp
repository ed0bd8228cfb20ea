// The program's wiring of the evaluations: their commands reach the document through the router, the
// view's set-up commands and their states, the homepage in the reader's message, and the project-load
// question of an opening.
#include <gtest/gtest.h>

#include <string>

#include "CDialogLoadProject.h"
#include "CDialogViewSetup.h"
#include "CLumivoApp.h"
#include "CLumivoDoc.h"
#include "CMainFrame.h"
#include "IoTestSupport.h"
#include "ProgramTestSupport.h"

namespace lumivo {
namespace {

TEST(EvaluationCommands, TheyRunThroughTheRouterWithTheViewsSetUp) {
    test::ScopedConfig config("lumivo-app-evaluations");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    app->m_strHomepage = "https://example.org/lumivo";  // as the setting "Settings/Homepage" gives it
    CCommandRouter& router = app->GetMainFrame()->Router();
    for (unsigned id : {217u, 32845u, 265u, 267u, 33022u, 32922u, 32843u, 33023u, 218u, 32965u, 276u, 32782u, 274u,
                        272u, 271u, 263u, 32848u})
        EXPECT_TRUE(router.Update(id).bEnabled) << id;
    EXPECT_TRUE(router.Route(33023));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back(),
              "Please visit the homepage https://example.org/lumivo to download the python reader.");

    // "Text Display Options ..." only while the text panel is shown.
    CLumivoDoc* doc = app->GetDocument();
    doc->ViewSettings.show_information_text = true;
    EXPECT_TRUE(router.Update(260).bEnabled);
    EXPECT_TRUE(router.Route(32931));
    EXPECT_FALSE(router.Update(260).bEnabled);

    bool shown = false;
    wxTheApp->CallAfter([&shown] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDialogViewSetup*>(window); dialog != nullptr && dialog->IsModal()) {
                shown = true;
                test::ClickButton(dialog, wxID_CANCEL);
            }
    });
    EXPECT_TRUE(router.Route(32848));
    EXPECT_TRUE(shown);
}

TEST(EvaluationCommands, OpeningAProjectAsksWhichPartsToRead) {
    test::ScopedConfig config("lumivo-app-load-project");
    test::RecordingUi ui;
    test::CScratchFolder folder;
    ScopedApplication app;
    app.Start();
    CLumivoDoc* doc = app->GetDocument();
    const std::string path = folder.File("saved.lvprx");
    doc->last_bpf_filename_used = "saved run";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->last_bpf_filename_used = "later run";
    bool asked = false;
    wxTheApp->CallAfter([&asked] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CDialogLoadProject*>(window); dialog != nullptr && dialog->IsModal()) {
                asked = true;
                test::ClickButton(dialog, wxID_CANCEL);
            }
    });
    app->OpenProject(path);
    EXPECT_TRUE(asked);
    EXPECT_EQ(doc->last_bpf_filename_used, "later run");
}

}  // namespace
}  // namespace lumivo
