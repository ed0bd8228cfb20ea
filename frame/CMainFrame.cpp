/*
 * Assembles the main window and keeps its view, margin, status fields and information page up to
 * date. Construction order matters: bars come first, then the host window and the panes, then the
 * commands, and the frame is published through Get() near the end. Afterwards idle events drive
 * the command states and key indicators, while changes of the view lead to AdjustClientArea, whose
 * margin rectangle decides what PaintMargin draws. The document and application are reached
 * through optional hooks, each tested before it is called here.
 */
#include "CMainFrame.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/ribbon/bar.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

#include "CBackStagePageInfo.h"
#include "CParameterPaneCommands.h"
#include "CWndDockedMeasurement.h"
#include "CWndDockedNLSEParameter.h"
#include "CWndDockedGraph.h"
#include "CWxUiServices.h"
#include "CommonUtilities.h"
#include "DocumentCommandTable.h"
#include "ParameterDialogOpeners.h"
#include "ResourceImages.h"
#include "WxCommandIds.h"

namespace lumivo {
namespace {

CMainFrame* g_mainFrame = nullptr;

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
    // Before the docks are sized: the menu bar takes its height from the client area.
    CreateMenuBar();
    CreateQuickAccessBar();
    CreateStatusFields();

    // Created at the frame's size: the docking manager sizes its docks once, from the first size it sees.
    m_dockHost = new wxWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(), wxCLIP_CHILDREN);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_quickAccess, 0, wxEXPAND);
    sizer->Add(m_ribbon, 0, wxEXPAND);
    // Only the dock host has a proportion, so it takes the height the two bars leave.
    sizer->Add(m_dockHost, 1, wxEXPAND);
    SetSizer(sizer);

    WriteToParentConsole("+ creating bars");
    // The docks take their first sizes from the host's size: give it the frame's before they are made.
    Layout();
    CreatePanes();
    WriteToParentConsole("+ done bars");
    RegisterFrameCommands();
    // The router's order is view, document, frame, application; only the frame's own map is known
    // at this point.
    m_router.SetTargets(nullptr, nullptr, &m_commands, nullptr);

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    // The installed UI services may be another implementation, in which case the cast gives null
    // and no status frame is set.
    if (auto* services = dynamic_cast<CWxUiServices*>(&Ui())) services->SetStatusFrame(this);
    // Published late, so that code running while the panes are built doesn't get a half-made frame
    // from Get().
    g_mainFrame = this;
    Layout();
    // The button bars choose their rows for the height the ribbon finally has.
    m_ribbon->Realize();
    // Realize can change the ribbon's height, so the sizer has to share out the space again.
    Layout();
    WriteToParentConsole("MF done.");
}

CMainFrame::~CMainFrame() {
    if (g_mainFrame == this) g_mainFrame = nullptr;
    // wxAuiManager must be detached before the window it manages is destroyed.
    m_dockManager.UnInit();
}

// ---- status bar ------------------------------------------------------------------------------

void CMainFrame::CreateStatusFields() {
    wxStatusBar* bar = CreateStatusBar(5, wxSTB_DEFAULT_STYLE, ToWxId(kIdStatusBar));
    // -1 lets the message field take the width left over by the four fixed ones.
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
        // For these three lock keys wxGetKeyState reports whether the lock is on, not whether the
        // key is held down.
        const bool on = wxGetKeyState(kIndicators[i].key);
        // This runs on every idle pass, so the status bar is touched only when a lock has changed.
        if (on == m_indicators[i]) continue;
        m_indicators[i] = on;
        // Fields 2, 3 and 4 hold CAP, NUM and SCRL.
        SetStatusText(on ? kIndicators[i].text : "", 2 + i);
    }
}

// ---- commands ------------------------------------------------------------------------------

void CMainFrame::RegisterFrameCommands() {
    // The File page's "Recent" list carries id 0.
    m_commands.On(kIdRecentItem, [](unsigned) {});
    m_commands.OnUpdate(kIdRecentItem, [](unsigned, CCmdUI& ui) { ui.Enable(); });
    m_commands.On(kIdInformation, [this](unsigned) { ShowInformationPage(); });
    // m_paneCommands is dereferenced here, so it must be set before the commands are registered.
    m_paneCommands->Register(m_commands);
}

// ---- client area -----------------------------------------------------------------------------

void CMainFrame::SetView(wxWindow* view) {
    m_view = view;
    AdjustClientArea();
}

