// The main frame's ribbon: its pages and panels built from the ribbon layout, the quick-access bar,
// the element buttons and the command states.
#include "CMainFrame.h"

#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/filehistory.h>
#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/aui/auibar.h>

#include <algorithm>

#include "ApplicationRules.h"
#include "CBackStagePageInfo.h"
#include "CWndDockedMeasurement.h"
#include "CWndDockedNLSEParameter.h"
#include "CWxUiServices.h"
#include "DocumentCommandTable.h"
#include "ParameterDialogOpeners.h"
#include "ResourceImages.h"
#include "WxCommandIds.h"

namespace lumivo {
namespace {

// The element's picture at the given width; the program icon when it has none of its own.
wxBitmap RibbonPicture(const std::string& image, int width) {
    wxBitmap bitmap = LoadResourceBitmap(image.empty() ? "lumivo-icon.png" : image + ".png", width);
    if (!bitmap.IsOk()) bitmap = LoadResourceBitmap("lumivo-icon.png", width);
    return bitmap;
}

// A check box of the ribbon, ticked or empty.
wxBitmap CheckBoxPicture(bool checked, int width) {
    return RibbonPicture(checked ? "checkbox" : "checkbox-clear", width);
}

// The picture of an element button for its state (4 .. 28, see ElementButtonImageIndex): the element
// picture with an arrow to the right along the top for the forward pass and one to the left along the
// bottom for the backward pass; a pass that updates the views has a green arrow, one that saves
// carries a dot.
wxBitmap ElementStatePicture(int imageIndex, int width) {
    bool forward = false;
    bool backward = false;
    int forwardCell = 0;
    int backwardCell = 0;
    if (imageIndex >= 5 && imageIndex <= 8) {
        forward = true;
        forwardCell = imageIndex - 5;
    } else if (imageIndex >= 25 && imageIndex <= 28) {
        backward = true;
        backwardCell = imageIndex - 25;
    } else if (imageIndex >= 9 && imageIndex <= 24) {
        forward = backward = true;
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                if (ElementButtonImageIndex(true, true, true, row & 1, column & 1, row & 2, column & 2) == imageIndex) {
                    forwardCell = row;
                    backwardCell = column;
                }
    }
    wxImage image = RibbonPicture("element", width).ConvertToImage();
    if (!image.HasAlpha()) image.InitAlpha();
    wxBitmap bitmap(image);
    if (!forward && !backward) return bitmap;
    wxMemoryDC dc(bitmap);
    const auto arrow = [&dc, width](bool right, int cell, int y) {
        const wxColour colour = (cell & 1) ? wxColour(0, 150, 60) : wxColour(40, 70, 170);
        dc.SetPen(wxPen(colour, std::max(1, width / 16)));
        dc.SetBrush(wxBrush(colour));
        const int x0 = width / 8;
        const int x1 = width - width / 8;
        dc.DrawLine(x0, y, x1, y);
        const int tip = right ? x1 : x0;
        const int back = right ? x1 - width / 6 : x0 + width / 6;
        const wxPoint head[3] = {{tip, y}, {back, y - width / 10}, {back, y + width / 10}};
        dc.DrawPolygon(3, head);
        if (cell & 2) dc.DrawCircle(width / 2, y, std::max(2, width / 10));
    };
    if (forward) arrow(true, forwardCell, width / 8);
    if (backward) arrow(false, backwardCell, width - width / 8);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace

// ---- ribbon ----------------------------------------------------------------------------------

void CMainFrame::InitRibbon() {
    m_ribbon = new wxRibbonBar(this, ToWxId(kIdRibbon), wxDefaultPosition, wxDefaultSize,
                               wxRIBBON_BAR_FLOW_HORIZONTAL | wxRIBBON_BAR_SHOW_PAGE_LABELS |
                                   wxRIBBON_BAR_SHOW_HELP_BUTTON);
    // The buttons' labels one point smaller than the window text, as ribbons show them: the "Main"
    // page then fits a window 1280 pixels wide.
    if (wxRibbonArtProvider* art = m_ribbon->GetArtProvider()) {
        wxFont labels = art->GetFont(wxRIBBON_ART_BUTTON_BAR_LABEL_FONT);
        if (labels.IsOk() && labels.GetFractionalPointSize() > 8.0) {
            labels.SetFractionalPointSize(labels.GetFractionalPointSize() - 1.0);
            art->SetFont(wxRIBBON_ART_BUTTON_BAR_LABEL_FONT, labels);
        }
    }
    for (const RibbonPage& page : RibbonPages()) {
        auto* ribbonPage = new wxRibbonPage(m_ribbon, wxID_ANY, wxString::FromUTF8(page.title));
        for (const RibbonPanel& panel : page.panels) AddPanel(ribbonPage, panel);
    }
    // The "Main" page opens first; "File" stands for the backstage behind the application button.
    m_ribbon->SetActivePage(size_t(1));
    m_ribbon->Realize();

    m_ribbon->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this](wxRibbonButtonBarEvent& event) {
        OnRibbonClick(ToCommandId(event.GetId()));
    });
    m_ribbon->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [this](wxRibbonButtonBarEvent& event) {
        OnRibbonDropdown(event, ToCommandId(event.GetId()));
    });
    m_ribbon->Bind(wxEVT_RIBBONBAR_HELP_CLICK, [this](wxRibbonBarEvent&) { m_router.Route(kIdAppAbout); });
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) { m_router.Route(ToCommandId(event.GetId())); });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        const int id = event.GetId();
        if (id >= wxID_FILE1 && id <= wxID_FILE9) {
            if (m_pFileHistory && m_openRecent && size_t(id - wxID_FILE1) < m_pFileHistory->GetCount())
                m_openRecent(m_pFileHistory->GetHistoryFile(id - wxID_FILE1).utf8_string());
            return;
        }
        OnRibbonClick(ToCommandId(id));
    });
}

