// The main frame's docking panes: their creation, the first layout and the stored one, showing,
// hiding and closing them.
#include "CMainFrame.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/config.h>
#include <wx/richmsgdlg.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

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
#include "DialogPlacement.h"
#include "DockedPaneTable.h"
#include "FirstLayout.h"
#include "ParameterDialogOpeners.h"

namespace lumivo {
namespace {

constexpr const char* kLayoutKey = "Settings/Layout";
constexpr const char* kPlacementKey = "Settings/WindowPlacement";

// The work area of the display that shows the window, or of the first one.
wxRect WorkAreaOf(const wxWindow* window) {
    const int display = wxDisplay::GetFromWindow(window);
    return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

wxString PaneName(unsigned paneId) { return wxString::Format("pane%u", paneId); }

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
        KeepParameterPaneWideEnough();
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
    needs.scrollBarWidth = CWndDockedNLSEParameter::ScrollBarRoom(this);
    needs.parameterWidth = ParameterContentsWidth();
    needs.parameterHeight = m_parameterPane->GetContentsLeastSize().y;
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

    needs.messageWidth = MessagePaneWidthNeeded();
    needs.viewHeight = FromDIP(kFirstViewHeight);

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
    wxAuiPaneInfo& graphs = pane(kGraphPaneId);
    if (plan.messagesInSideColumn) {
        // The messages below the view properties; the graphs take the row below the view alone.
        const int propertiesShare = 100 - plan.measurementShare - plan.messageShare;
        properties.BestSize(plan.sideWidth, dockHeight * propertiesShare / 100);
        properties.dock_proportion = propertiesShare * 1000;
        messages.Left().Layer(1).Row(1).Position(2).BestSize(plan.sideWidth,
                                                             dockHeight * plan.messageShare / 100);
        messages.dock_proportion = plan.messageShare * 1000;
        graphs.Bottom().Layer(0).Row(0).Position(0).BestSize(centreWidth, plan.bottomHeight);
        return;
    }
    messages.Bottom().Layer(0).Row(0).Position(0).BestSize(centreWidth * plan.messageShare / 100,
                                                           plan.bottomHeight);
    messages.dock_proportion = plan.messageShare * 1000;
    graphs.Bottom().Layer(0).Row(0).Position(1).BestSize(centreWidth * (100 - plan.messageShare) / 100,
                                                         plan.bottomHeight);
    graphs.dock_proportion = (100 - plan.messageShare) * 1000;
}

int CMainFrame::MessagePaneWidthNeeded() {
    wxAuiDockArt* art = m_dockManager.GetArtProvider();
    // The caption: its text in the caption font, the close button and the borders around it.
    wxClientDC dc(m_commentPane);
    dc.SetFont(art->GetFont(wxAUI_DOCKART_CAPTION_FONT));
    const DockedPaneSpec* spec = FindDockedPane(kMessagePaneId);
    const int caption = dc.GetTextExtent(wxString::FromUTF8(spec != nullptr ? spec->title : "")).x +
                        art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) +
                        art->GetMetric(wxAUI_DOCKART_GRIPPER_SIZE) +
                        2 * art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) + FromDIP(16);
    // A line of the log that can be read, as long as the one a run ends with.
    dc.SetFont(m_commentPane->GetEdit()->GetFont());
    const int line = dc.GetTextExtent(wxString::FromUTF8(kReadableMessageLine)).x +
                     wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + FromDIP(12);
    return std::max(caption, line);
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
    SetSize(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
    // A window stored on a display that is gone, or larger than this one, is kept on the screen.
    KeepOnScreen(*this);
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
    KeepParameterPaneWideEnough();
    m_parameterPane->m_onLeastWidthChanged = [this] {
        if (KeepParameterPaneWideEnough()) m_dockManager.Update();
    };
}

int CMainFrame::ParameterContentsWidth() const {
    // The fields lay themselves out over the pane's width; the pane table's width is their least.
    return std::max(m_parameterPane->GetContentsLeastSize().x,
                    FromDIP(FindDockedPane(CWndDockedNLSEParameter::kPaneId)->width));
}

bool CMainFrame::KeepParameterPaneWideEnough() {
    // The pane scrolls only vertically: narrower, its controls would go on under its edge or its
    // scroll bar. A stored layout brings the least sizes of its day, so this follows its loading too.
    wxAuiPaneInfo& pane = m_dockManager.GetPane(PaneName(CWndDockedNLSEParameter::kPaneId));
    const int width = ParameterContentsWidth() + CWndDockedNLSEParameter::ScrollBarRoom(this);
    if (!pane.IsOk() || pane.min_size.x == width) return false;
    pane.MinSize(width, pane.min_size.y);
    return true;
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

}  // namespace lumivo
