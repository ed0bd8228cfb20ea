#pragma once

#include <array>
#include <utility>
// The program's one main window: the menu bar of the document's commands (built from MenuLayout),
// the ribbon (built from RibbonLayout) with a quick-access bar, the status bar, the docking panes on
// wxAUI with their layout kept in wxConfig, and the client area that shows the view inside a painted
// margin. Every command of the menus, their keys and the ribbon goes through the command router
// (view, document, frame, application); the states of the ribbon's elements and of the menu items
// with a key follow the router at idle time, those of a menu's items also when it opens, and only
// those whose state changed are touched.

#include <wx/accel.h>
#include <wx/aui/aui.h>
#include <wx/bitmap.h>
#include <wx/clntdata.h>
#include <wx/frame.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CCommandRouter.h"
#include "FrameGeometry.h"
#include "ElementTable.h"
#include "IDocumentPanes.h"
#include "RibbonLayout.h"

class wxChoice;
class wxMenu;
class wxMenuEvent;
class wxMenuItem;
class wxFileHistory;
class wxRibbonBar;
class wxRibbonButtonBar;
class wxRibbonPage;
class wxRibbonPanel;
class wxAuiToolBar;

namespace lumivo {

class CBackStagePageInfo;
class CParameterDialogs;
class CParameterPaneCommands;
class CParameterPaneModel;
class CWndDockedComment;
class CWndDockedGraph;
class CWndDockedMeasurement;
class CWndDockedNLSEParameter;
class CWndDockedViewProperties;
struct DockedPaneSpec;

// What a ribbon button was built from; kept as the button's client object.
class CRibbonItemData : public wxClientData {
public:
    explicit CRibbonItemData(RibbonElement element) : m_element(std::move(element)) {}
    const RibbonElement& Element() const { return m_element; }

private:
    RibbonElement m_element;
};

class CMainFrame : public wxFrame, public IDocumentPanes, public IElementButtons {
public:
    // The ribbon's element buttons: picture of the slot's state and its text.
    void SetElementButton(int slot, int imageIndex, const std::string& text) override;

    // A line of the message log that the first layout gives room to.
    static constexpr const char* kReadableMessageLine = "duration of last propagation: 0.5 sec";
    static constexpr int kIdRibbon = 59398;
    static constexpr int kIdStatusBar = 59393;
    static constexpr int kIdView = 59648;

    CMainFrame();
    ~CMainFrame() override;

    // The frame whose window exists, or null.
    static CMainFrame* Get();

    CCommandRouter& Router() { return m_router; }
    CCommandMap& FrameCommands() { return m_commands; }

    // ---- client area and view
    // The parent of the view, which fills the client area inside the margin.
    wxWindow* GetClientArea() const { return m_clientArea; }
    void SetView(wxWindow* view);
    wxWindow* GetView() const { return m_view; }
    // Places the view into the client area, with the margin when there is room.
    void AdjustClientArea();
    const FrameRect& GetMarginRect() const { return m_margin; }
    const FrameRect& GetViewRect() const { return m_viewRect; }
    // Drops the view's cached picture (through the hook) and repaints the frame at once.
    void RefreshViewAndGraph();
    // Drops the cached background, so that the next paint builds it anew.
    void ResetBackground();
    bool HasBackgroundBitmap() const { return m_background.IsOk(); }

    // ---- ribbon
    wxRibbonBar* GetRibbon() const { return m_ribbon; }
    wxAuiToolBar* GetQuickAccessBar() const { return m_quickAccess; }
    // Adds the "Newer Version Available" panel to the "Main" page (once).
    void ShowNewVersionPanel();
    // One idle pass over the state of every ribbon element and every menu item with a key; returns
    // how many changed.
    int UpdateCommandStates();
    // The button of the ribbon that sends id (the first one), and its bar; null when there is none.
    wxRibbonButtonBar* FindRibbonButton(unsigned id) const;
    void SetRibbonButtonLabel(unsigned id, const std::string& label);
    // The drop-down menu of element slot 0..9, with the states the router gives.
    void FillElementMenu(wxMenu& menu, unsigned slot);
    // The font list (32986) and the text-size list (32988).
    wxChoice* GetFontList() const { return m_fontList; }
    wxChoice* GetTextSizeList() const { return m_textSizeList; }
    std::string GetSelectedFontFace() const;
    // Selects face, else "Arial", else the first face.
    void SelectFontFace(const std::string& face);

    // ---- panes
    wxAuiManager& GetDockManager() { return m_dockManager; }
    CWndDockedComment* GetCommentPane() const { return m_commentPane; }
    CWndDockedNLSEParameter* GetParameterPane() const { return m_parameterPane; }
    CParameterPaneModel* GetParameterPaneModel() const;
    CWndDockedMeasurement* GetMeasurementPane() const { return m_measurementPane; }
    CWndDockedViewProperties* GetViewPropertiesPane() const { return m_viewPropertiesPane; }
    // The handlers of the element-parameter pane's controls and the openers of its dialogs.
    CParameterPaneCommands& ParameterPaneCommands() { return *m_paneCommands; }
    CWndDockedGraph* GetGraphPane() const { return m_graphPane; }
    // Adds a docking pane of the pane table, with its toggle command; used by every pane.
    void AddDockedPane(unsigned paneId, wxWindow* window);
    bool IsPaneShown(unsigned paneId);
    void TogglePane(unsigned paneId);
    // Writes the pane layout and the window's place to wxConfig ("Settings/Layout",
    // "Settings/WindowPlacement"); the constructor reads them back. Without a stored pane layout the
    // window fills the screen's work area and the panes start at readable sizes (FirstLayout).
    void SaveLayout();
    // Whether the constructor found a stored pane layout.
    bool HasStoredLayout() const { return m_storedLayout; }

