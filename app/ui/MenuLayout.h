#pragma once
// The main window's menu bar: every command of the document's command table (the element buttons
// and their menus excepted, which are the ribbon's), grouped by what it works on, each entry with
// the table's menu label. GUI-free: the frame builds its wxMenuBar from it, and a test walks it.

#include <string>
#include <string_view>
#include <vector>

namespace lumivo {

struct MenuEntry {
    unsigned id;        // 0 for a separator
    std::string label;  // the table's menu label, its key after a tab
    bool check;         // a check item: its command's state is a check mark
};

struct MenuBarMenu {
    std::string title;  // "&" before the letter that opens it with Alt
    std::vector<MenuEntry> entries;
};

// The menus of the bar, left to right.
const std::vector<MenuBarMenu>& MenuBarMenus();

// A label's text before the tab.
std::string MenuItemText(std::string_view label);
// The key after a label's tab as the window names it ("Strg" is "Ctrl"), without blanks; "" for none.
std::string MenuItemKey(std::string_view label);
// Whether an editable text field that has the focus keeps the key for its own editing (undo and
// redo of its text): the menu's command of that key does not run then.
bool TextFieldKeepsKey(std::string_view key);

}  // namespace lumivo
