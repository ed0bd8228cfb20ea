#include "CMainFrame.h"

#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/fontenum.h>
#include <wx/config.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/richmsgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <algorithm>

#include "ApplicationRules.h"
#include "CBackStagePageInfo.h"
#include "CChartCtrl.h"
#include "CPaneDockArt.h"
#include "CParameterPaneCommands.h"
#include "CWndDockedMeasurement.h"
#include "CWndDockedNLSEParameter.h"
#include "CWndDockedViewProperties.h"
#include "CWndDockedComment.h"
#include "CWndDockedGraph.h"
#include "CWxUiServices.h"
#include "CommonUtilities.h"
#include "DockedPaneTable.h"
#include "DocumentCommandTable.h"
#include "FirstLayout.h"
#include "ParameterDialogOpeners.h"
#include "ResourceImages.h"
#include "WxCommandIds.h"

namespace lumivo {
namespace {

CMainFrame* g_mainFrame = nullptr;

constexpr const char* kLayoutKey = "Settings/Layout";
constexpr const char* kPlacementKey = "Settings/WindowPlacement";

// The work area of the display that shows the window, or of the first one.
wxRect WorkAreaOf(const wxWindow* window) {
    const int display = wxDisplay::GetFromWindow(window);
    return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

wxString PaneName(unsigned paneId) { return wxString::Format("pane%u", paneId); }

// The element's picture at the given width; the program icon when it has none of its own.
wxBitmap RibbonPicture(const std::string& image, int width) {
    wxBitmap bitmap = LoadResourceBitmap(image.empty() ? "lumivo-icon.png" : image + ".png", width);
    if (!bitmap.IsOk()) bitmap = LoadResourceBitmap("lumivo-icon.png", width);
    return bitmap;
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

// The client area: the view inside a margin that shows the background gradient.
class CClientArea : public wxWindow {
public:
    CClientArea(wxWindow* parent, CMainFrame* frame, std::function<void(wxDC&)> paint)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxCLIP_CHILDREN),
          m_paint(std::move(paint)) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            m_paint(dc);
        });
        Bind(wxEVT_SIZE, [frame](wxSizeEvent& event) {
            frame->AdjustClientArea();
            event.Skip();
        });
    }

private:
    std::function<void(wxDC&)> m_paint;
};

}  // namespace

CMainFrame* CMainFrame::Get() { return g_mainFrame; }

CMainFrame::CMainFrame()
    : wxFrame(nullptr, wxID_ANY, "lumivo", wxDefaultPosition, wxSize(1200, 800),
              wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN) {
    WriteToParentConsole("Creating MainFrame:");
    wxIcon icon;
    icon.CopyFromBitmap(LoadResourceBitmap("lumivo-icon.png"));
    SetIcon(icon);
    WriteToParentConsole("+ Init Ribbon");
    InitRibbon();
    WriteToParentConsole("+ Ribbon done.");
    CreateQuickAccessBar();
    CreateStatusFields();

    // Created at the frame's size: the docking manager sizes its docks once, from the first size it sees.
    m_dockHost = new wxWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(), wxCLIP_CHILDREN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_quickAccess, 0, wxEXPAND);
    sizer->Add(m_ribbon, 0, wxEXPAND);
    sizer->Add(m_dockHost, 1, wxEXPAND);
    SetSizer(sizer);

    WriteToParentConsole("+ creating bars");
    // The docks take their first sizes from the host's size: give it the frame's before they are made.
    Layout();
    CreatePanes();
    WriteToParentConsole("+ done bars");
    RegisterFrameCommands();
    m_router.SetTargets(nullptr, nullptr, &m_commands, nullptr);

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    if (auto* services = dynamic_cast<CWxUiServices*>(&Ui())) services->SetStatusFrame(this);
    g_mainFrame = this;
    Layout();
    // The button bars choose their rows for the height the ribbon finally has.
    m_ribbon->Realize();
    Layout();
    WriteToParentConsole("MF done.");
}