    // ---- backstage information page
    // Takes a picture of the whole window for the information page's thumbnail.
    void OnTakeSnapshot();
    const wxBitmap& GetSnapshot() const { return m_snapshot; }
    void DropSnapshot() { m_snapshot = wxBitmap(); }
    void ShowInformationPage();
    CBackStagePageInfo* GetInformationPage() const { return m_infoPage; }
    void CloseInformationPage();

    // ---- the panes as the document sees them; a pane that does not exist yet answers "none"
    bool HasParameterPane() override { return m_parameterPane != nullptr; }
    bool HasPendingParameterEdits() override;
    void RefreshParameterPane(bool takeEdits, bool addHelp, bool) override;
    bool HasGraphPane() override { return m_graphPane != nullptr; }
    void UpdateGraph(bool rebuild) override;
    void RecalculateGraph() override;
    void UpdateValues(bool show) override;
    bool HasViewPropertiesPane() override { return m_viewPropertiesPane != nullptr; }
    void InitPropList(const std::string& reason) override;

    // ---- hooks of the application
    // Asked before the window closes; false keeps it open.
    std::function<bool()> m_canClose;
    // The title and full path of the open project.
    std::function<void(std::string& title, std::string& path)> m_documentInfo;
    // Shows a pane's close hint; returns whether "Don't show this message again" was ticked.
    std::function<bool(const std::string& hint)> m_showPaneHint;
    // Drops the view's cached picture.
    std::function<void()> m_dropViewCache;
    // The application's four hint flags (message, measured values, element parameters, graphs and
    // view properties); the frame's own while the application gives none.
    int* m_pPaneHints = m_ownPaneHints;
    // The recent projects for the File page's "Recent" list, and what choosing one does.
    wxFileHistory* m_pFileHistory = nullptr;
    std::function<void(const std::string& path)> m_openRecent;

private:
    std::array<std::pair<int, std::string>, kElementSlots> m_elementButtonsShown{};
    struct RibbonItem {
        unsigned id;
        RibbonKind kind;
        wxRibbonButtonBar* bar;
        CCmdUI state;
        bool known;
    };
    struct MenuBarItem {
        unsigned id;
        wxMenuItem* item;
        wxMenu* menu;
        wxAcceleratorEntry key;  // not IsOk() when the item has no key
        bool keptByTextField;    // a focused text field keeps the key for its own editing
        CCmdUI state;
        bool known;
    };

    void CreateStatusFields();
    void InitRibbon();
    void AddPanel(wxRibbonPage* page, const RibbonPanel& panel);
    wxRibbonButtonBar* AddButtonBar(wxRibbonPanel* panel, const std::vector<RibbonElement>& elements);
    void CreateQuickAccessBar();
    void CreateMenuBar();
    // Shows the router's state of the item when it differs from the one shown; whether it did.
    bool RefreshMenuItem(MenuBarItem& item);
    void OnMenuOpen(wxMenuEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void CreatePanes();
    // The window on the work area and the panes at the sizes their contents need.
    void ApplyFirstLayout();
    // The width at which the message pane shows its caption whole and a line of the log as long as
    // kReadableMessageLine.
    int MessagePaneWidthNeeded();
    // The window where it was when it closed last, kept on the screen; false when no place is stored.
    bool RestorePlacement();
    void CreateParameterPane();
    // The width the element parameters' controls are laid out in at the least: their own least, or
    // the pane table's width, at which their fields show more than a few characters.
    int ParameterContentsWidth() const;
    // The element parameters' dock never gets narrower than that beside a vertical scroll bar;
    // whether their least width changed.
    bool KeepParameterPaneWideEnough();
    void RegisterFrameCommands();

    void OnRibbonClick(unsigned id);
    void OnRibbonDropdown(wxEvent& event, unsigned id);
    void OnPaneClose(wxAuiManagerEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnIdle(wxIdleEvent& event);
    void PaintMargin(wxDC& dc);
    void UpdateIndicators();

    CCommandRouter m_router;
    CCommandMap m_commands;
    int m_ownPaneHints[4] = {0, 0, 0, 0};

    wxRibbonBar* m_ribbon = nullptr;
    wxAuiToolBar* m_quickAccess = nullptr;
    wxChoice* m_fontList = nullptr;
    wxChoice* m_textSizeList = nullptr;
    wxRibbonPanel* m_newVersionPanel = nullptr;
    std::vector<RibbonItem> m_items;
    std::vector<MenuBarItem> m_menuItems;
    std::vector<std::pair<unsigned, CCmdUI>> m_toolStates;
    CCmdUI m_fontListState, m_textSizeState;

    wxWindow* m_dockHost = nullptr;
    wxAuiManager m_dockManager;
    CWndDockedComment* m_commentPane = nullptr;
    CWndDockedNLSEParameter* m_parameterPane = nullptr;
    CWndDockedMeasurement* m_measurementPane = nullptr;
    CWndDockedViewProperties* m_viewPropertiesPane = nullptr;
    std::unique_ptr<CParameterDialogs> m_parameterDialogs;
    std::unique_ptr<CParameterPaneCommands> m_paneCommands;
    CWndDockedGraph* m_graphPane = nullptr;

    wxWindow* m_clientArea = nullptr;
    wxWindow* m_view = nullptr;
    FrameRect m_margin;
    FrameRect m_viewRect;
    wxBitmap m_background;
    wxBitmap m_snapshot;
    CBackStagePageInfo* m_infoPage = nullptr;
    bool m_indicators[3] = {false, false, false};
    bool m_storedLayout = false;
};

}  // namespace lumivo