void CMainFrame::AddPanel(wxRibbonPage* page, const RibbonPanel& panel) {
    // On a page too wide for the window a panel of small buttons only (a list of imports, the
    // memory) folds into one button that opens it; panels with large buttons always show them.
    const bool foldable = std::none_of(panel.elements.begin(), panel.elements.end(),
                                       [](const RibbonElement& element) { return element.large; });
    auto* ribbonPanel = new wxRibbonPanel(
        page, wxID_ANY, wxString::FromUTF8(panel.title), RibbonPicture("", 16), wxDefaultPosition,
        wxDefaultSize, foldable ? wxRIBBON_PANEL_DEFAULT_STYLE : wxRIBBON_PANEL_NO_AUTO_MINIMISE);
    // Runs of buttons make button bars; separators and lists stand between them.
    std::vector<std::vector<RibbonElement>> groups(1);
    std::vector<const RibbonElement*> between;  // null for a button bar, else the element
    for (const RibbonElement& element : panel.elements) {
        if (element.kind == RibbonKind::Separator || element.kind == RibbonKind::FontList ||
            element.kind == RibbonKind::DropDownList) {
            if (!groups.back().empty()) {
                between.push_back(nullptr);
                groups.emplace_back();
            }
            between.push_back(&element);
        } else {
            // Large and small buttons in separate bars: a bar that mixes them may stack more small
            // buttons in a column than the ribbon's height holds.
            if (!groups.back().empty() && groups.back().back().large != element.large) {
                between.push_back(nullptr);
                groups.emplace_back();
            }
            groups.back().push_back(element);
        }
    }
    if (!groups.back().empty()) between.push_back(nullptr);

    const bool plain = between.size() == 1 && between[0] == nullptr;
    if (plain) {
        AddButtonBar(ribbonPanel, groups[0]);
        return;
    }
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* lists = nullptr;
    size_t group = 0;
    for (const RibbonElement* element : between) {
        if (element == nullptr) {
            sizer->Add(AddButtonBar(ribbonPanel, groups[group++]), 0, wxEXPAND);
            lists = nullptr;
        } else if (element->kind == RibbonKind::Separator) {
            sizer->Add(new wxStaticLine(ribbonPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                       wxEXPAND | wxLEFT | wxRIGHT, 3);
            lists = nullptr;
        } else {
            if (!lists) {
                lists = new wxBoxSizer(wxVERTICAL);
                sizer->Add(lists, 0, wxALL, 3);
            }
            auto* choice = new wxChoice(ribbonPanel, ToWxId(element->id), wxDefaultPosition,
                                        wxSize(160, -1));
            if (element->kind == RibbonKind::FontList) {
                wxArrayString faces = wxFontEnumerator::GetFacenames();
                faces.Sort();
                choice->Append(faces);
                m_fontList = choice;
            } else {
                for (const std::string& item : element->items) choice->Append(wxString::FromUTF8(item));
                choice->SetSelection(0);
                m_textSizeList = choice;
            }
            lists->Add(choice, 0, wxEXPAND | wxBOTTOM, 3);
        }
    }
    ribbonPanel->SetSizer(sizer);
}

wxRibbonButtonBar* CMainFrame::AddButtonBar(wxRibbonPanel* panel, const std::vector<RibbonElement>& elements) {
    auto* bar = new wxRibbonButtonBar(panel);
    for (const RibbonElement& element : elements) {
        const int id = ToWxId(element.id);
        const wxString label = wxString::FromUTF8(element.label);
        const wxString help = wxString::FromUTF8(CommandPrompt(element.id));
        const bool check = element.kind == RibbonKind::CheckBox;
        const wxBitmap large = check ? CheckBoxPicture(false, 32) : RibbonPicture(element.image, 32);
        const wxBitmap small = check ? CheckBoxPicture(false, 16) : RibbonPicture(element.image, 16);
        wxRibbonButtonKind kind = wxRIBBON_BUTTON_NORMAL;
        if (element.kind == RibbonKind::CheckBox) kind = wxRIBBON_BUTTON_TOGGLE;
        if (element.kind == RibbonKind::SplitButton) kind = wxRIBBON_BUTTON_HYBRID;
        if (element.kind == RibbonKind::DropButton) kind = wxRIBBON_BUTTON_DROPDOWN;
        wxRibbonButtonBarButtonBase* button =
            bar->AddButton(id, label, large, small, wxNullBitmap, wxNullBitmap, kind, help);
        bar->SetItemClientObject(button, new CRibbonItemData(element));
        if (element.large) {
            bar->SetButtonMinSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
        } else {
            bar->SetButtonMaxSizeClass(id, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
        }
        m_items.push_back({element.id, element.kind, bar, {}, false});
    }
    return bar;
}

void CMainFrame::CreateQuickAccessBar() {
    // A bar drawn by wxAUI: GTK's own toolbar pads 16-pixel pictures to a row of 42 pixels, which a
    // low screen needs for the view and the measured graphs below the menu bar and the ribbon.
    m_quickAccess = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxAUI_TB_HORIZONTAL | wxAUI_TB_PLAIN_BACKGROUND);
    m_quickAccess->SetToolBorderPadding(FromDIP(2));
    m_quickAccess->SetToolBitmapSize(wxSize(16, 16));
    for (unsigned id : QuickAccessCommands()) {
        std::string image, label;
        for (const RibbonPage& page : RibbonPages())
            for (const RibbonPanel& panel : page.panels)
                for (const RibbonElement& element : panel.elements)
                    if (element.id == id && image.empty()) {
                        image = element.image;
                        label = element.label;
                    }
        m_quickAccess->AddTool(ToWxId(id), wxString::FromUTF8(label), RibbonPicture(image, 16),
                               wxString::FromUTF8(label));
        m_toolStates.push_back({id, {}});
    }
    m_quickAccess->Realize();
}

void CMainFrame::OnRibbonClick(unsigned id) {
    // A toggle button or a check item flips itself when clicked; the next idle pass shows the
    // router's state again.
    for (RibbonItem& item : m_items)
        if (item.id == id) item.known = false;
    for (MenuBarItem& item : m_menuItems)
        if (item.id == id) item.known = false;
    if (m_router.Update(id).bEnabled) m_router.Route(id);
}

void CMainFrame::OnRibbonDropdown(wxEvent& event, unsigned id) {
    auto& ribbonEvent = static_cast<wxRibbonButtonBarEvent&>(event);
    wxMenu menu;
    if (id == kIdRecentItem) {
        if (m_pFileHistory) m_pFileHistory->AddFilesToMenu(&menu);
        if (menu.GetMenuItemCount() == 0) menu.Append(wxID_ANY, "(no recent projects)")->Enable(false);
    } else if (id >= kIdElementButton && id < kIdElementButton + kElementSlots) {
        FillElementMenu(menu, id - kIdElementButton);
    }
    ribbonEvent.PopupMenu(&menu);
}

void CMainFrame::SetElementButton(int slot, int imageIndex, const std::string& text) {
    if (slot < 0 || slot >= kElementSlots) return;
    // The ribbon asks for every button's state at idle time: only a change is drawn.
    auto& shown = m_elementButtonsShown[static_cast<size_t>(slot)];
    if (shown.first == imageIndex && shown.second == text) return;
    shown = {imageIndex, text};
    const unsigned id = kIdElementButton + static_cast<unsigned>(slot);
    for (RibbonItem& item : m_items) {
        if (item.id != id) continue;
        item.bar->SetButtonText(ToWxId(id), wxString::FromUTF8(text));
        item.bar->SetButtonIcon(ToWxId(id), ElementStatePicture(imageIndex, 32), ElementStatePicture(imageIndex, 16));
        item.bar->Refresh();
        return;
    }
}

void CMainFrame::FillElementMenu(wxMenu& menu, unsigned slot) {
    for (const ElementMenuEntry& entry : ElementMenu()) {
        if (entry.base == 0) {
            menu.AppendSeparator();
            continue;
        }
        const unsigned itemId = entry.base + slot;
        const CCmdUI ui = m_router.Update(itemId);
        const wxString label = ui.text.empty() ? wxString(entry.label) : wxString::FromUTF8(ui.text);
        wxMenuItem* item = ui.bHasCheck ? menu.AppendCheckItem(ToWxId(itemId), label)
                                        : menu.Append(ToWxId(itemId), label);
        item->Enable(ui.bEnabled);
        if (ui.bHasCheck) item->Check(ui.bChecked);
    }
}

int CMainFrame::UpdateCommandStates() {
    int changed = 0;
    for (RibbonItem& item : m_items) {
        const CCmdUI ui = m_router.Update(item.id);
        if (item.known && ui == item.state) continue;
        item.bar->EnableButton(ToWxId(item.id), ui.bEnabled);
        if (item.kind == RibbonKind::CheckBox) {
            // The toggle state only tints the button: the box itself shows whether it is ticked.
            item.bar->ToggleButton(ToWxId(item.id), ui.bChecked);
            item.bar->SetButtonIcon(ToWxId(item.id), CheckBoxPicture(ui.bChecked, 32),
                                    CheckBoxPicture(ui.bChecked, 16));
            item.bar->Refresh();
        }
        item.state = ui;
        item.known = true;
        ++changed;
    }
    bool toolsChanged = false;
    for (auto& [id, state] : m_toolStates) {
        const CCmdUI ui = m_router.Update(id);
        if (ui == state) continue;
        m_quickAccess->EnableTool(ToWxId(id), ui.bEnabled);
        state = ui;
        toolsChanged = true;
        ++changed;
    }
    // The bar draws its tools itself and shows a new state only when it paints again.
    if (toolsChanged) m_quickAccess->Refresh();
    // A menu's items show their states when it opens; those with a key may act while it is closed.
    for (MenuBarItem& item : m_menuItems)
        if (item.key.IsOk() && RefreshMenuItem(item)) ++changed;
    const std::pair<wxChoice*, CCmdUI*> lists[] = {{m_fontList, &m_fontListState},
                                                   {m_textSizeList, &m_textSizeState}};
    for (const auto& [choice, state] : lists) {
        if (!choice) continue;
        const CCmdUI ui = m_router.Update(ToCommandId(choice->GetId()));
        if (ui == *state && choice->IsEnabled() == ui.bEnabled) continue;
        choice->Enable(ui.bEnabled);
        *state = ui;
        ++changed;
    }
    return changed;
}

wxRibbonButtonBar* CMainFrame::FindRibbonButton(unsigned id) const {
    for (const RibbonItem& item : m_items)
        if (item.id == id) return item.bar;
    return nullptr;
}

void CMainFrame::SetRibbonButtonLabel(unsigned id, const std::string& label) {
    if (wxRibbonButtonBar* bar = FindRibbonButton(id)) {
        bar->SetButtonText(ToWxId(id), wxString::FromUTF8(label));
        bar->Refresh();
    }
}

std::string CMainFrame::GetSelectedFontFace() const {
    return m_fontList ? m_fontList->GetStringSelection().utf8_string() : std::string();
}

void CMainFrame::SelectFontFace(const std::string& face) {
    if (!m_fontList) return;
    std::vector<std::string> faces;
    for (const wxString& item : m_fontList->GetStrings()) faces.push_back(item.utf8_string());
    const std::string chosen = lumivo::SelectFontFace(face, faces);
    if (!chosen.empty()) m_fontList->SetStringSelection(wxString::FromUTF8(chosen));
}

void CMainFrame::ShowNewVersionPanel() {
    if (m_newVersionPanel) return;
    wxRibbonPage* main = m_ribbon->GetPage(1);
    const size_t before = main->GetChildren().size();
    AddPanel(main, NewVersionPanel());
    m_newVersionPanel = static_cast<wxRibbonPanel*>(main->GetChildren()[before]);
    main->Realize();
    m_ribbon->Realize();
    m_ribbon->Refresh();
}

}  // namespace lumivo