CMainFrame::~CMainFrame() {
    if (g_mainFrame == this) g_mainFrame = nullptr;
    m_dockManager.UnInit();
}

// ---- status bar ------------------------------------------------------------------------------

void CMainFrame::CreateStatusFields() {
    wxStatusBar* bar = CreateStatusBar(5, wxSTB_DEFAULT_STYLE, ToWxId(kIdStatusBar));
    const int widths[5] = {-1, 80, 40, 40, 40};
    const int styles[5] = {wxSB_FLAT, wxSB_NORMAL, wxSB_NORMAL, wxSB_NORMAL, wxSB_NORMAL};
    bar->SetStatusWidths(5, widths);
    bar->SetStatusStyles(5, styles);
    SetStatusText("Ready", 0);
}

void CMainFrame::UpdateIndicators() {
    static const struct {
        wxKeyCode key;
        const char* text;
    } kIndicators[3] = {{WXK_CAPITAL, "CAP"}, {WXK_NUMLOCK, "NUM"}, {WXK_SCROLL, "SCRL"}};
    for (int i = 0; i < 3; ++i) {
        const bool on = wxGetKeyState(kIndicators[i].key);
        if (on == m_indicators[i]) continue;
        m_indicators[i] = on;
        SetStatusText(on ? kIndicators[i].text : "", 2 + i);
    }
}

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
        const std::string image = element.kind == RibbonKind::CheckBox ? "checkbox" : element.image;
        const wxBitmap large = RibbonPicture(image, 32);
        const wxBitmap small = RibbonPicture(image, 16);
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
    m_quickAccess = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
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
    // A toggle button flips itself when clicked; the next idle pass shows the router's state again.
    for (RibbonItem& item : m_items)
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
        if (item.kind == RibbonKind::CheckBox) item.bar->ToggleButton(ToWxId(item.id), ui.bChecked);
        item.state = ui;
        item.known = true;
        ++changed;
    }
    for (auto& [id, state] : m_toolStates) {
        const CCmdUI ui = m_router.Update(id);
        if (ui == state) continue;
        m_quickAccess->EnableTool(ToWxId(id), ui.bEnabled);
        state = ui;
        ++changed;
    }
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

// ---- panes -----------------------------------------------------------------------------------

void CMainFrame::CreatePanes() {
    m_dockManager.SetManagedWindow(m_dockHost);
    m_dockManager.SetArtProvider(new CPaneDockArt);
    // A dock may take half the window's height or width (the manager's own limit is 30 %): the
    // measured graph below the view needs room for its plot.
    m_dockManager.SetDockSizeConstraint(0.5, 0.5);
    m_clientArea = new CClientArea(m_dockHost, this, [this](wxDC& dc) { PaintMargin(dc); });
    m_dockManager.AddPane(m_clientArea, wxAuiPaneInfo().Name("client").CenterPane().PaneBorder(false));

    CreateParameterPane();
    m_commentPane = new CWndDockedComment(m_dockHost);
    AddDockedPane(kMessagePaneId, m_commentPane);
    m_measurementPane = new CWndDockedMeasurement(m_dockHost);
    m_measurementPane->m_onCommand = [this](int id) { m_router.Route(static_cast<unsigned>(id)); };
    AddDockedPane(CWndDockedMeasurement::kPaneId, m_measurementPane);

    m_graphPane = new CWndDockedGraph(m_dockHost);
    AddDockedPane(kGraphPaneId, m_graphPane);
    // The graph pane's buttons send their commands here.
    m_commands.On(CWndDockedGraph::kIdCopyAscii, [this](unsigned) { m_graphPane->OnCopyAscii(); });
    m_commands.On(CWndDockedGraph::kIdCopyBmp, [this](unsigned) { m_graphPane->OnCopyBmp(); });
    m_commands.On(CWndDockedGraph::kIdSaveBmp, [this](unsigned) { m_graphPane->OnSaveBmp(); });
    m_commands.On(CWndDockedGraph::kIdZoomOut, [this](unsigned) { m_graphPane->OnZoomOut(); });

    m_viewPropertiesPane = new CWndDockedViewProperties(m_dockHost);
    AddDockedPane(CWndDockedViewProperties::kPaneId, m_viewPropertiesPane);

    m_dockHost->Bind(wxEVT_AUI_PANE_CLOSE, &CMainFrame::OnPaneClose, this);
    wxString layout;
    wxConfigBase* config = wxConfigBase::Get();
    m_storedLayout = config && config->Read(kLayoutKey, &layout) && !layout.empty();
    if (m_storedLayout) {
        // The docks take their sizes from the stored layout; the window goes where it was, or
        // fills the work area when only the panes were stored.
        if (!RestorePlacement()) {
            const wxRect area = WorkAreaOf(this);
            SetSize(area);
            Layout();
        }
        m_dockManager.LoadPerspective(layout, false);
    } else {
        ApplyFirstLayout();
    }
    m_dockManager.Update();
}