void CMainFrame::AdjustClientArea() {
    // Layout can ask for this before the client area exists.
    if (!m_clientArea) return;
    const wxSize size = m_clientArea->GetClientSize();
    const ViewPlacement placement = PlaceView({0, 0, size.x, size.y});
    if (!m_view) {
        m_viewRect = {};
        // The margin is kept even without a view, so the empty client area still gets its
        // background.
        m_margin = placement.margin;
    } else {
        m_margin = placement.margin;
        m_viewRect = placement.view;
        m_view->SetSize(m_viewRect.x, m_viewRect.y, m_viewRect.width, m_viewRect.height);
    }
    // The information page covers the whole client area, margin included.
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
    // A window on no display is treated as being on display 0.
    wxSize screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetGeometry().GetSize();
    // A client area larger than its display still has to be covered by the bitmap.
    screen.x = std::max(screen.x, size.x);
    screen.y = std::max(screen.y, size.y);
    if (!m_background.IsOk() || m_background.GetSize() != screen) {
        m_background.Create(screen);
        wxMemoryDC memory(m_background);
        memory.SetPen(*wxTRANSPARENT_PEN);
        // With 256 colours or fewer the background is one flat fill instead of a gradient.
        if (wxDisplayDepth() <= 8) {
            memory.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
            memory.DrawRectangle(0, 0, screen.x, screen.y);
        } else {
            const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
            const std::vector<std::uint32_t> bands =
                GradientBands(BackgroundColours(kDefaultTheme, face.GetRGB()));
            const int count = static_cast<int>(bands.size());
            for (int band = 0; band < count; ++band) {
                // Multiplying before dividing spreads the rounding: height 100 in 3 bands gives
                // 0-33, 33-66 and 66-100. Each band starts where the last one ended, and the final
                // one reaches the bottom edge.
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
    // The cached picture must go before the repaint below, or the view could be drawn from the old
    // one.
    if (m_dropViewCache) m_dropViewCache();
    if (m_graphPane) {
        m_graphPane->UpdateGraph(false);
        m_graphPane->UpdateData(false);
    }
    Refresh();
    // Paints now instead of waiting for the queued paint event.
    Update();
}

void CMainFrame::ResetBackground() { m_background = wxBitmap(); }

// ---- backstage information page --------------------------------------------------------------

void CMainFrame::OnTakeSnapshot() {
    // Finishes pending paints first, because the picture is copied from the screen itself.
    Update();
    const wxRect rect = GetScreenRect();
    wxBitmap snapshot(rect.GetSize());
    wxMemoryDC memory(snapshot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    // Releases the bitmap from the memory DC before it is kept and used elsewhere.
    memory.SelectObject(wxNullBitmap);
    m_snapshot = snapshot;
}

void CMainFrame::ShowInformationPage() {
    if (m_infoPage) return;
    // Taken before the page is created, so that the thumbnail shows the window without it.
    OnTakeSnapshot();
    std::string title, path;
    if (m_documentInfo) m_documentInfo(title, path);
    m_infoPage = new CBackStagePageInfo(m_clientArea, title, path);
    m_infoPage->SetSize(m_clientArea->GetClientSize());
    m_infoPage->MakeThumbnail(m_snapshot);
    // The thumbnail is a bitmap of its own, so the window-sized snapshot needn't stay in memory.
    DropSnapshot();
    // The click arrives from a button inside the page. Destroying the page at once would delete
    // that button and this callback while they are still running, so closing waits until the event
    // is finished.
    m_infoPage->m_onClose = [this] { CallAfter([this] { CloseInformationPage(); }); };
    m_infoPage->Raise();
    m_infoPage->Show();
}

void CMainFrame::CloseInformationPage() {
    // Makes a second queued close harmless, since the first one has reset the pointer.
    if (!m_infoPage) return;
    m_infoPage->Destroy();
    m_infoPage = nullptr;
}

// ---- frame events ----------------------------------------------------------------------------

void CMainFrame::OnClose(wxCloseEvent& event) {
    // The hook is asked only when the close can be refused; a forced close goes straight on to
    // saving the layout.
    if (event.CanVeto() && m_canClose && !m_canClose()) {
        event.Veto();
        return;
    }
    // Saved while the window and its panes still exist to be measured.
    SaveLayout();
    Destroy();
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
    UpdateCommandStates();
    UpdateIndicators();
    // Lets wxWidgets carry on with its own idle processing.
    event.Skip();
}

}  // namespace lumivo
