#pragma once
// What the ribbon shows, page by page, panel by panel, element by element in display order: kind,
// command id, label, size and picture. GUI-free: the frame builds its wxRibbonBar from it.

#include <span>
#include <string>
#include <vector>

namespace lumivo {

enum class RibbonKind {
    Button,        // a command
    CheckBox,      // a command whose state is a check mark (a toggle button)
    SplitButton,   // a command with a drop-down menu of its own (the "Element" buttons)
    DropButton,    // a button that only opens a drop-down (the recent projects)
    FontList,      // the installed font faces
    DropDownList,  // a fixed list of texts
    Separator,
};

struct RibbonElement {
    RibbonKind kind;
    unsigned id;
    std::string label;
    bool large;
    std::string image;               // embedded picture, "" for none
    std::vector<std::string> items;  // the texts of a drop-down list
};

struct RibbonPanel {
    std::string title;
    std::vector<RibbonElement> elements;
};

struct RibbonPage {
    std::string title;
    std::vector<RibbonPanel> panels;
};

// The pages: "File" and the six categories.
const std::vector<RibbonPage>& RibbonPages();
// The panel that the "Main" page gets when a newer version is available.
const RibbonPanel& NewVersionPanel();
// The commands of the quick-access toolbar, in order.
std::span<const unsigned> QuickAccessCommands();

// One entry of the drop-down menu of element slot k: the command is base + k; base 0 is a separator.
struct ElementMenuEntry {
    unsigned base;
    const char* label;
};
std::span<const ElementMenuEntry> ElementMenu();
constexpr int kElementSlots = 10;

// The items of the text-size list and the text scaling in % that items 1..5 select.
std::span<const char* const> TextSizeItems();

}  // namespace lumivo