void CMainFrame::ApplyFirstLayout() {
    const wxRect area = WorkAreaOf(this);
    FirstLayoutNeeds needs;
    needs.chromeHeight = GetSize().y - m_dockHost->GetSize().y;
    needs.captionHeight = m_dockManager.GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) +
                          2 * m_dockManager.GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    needs.sashWidth = m_dockManager.GetArtProvider()->GetMetric(wxAUI_DOCKART_SASH_SIZE) +
                      2 * m_dockManager.GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    needs.scrollBarWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    if (needs.scrollBarWidth <= 0) needs.scrollBarWidth = FromDIP(16);
    const wxSize parameter = m_parameterPane->GetBestVirtualSize();
    // The fields lay themselves out over the pane's width; the pane table's width is their least.
    needs.parameterWidth =
        std::max(parameter.x, FromDIP(FindDockedPane(CWndDockedNLSEParameter::kPaneId)->width));
    needs.parameterHeight = parameter.y;
    needs.measurementWidth = m_measurementPane->GetReadableWidth();
    needs.viewPropertiesWidth = m_viewPropertiesPane->GetBestSize().x;
    // The graph pane without its plot: its lists and buttons, and the chart's bands around the plot.
    const ChartFrame& chart = m_graphPane->GetChartCtrl()->GetFrame();
    const int controls = m_graphPane->GetBestSize().y - m_graphPane->GetChartCtrl()->GetBestSize().y;
    needs.graphFrameHeight = controls + std::max(chart.height - (chart.plot.bottom - chart.plot.top), 0);
    // A few pixels more than the sum: the row wraps as soon as it is exactly full.
    needs.graphWidth = m_graphPane->GetOneRowWidth() + FromDIP(10) +
                       m_dockManager.GetArtProvider()->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE) +
                       2 * m_dockManager.GetArtProvider()->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);

    const FirstLayout plan = PlanFirstLayout({area.x, area.y, area.width, area.height}, needs);
    SetSize(plan.frame.x, plan.frame.y, plan.frame.width, plan.frame.height);
    Layout();
    // Under a window manager the window is maximised onto the work area; without one it already
    // covers it.
    Maximize();

    // The element parameters take the left edge over the whole height (the outer layer); the
    // measured values above the view properties beside them; messages and graphs below the view.
    const auto pane = [this](unsigned id) -> wxAuiPaneInfo& { return m_dockManager.GetPane(PaneName(id)); };
    const int dockHeight = std::max(plan.frame.height - needs.chromeHeight, 1);
    pane(CWndDockedNLSEParameter::kPaneId).Left().Layer(1).Row(0).BestSize(plan.parameterWidth, dockHeight);
    wxAuiPaneInfo& measurement = pane(CWndDockedMeasurement::kPaneId);
    measurement.Left().Layer(1).Row(1).Position(0).BestSize(plan.sideWidth,
                                                            dockHeight * plan.measurementShare / 100);
    measurement.dock_proportion = plan.measurementShare * 1000;
    wxAuiPaneInfo& properties = pane(CWndDockedViewProperties::kPaneId);
    properties.Left().Layer(1).Row(1).Position(1).BestSize(plan.sideWidth,
                                                           dockHeight * (100 - plan.measurementShare) / 100);
    properties.dock_proportion = (100 - plan.measurementShare) * 1000;
    const int centreWidth = std::max(plan.frame.width - plan.parameterWidth - plan.sideWidth, 1);
    wxAuiPaneInfo& messages = pane(kMessagePaneId);
    messages.Bottom().Layer(0).Row(0).Position(0).BestSize(centreWidth * plan.messageShare / 100,
                                                           plan.bottomHeight);
    messages.dock_proportion = plan.messageShare * 1000;
    wxAuiPaneInfo& graphs = pane(kGraphPaneId);
    graphs.Bottom().Layer(0).Row(0).Position(1).BestSize(centreWidth * (100 - plan.messageShare) / 100,
                                                         plan.bottomHeight);
    graphs.dock_proportion = (100 - plan.messageShare) * 1000;
}

