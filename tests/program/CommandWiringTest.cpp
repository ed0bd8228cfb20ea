// The program's command road as the ribbon and the menus use it: every command of the document's
// table has a place in the window that reaches its handler, and the file commands reach their files.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "CLumivoDoc.h"
#include "DocumentCommandTable.h"
#include "IoTestSupport.h"
#include "ProgramTestSupport.h"
#include "ParameterFileLoader.h"
#include "MenuLayout.h"
#include "RibbonLayout.h"
#include "WxCommandIds.h"

namespace lumivo {
namespace {

TEST(CommandWiring, EveryAlwaysEnabledRibbonCommandOfTheDocumentHasAHandler) {
    test::ScopedConfig config("lumivo-wiring-ribbon");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    CCommandRouter& router = app->GetMainFrame()->Router();
    for (const RibbonPage& page : RibbonPages())
        for (const RibbonPanel& panel : page.panels)
            for (const RibbonElement& element : panel.elements) {
                const DocumentCommand* command = FindDocumentCommand(element.id);
                if (command == nullptr || command->rule != DocumentUpdateRule::None) continue;
                EXPECT_TRUE(router.Update(element.id).bEnabled) << page.title << " / " << element.label;
            }
}

// Walked from the table: each command (each slot of an element range) stands in the window where a
// user reaches it, as a ribbon element with the table's ribbon label or a menu bar item with the
// table's menu label and the key the label names; each without a state rule is enabled, so it has a
// handler.
TEST(CommandWiring, EveryCommandOfTheTableHasAPlaceInTheWindowWithItsLabelAndKey) {
    test::ScopedConfig config("lumivo-wiring-table");
    test::RecordingUi ui;
    ScopedApplication app;
    app.Start();
    CMainFrame* frame = app->GetMainFrame();
    CCommandRouter& router = frame->Router();
    wxMenuBar* bar = frame->GetMenuBar();
    std::set<unsigned> elementMenus;
    for (unsigned slot = 0; slot < unsigned(kElementSlots); ++slot) {
        wxMenu menu;
        frame->FillElementMenu(menu, slot);
        for (wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator()) elementMenus.insert(ToCommandId(item->GetId()));
    }
    const auto onRibbon = [](unsigned id, const std::string& label) {
        for (const RibbonPage& page : RibbonPages())
            for (const RibbonPanel& panel : page.panels)
                for (const RibbonElement& element : panel.elements)
                    if (element.id == id && element.label == label) return true;
        return false;
    };
    for (const DocumentCommand& command : DocumentCommandTable()) {
        if (command.id != command.lastId) {
            // The element buttons and their drop-down menus.
            for (unsigned slot = 0; slot < unsigned(kElementSlots); ++slot) {
                const unsigned id = command.id + slot;
                const bool reached = onRibbon(id, command.ribbonLabel) || elementMenus.count(id) == 1;
                EXPECT_TRUE(reached) << id << " " << command.ribbonLabel;
            }
            continue;
        }
        SCOPED_TRACE(std::to_string(command.id) + " " + command.menuLabel);
        wxMenuItem* item = bar != nullptr ? bar->FindItem(ToWxId(command.id)) : nullptr;
        EXPECT_TRUE(item != nullptr || onRibbon(command.id, command.ribbonLabel)) << "no place in the window";
        if (item != nullptr) {
            EXPECT_EQ(item->GetItemLabelText().utf8_string(), MenuItemText(command.menuLabel));
            const std::string key = MenuItemKey(command.menuLabel);
            std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            if (key.empty()) {
                EXPECT_EQ(accel, nullptr);
            } else {
                wxAcceleratorEntry expected;
                ASSERT_TRUE(expected.FromString(key)) << key;
                ASSERT_NE(accel, nullptr) << key;
                EXPECT_EQ(accel->GetFlags(), expected.GetFlags()) << key;
                EXPECT_EQ(accel->GetKeyCode(), expected.GetKeyCode()) << key;
            }
        }
        if (command.rule == DocumentUpdateRule::None) {
            EXPECT_TRUE(router.Update(command.id).bEnabled);
        }
    }
}

TEST(CommandWiring, ParameterExportAndPythonCopyRunFromTheRibbon) {
    test::ScopedConfig config("lumivo-wiring-files");
    config.config().Write("Settings/Homepage", "https://lumivo.example");
    test::RecordingUi ui;
    const test::CScratchFolder folder;
    const wxString path = wxString::FromUTF8(folder.File("wiring.ppfx"));
    ui.services().SetFileDialogHandler(
        [&](bool, const std::string&, const std::string&, const std::string&, std::string& chosen) {
            chosen = path.utf8_string();
            return true;
        });
    ScopedApplication app;
    app.Start();
    CCommandRouter& router = app->GetMainFrame()->Router();
    app->GetDocument()->Parameter.SetExpression(3, "2.5");
    // The element-parameter pane shows the set again, so that its fields (taken in before a save)
    // hold the new length too.
    app->GetDocument()->RefreshParameterPane();
    EXPECT_TRUE(router.Route(204));
    EXPECT_TRUE(wxFileName::FileExists(path));
    CNLSEParameter read;
    EXPECT_TRUE(LoadParameterFile(path.utf8_string(), &read, nullptr, false));
    EXPECT_EQ(read.GetExpression(3), "2.5");
    wxRemoveFile(path);

    ui.messages.clear();
    EXPECT_TRUE(router.Route(33023));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Please visit the homepage https://lumivo.example to download the python reader.");
}


TEST(CommandWiring, SaveAfterNewAsksForAFileInsteadOfOverwritingTheProjectOpenedBefore) {
    test::ScopedConfig config("lumivo-wiring-new");
    test::RecordingUi ui;
    const test::CScratchFolder folder;
    const wxString project = wxString::FromUTF8(folder.File("wiring.lvprx"));
    int asked = 0;
    bool answer = true;
    ui.services().SetFileDialogHandler(
        [&](bool, const std::string&, const std::string&, const std::string&, std::string& chosen) {
            ++asked;
            chosen = project.utf8_string();
            return answer;
        });
    ScopedApplication app;
    app.Start();
    CCommandRouter& router = app->GetMainFrame()->Router();
    CLumivoDoc& doc = *app->GetDocument();
    ASSERT_TRUE(router.Route(kIdFileSaveAs));
    ASSERT_EQ(doc.GetPathName(), project.utf8_string());
    // What the user keeps in that project from now on.
    std::ofstream(project.utf8_string()) << "kept";

    ASSERT_TRUE(router.Route(kIdFileNew));
    EXPECT_EQ(doc.GetPathName(), "");
    asked = 0;
    answer = false;  // the user cancels the file dialog
    router.Route(kIdFileSave);
    EXPECT_EQ(asked, 1);
    std::string kept;
    std::ifstream(project.utf8_string()) >> kept;
    EXPECT_EQ(kept, "kept");
    wxRemoveFile(project);
}

}  // namespace
}  // namespace lumivo
