#include "MenuLayout.h"

#include <array>
#include <initializer_list>

#include "DocumentCommandTable.h"

namespace lumivo {
namespace {

constexpr unsigned kSeparator = 0;

// A menu of the table's commands in the order given; kSeparator stands between groups.
MenuBarMenu Menu(const char* title, std::initializer_list<unsigned> ids) {
    MenuBarMenu menu{title, {}};
    for (unsigned id : ids) {
        if (id == kSeparator) {
            menu.entries.push_back({kSeparator, "", false});
            continue;
        }
        const DocumentCommand* command = FindDocumentCommand(id);
        const bool check = command->rule == DocumentUpdateRule::CheckUseSecondField ||
                           command->rule == DocumentUpdateRule::CheckExtendedMeasurement;
        menu.entries.push_back({id, command->menuLabel, check});
    }
    return menu;
}

std::vector<MenuBarMenu> BuildMenus() {
    const unsigned _ = kSeparator;
    // One group of commands a line.
    // clang-format off
    return {
        // Parameter files, and fields imported from text files.
        Menu("&Files", {205, 204, _,
                        32920, 251, 32847, 32818}),
        // Undo and restore, and the clipboard copies of the current field and element.
        Menu("&Edit", {32805, 32806, _,
                       32817, 33020, 32842}),
        // Pulse creation, transforms and the sampling grid.
        Menu("F&ield", {32811, 202, 192, _,
                        32773, 32781, _,
                        187, 188, 36006, 189, 190, _,
                        143}),
        // Noise, phase, shape and the selected range of the first field.
        Menu("&Noise and Phase", {244, 277, 32895, _,
                                  33021, 255, 231, _,
                                  254, 257, 252, 268, _,
                                  33121, 33122, 36102, 36103, 32927}),
        Menu("&Memory", {32980, 33116, 32981, 32991, 32990, 32989}),
        Menu("&Second Field", {234, _,
                               32820, 32828, 232, 33117}),
        // One element, its grating compressor, and the loop of the element table.
        Menu("&Propagation", {32813, 170, _,
                              32894, 32910, 32921}),
        // The tool dialogs and the program's own settings.
        Menu("&Tools", {33019, 33104, 32957, 33012, _,
                        240, 261, 32923, 250, 32841, _,
                        245, 36100}),
        // Evaluations of propagation files and parameter-variation files, and their exports.
        Menu("E&valuation", {218, 32965, 276, _,
                             32845, 33022, 32843, 32922, 265, 267, _,
                             271, 272, 274, _,
                             263, _,
                             32782, 217, 33023}),
    };
    // clang-format on
}

}  // namespace

const std::vector<MenuBarMenu>& MenuBarMenus() {
    static const std::vector<MenuBarMenu> menus = BuildMenus();
    return menus;
}

std::string MenuItemText(std::string_view label) { return std::string(label.substr(0, label.find('\t'))); }

std::string MenuItemKey(std::string_view label) {
    const size_t tab = label.find('\t');
    if (tab == std::string_view::npos) return "";
    std::string key;
    for (char c : label.substr(tab + 1))
        if (c != ' ') key += c;
    if (key.rfind("Strg+", 0) == 0) key.replace(0, 4, "Ctrl");
    return key;
}

bool TextFieldKeepsKey(std::string_view key) {
    static constexpr std::array<std::string_view, 2> kEditingKeys = {"Ctrl+Z", "Ctrl+Y"};
    for (std::string_view editing : kEditingKeys)
        if (key == editing) return true;
    return false;
}

}  // namespace lumivo