bool CMainFrame::RestorePlacement() {
    wxConfigBase* config = wxConfigBase::Get();
    wxString text;
    if (!config || !config->Read(kPlacementKey, &text)) return false;
    long x = 0, y = 0, width = 0, height = 0, maximised = 0;
    const wxArrayString parts = wxSplit(text, ' ');
    if (parts.size() != 5 || !parts[0].ToLong(&x) || !parts[1].ToLong(&y) || !parts[2].ToLong(&width) ||
        !parts[3].ToLong(&height) || !parts[4].ToLong(&maximised) || width < 100 || height < 100)
        return false;
    // A window stored on a display that is gone, or larger than this one, is kept on the screen.
    wxRect rect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
    const int display = wxDisplay::GetFromPoint(rect.GetTopLeft() + wxPoint(rect.width / 2, 0));
    const wxRect area =
        wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    rect.width = std::min(rect.width, area.width);
    rect.height = std::min(rect.height, area.height);
    rect.x = std::clamp(rect.x, area.x, area.GetRight() + 1 - rect.width);
    rect.y = std::clamp(rect.y, area.y, area.GetBottom() + 1 - rect.height);
    SetSize(rect);
    Layout();
    if (maximised != 0) Maximize();
    return true;
}

void CMainFrame::CreateParameterPane() {
    m_parameterDialogs = std::make_unique<CParameterDialogs>(this);
    m_paneCommands =
        std::make_unique<CParameterPaneCommands>(*m_parameterDialogs, [this] { return GetParameterPaneModel(); });
    m_parameterPane = new CWndDockedNLSEParameter(m_dockHost);
    // The pane's buttons take the road of every command; its fields and lists reach the frame's
    // handlers directly.
    m_parameterPane->m_onCommand = [this](int id) { m_router.Route(static_cast<unsigned>(id)); };
    m_parameterPane->m_onKillFocus = [this](int id) { m_paneCommands->OnEditKillFocus(id); };
    m_parameterPane->m_onPreset = [this](int item) { m_paneCommands->OnPresetChosen(item); };
    m_parameterPane->m_onElementType = [this] { m_paneCommands->OnElementTypeChosen(); };
    m_parameterPane->m_controlStates = [this] { return m_paneCommands->ControlStates(); };
    AddDockedPane(CWndDockedNLSEParameter::kPaneId, m_parameterPane);
}

CParameterPaneModel* CMainFrame::GetParameterPaneModel() const { return m_parameterPane; }

bool CMainFrame::HasPendingParameterEdits() { return m_parameterPane != nullptr && m_parameterPane->m_bInitialised; }

void CMainFrame::RefreshParameterPane(bool takeEdits, bool addHelp, bool) {
    if (m_parameterPane != nullptr) m_parameterPane->Refresh(takeEdits, addHelp);
}

void CMainFrame::UpdateValues(bool show) {
    if (m_measurementPane != nullptr) m_measurementPane->UpdateValues(show);
}

void CMainFrame::InitPropList(const std::string&) {
    if (m_viewPropertiesPane != nullptr) m_viewPropertiesPane->InitPropList(nullptr);
}

