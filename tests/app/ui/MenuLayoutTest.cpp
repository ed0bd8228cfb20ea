// The menu bar's layout against the document's command table.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

#include "DocumentCommandTable.h"
#include "MenuLayout.h"

namespace lumivo {
namespace {

// Every command of the table but the element ranges stands once in the menus, with the table's menu
// label, and a check item exactly where its state is a check mark; nothing else does.
TEST(MenuLayout, HoldsEveryCommandOfTheTableOnceWithItsMenuLabel) {
    std::map<unsigned, int> seen;
    for (const MenuBarMenu& menu : MenuBarMenus()) {
        ASSERT_FALSE(menu.entries.empty()) << menu.title;
        EXPECT_NE(menu.entries.front().id, 0u) << menu.title;
        EXPECT_NE(menu.entries.back().id, 0u) << menu.title;
        for (size_t i = 0; i < menu.entries.size(); ++i) {
            const MenuEntry& entry = menu.entries[i];
            if (entry.id == 0) {
                EXPECT_NE(menu.entries[i - 1].id, 0u) << menu.title << ": two separators";
                continue;
            }
            ++seen[entry.id];
            const DocumentCommand* command = FindDocumentCommand(entry.id);
            ASSERT_NE(command, nullptr) << entry.id;
            EXPECT_EQ(command->id, command->lastId) << entry.id << " is an element range";
            EXPECT_EQ(entry.label, command->menuLabel);
            const bool check = command->rule == DocumentUpdateRule::CheckUseSecondField ||
                               command->rule == DocumentUpdateRule::CheckExtendedMeasurement;
            EXPECT_EQ(entry.check, check) << entry.label;
        }
    }
    for (const DocumentCommand& command : DocumentCommandTable()) {
        if (command.id != command.lastId) continue;
        EXPECT_EQ(seen[command.id], 1) << command.id << " " << command.menuLabel;
    }
}

// Each title opens its menu with Alt and a letter of its own.
TEST(MenuLayout, EachTitleHasAnAccessKeyOfItsOwn) {
    std::set<char> keys;
    for (const MenuBarMenu& menu : MenuBarMenus()) {
        const size_t marker = menu.title.find('&');
        ASSERT_NE(marker, std::string::npos) << menu.title;
        ASSERT_LT(marker + 1, menu.title.size()) << menu.title;
        const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(menu.title[marker + 1])));
        EXPECT_TRUE(keys.insert(key).second) << menu.title;
    }
}

TEST(MenuLayout, LabelsSplitIntoTextAndTheKeyAsTheWindowNamesIt) {
    const struct {
        const char* label;
        const char* text;
        const char* key;
    } cases[] = {
        {"Undo\tStrg+Z", "Undo", "Ctrl+Z"},
        {"Restore\tStrg+Y", "Restore", "Ctrl+Y"},
        {"double spectral range (half dwell time)\tCtrl+E", "double spectral range (half dwell time)",
         "Ctrl+E"},
        {"double temporal range (double spec. resolution)\t Ctrl+Shift+E",
         "double temporal range (double spec. resolution)", "Ctrl+Shift+E"},
        {"half temporal range\t Ctrl+Shift+S", "half temporal range", "Ctrl+Shift+S"},
        {"Fit Parabolic Pulse Intensity ", "Fit Parabolic Pulse Intensity ", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuItemText(c.label), c.text) << c.label;
        EXPECT_EQ(MenuItemKey(c.label), c.key) << c.label;
    }
    // The table keeps its own spelling.
    EXPECT_STREQ(FindDocumentCommand(kIdUndo)->menuLabel, "Undo\tStrg+Z");
}

TEST(MenuLayout, ATextFieldKeepsItsUndoAndRedoKeys) {
    EXPECT_TRUE(TextFieldKeepsKey("Ctrl+Z"));
    EXPECT_TRUE(TextFieldKeepsKey("Ctrl+Y"));
    for (const char* key : {"Ctrl+E", "Ctrl+Shift+E", "Ctrl+S", "Ctrl+Shift+S", ""})
        EXPECT_FALSE(TextFieldKeepsKey(key)) << key;
}

}  // namespace
}  // namespace lumivo
