// The main frame's menu bar: the document's commands from the menu layout with the keys of their
// labels, their states from the command router, and the keys that a focused text field keeps.
#include "CMainFrame.h"

#include <wx/menu.h>
#include <wx/textentry.h>

#include "DocumentCommandTable.h"
#include "MenuLayout.h"
#include "WxCommandIds.h"

namespace lumivo {
namespace {

bool EditableTextHasFocus() {
    const auto* entry = dynamic_cast<const wxTextEntry*>(wxWindow::FindFocus());
    return entry != nullptr && entry->IsEditable();
}

}  // namespace

void CMainFrame::CreateMenuBar() {
    auto* bar = new wxMenuBar;
    for (const MenuBarMenu& layout : MenuBarMenus()) {
        auto* menu = new wxMenu;
        for (const MenuEntry& entry : layout.entries) {
            if (entry.id == 0) {
                menu->AppendSeparator();
                continue;
            }
            const std::string key = MenuItemKey(entry.label);
            wxString text = wxString::FromUTF8(MenuItemText(entry.label));
            text.Replace("&", "&&");
            if (!key.empty()) text << '\t' << wxString::FromUTF8(key);
            wxMenuItem* item =
                menu->Append(ToWxId(entry.id), text, wxString::FromUTF8(CommandPrompt(entry.id)),
                             entry.check ? wxITEM_CHECK : wxITEM_NORMAL);
            MenuBarItem record{entry.id, item, menu, {}, TextFieldKeepsKey(key), {}, false};
            if (!key.empty()) record.key.FromString(wxString::FromUTF8(key));
            m_menuItems.push_back(record);
        }
        bar->Append(menu, wxString::FromUTF8(layout.title));
    }
    // Under a window manager GTK reports one critical error about this bar when the window first shows
    // ("gtk_distribute_natural_allocation: assertion 'extra_space >= 0' failed"): wxGTK realises the
    // window 2 by 1 pixels large while it waits for the manager's frame, and GTK's menu bar, unlike its
    // boxes, passes a width below its items' least on. The window takes its real size right after.
    SetMenuBar(bar);
    Bind(wxEVT_MENU_OPEN, &CMainFrame::OnMenuOpen, this);
    Bind(wxEVT_CHAR_HOOK, &CMainFrame::OnCharHook, this);
}

bool CMainFrame::RefreshMenuItem(MenuBarItem& item) {
    const CCmdUI ui = m_router.Update(item.id);
    if (item.known && ui == item.state) return false;
    item.item->Enable(ui.bEnabled);
    if (item.item->IsCheckable()) item.item->Check(ui.bChecked);
    item.state = ui;
    item.known = true;
    return true;
}

void CMainFrame::OnMenuOpen(wxMenuEvent& event) {
    for (MenuBarItem& item : m_menuItems)
        if (item.menu == event.GetMenu()) RefreshMenuItem(item);
    event.Skip();
}

// wxGTK offers a key first to the focused window and only then, when that window left it, to the
// menu bar's accelerators; an accelerator of a disabled item does nothing. This hook comes before
// both, so the item of the key shows the command's state of this moment when its accelerator is
// tried. A focused text field leaves its undo and redo keys unused on GTK, which would pass them on to
// the document's Undo and Restore: their items stay disabled for this key, until the next idle pass
// shows their state again.
void CMainFrame::OnCharHook(wxKeyEvent& event) {
    event.Skip();
    for (MenuBarItem& item : m_menuItems) {
        if (!item.key.IsOk() || item.key.GetKeyCode() != event.GetKeyCode() ||
            item.key.GetFlags() != event.GetModifiers())
            continue;
        if (item.keptByTextField && EditableTextHasFocus()) {
            item.item->Enable(false);
            item.known = false;
        } else {
            RefreshMenuItem(item);
        }
    }
}

}  // namespace lumivo