void CMainFrame::AddDockedPane(unsigned paneId, wxWindow* window) {
    const DockedPaneSpec* spec = FindDockedPane(paneId);
    if (!spec) return;
    wxAuiPaneInfo info;
    info.Name(PaneName(paneId)).Caption(wxString::FromUTF8(spec->title)).BestSize(spec->width, spec->height)
        .MinSize(80, 60).CloseButton(true).MaximizeButton(false).Gripper(true).FloatingSize(spec->width, spec->height);
    if (spec->edge == DockEdge::Bottom)
        info.Bottom();
    else
        info.Left().Row(spec->column);
    m_dockManager.AddPane(window, info);

    const unsigned toggle = spec->toggleId;
    m_commands.On(toggle, [this, paneId](unsigned) { TogglePane(paneId); });
    m_commands.OnUpdate(toggle, [this, paneId](unsigned, CCmdUI& ui) { ui.SetCheck(IsPaneShown(paneId)); });
}

bool CMainFrame::IsPaneShown(unsigned paneId) {
    const wxAuiPaneInfo& pane = m_dockManager.GetPane(PaneName(paneId));
    return pane.IsOk() && pane.IsShown();
}

void CMainFrame::TogglePane(unsigned paneId) {
    wxAuiPaneInfo& pane = m_dockManager.GetPane(PaneName(paneId));
    if (!pane.IsOk()) return;
    pane.Show(!pane.IsShown());
    m_dockManager.Update();
    if (pane.IsShown()) pane.window->SetFocus();
}

void CMainFrame::OnPaneClose(wxAuiManagerEvent& event) {
    wxAuiPaneInfo* pane = event.GetPane();
    unsigned paneId = 0;
    if (pane && pane->name.StartsWith("pane") && pane->name.Mid(4).ToUInt(&paneId)) {
        if (const DockedPaneSpec* spec = FindDockedPane(paneId)) {
            int& flag = m_pPaneHints[static_cast<int>(spec->hint)];
            if (flag == 0) {
                const std::string hint = PaneCloseHint(*spec);
                bool dontShowAgain = false;
                if (m_showPaneHint) {
                    dontShowAgain = m_showPaneHint(hint);
                } else {
                    wxRichMessageDialog dialog(this, wxString::FromUTF8(hint), "lumivo", wxOK | wxICON_INFORMATION);
                    dialog.ShowCheckBox("Don't show this message again");
                    dialog.ShowModal();
                    dontShowAgain = dialog.IsCheckBoxChecked();
                }
                if (dontShowAgain) flag = 1;
            }
        }
    }
    // Handled: the dock manager is the first handler of the dock host and offers the event to the
    // host's handlers, then, when they skip it, once more to its own chain, which reaches this
    // handler a second time. The pane still closes, since the event is not vetoed.
}

void CMainFrame::SaveLayout() {
    if (wxConfigBase* config = wxConfigBase::Get()) {
        config->Write(kLayoutKey, m_dockManager.SavePerspective());
        const wxRect rect = GetRect();
        config->Write(kPlacementKey, wxString::Format("%d %d %d %d %d", rect.x, rect.y, rect.width,
                                                      rect.height, IsMaximized() ? 1 : 0));
        config->Flush();
    }
}

void CMainFrame::RegisterFrameCommands() {
    // The File page's "Recent" list carries id 0.
    m_commands.On(kIdRecentItem, [](unsigned) {});
    m_commands.OnUpdate(kIdRecentItem, [](unsigned, CCmdUI& ui) { ui.Enable(); });
    m_commands.On(kIdInformation, [this](unsigned) { ShowInformationPage(); });
    m_paneCommands->Register(m_commands);
}

// ---- client area -----------------------------------------------------------------------------

void CMainFrame::SetView(wxWindow* view) {
    m_view = view;
    AdjustClientArea();
}

void CMainFrame::AdjustClientArea() {
    if (!m_clientArea) return;
    const wxSize size = m_clientArea->GetClientSize();
    const ViewPlacement placement = PlaceView({0, 0, size.x, size.y});
    if (!m_view) {
        m_viewRect = {};
        m_margin = placement.margin;
    } else {
        m_margin = placement.margin;
        m_viewRect = placement.view;
        m_view->SetSize(m_viewRect.x, m_viewRect.y, m_viewRect.width, m_viewRect.height);
    }
    if (m_infoPage) m_infoPage->SetSize(m_clientArea->GetClientSize());
    if (!m_margin.IsEmpty()) m_clientArea->Refresh(false);
}

void CMainFrame::PaintMargin(wxDC& dc) {
    const wxSize size = m_clientArea->GetClientSize();
    if (m_margin.IsEmpty()) {
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE)));
        dc.Clear();
        return;
    }
    // One bitmap of the display's size, built when first needed and again for a display of another size.
    int display = wxDisplay::GetFromWindow(m_clientArea);
    wxSize screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry().GetSize();
    screen.x = std::max(screen.x, size.x);
    screen.y = std::max(screen.y, size.y);
    if (!m_background.IsOk() || m_background.GetSize() != screen) {
        m_background.Create(screen);
        wxMemoryDC memory(m_background);
        memory.SetPen(*wxTRANSPARENT_PEN);
        if (wxDisplayDepth() <= 8) {
            memory.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
            memory.DrawRectangle(0, 0, screen.x, screen.y);
        } else {
            const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
            const std::vector<std::uint32_t> bands =
                GradientBands(BackgroundColours(kDefaultTheme, face.GetRGB()));
            const int count = static_cast<int>(bands.size());
            for (int band = 0; band < count; ++band) {
                const int top = screen.y * band / count;
                const int bottom = screen.y * (band + 1) / count;
                memory.SetBrush(wxBrush(wxColour(static_cast<unsigned long>(bands[band]))));
                memory.DrawRectangle(0, top, screen.x, bottom - top);
            }
        }
    }
    dc.DrawBitmap(m_background, m_margin.x, m_margin.y);
}

void CMainFrame::UpdateGraph(bool rebuild) {
    if (m_graphPane) m_graphPane->UpdateGraph(rebuild);
}

void CMainFrame::RecalculateGraph() {
    if (m_graphPane) m_graphPane->RecalculateGraph();
}

void CMainFrame::RefreshViewAndGraph() {
    if (m_dropViewCache) m_dropViewCache();
    if (m_graphPane) {
        m_graphPane->UpdateGraph(false);
        m_graphPane->UpdateData(false);
    }
    Refresh();
    Update();
}

void CMainFrame::ResetBackground() { m_background = wxBitmap(); }

// ---- backstage information page --------------------------------------------------------------

void CMainFrame::OnTakeSnapshot() {
    Update();
    const wxRect rect = GetScreenRect();
    wxBitmap snapshot(rect.GetSize());
    wxMemoryDC memory(snapshot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    memory.SelectObject(wxNullBitmap);
    m_snapshot = snapshot;
}

void CMainFrame::ShowInformationPage() {
    if (m_infoPage) return;
    OnTakeSnapshot();
    std::string title, path;
    if (m_documentInfo) m_documentInfo(title, path);
    m_infoPage = new CBackStagePageInfo(m_clientArea, title, path);
    m_infoPage->SetSize(m_clientArea->GetClientSize());
    m_infoPage->MakeThumbnail(m_snapshot);
    DropSnapshot();
    m_infoPage->m_onClose = [this] { CallAfter([this] { CloseInformationPage(); }); };
    m_infoPage->Raise();
    m_infoPage->Show();
}

void CMainFrame::CloseInformationPage() {
    if (!m_infoPage) return;
    m_infoPage->Destroy();
    m_infoPage = nullptr;
}

// ---- frame events ----------------------------------------------------------------------------

void CMainFrame::OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && m_canClose && !m_canClose()) {
        event.Veto();
        return;
    }
    SaveLayout();
    Destroy();
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
    UpdateCommandStates();
    UpdateIndicators();
    event.Skip();
}

}  // namespace lumivo
