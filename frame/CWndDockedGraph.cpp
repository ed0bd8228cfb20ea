#include "CWndDockedGraph.h"

#include <dlfcn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/wrapsizer.h>

#include <mutex>

#include "CChartCtrl.h"
#include "CDialogReplaceCommabyDot.h"
#include "CMainFrame.h"
#include "ColorRef.h"
#include "DataExchange.h"
#include "DockedPaneTable.h"
#include "MeasuredGraph.h"
#include "PlotterPageRules.h"
#include "ProgressStateMutex.h"
#include "RecordedSeries.h"
#include "TKeptWhole.h"
#include "UiServices.h"

namespace lumivo {

namespace {

constexpr const char* kImageFilter =
    "Bitmap Files (*.bmp)|*.bmp|Png Files (*.png)|*.png|All Files (*.*)|*.*||";

// GTK fits a drop-down list to its widest row: each time the list's look changes (the main window
// is disabled for a run, the progress window takes the focus, the window is enabled again) it lays
// out every one of its rows anew, for both lists of all measured values, several times a run. The
// pane's sizer gives the lists their width, so the list is sized by the row it shows instead. The
// toolkit's functions are looked up when the program runs: the program is not built against GTK
// itself, and under another toolkit the lists stay as they are.
void SizeListByShownRow(wxChoice* list) {
    using TypeGetter = unsigned long (*)();
    using TypeCheck = int (*)(void*, unsigned long);
    using ChildGetter = void* (*)(void*);
    using FitSetter = void (*)(void*, int);
    static const auto cellViewType =
        reinterpret_cast<TypeGetter>(dlsym(RTLD_DEFAULT, "gtk_cell_view_get_type"));
    static const auto isA = reinterpret_cast<TypeCheck>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto child = reinterpret_cast<ChildGetter>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
    static const auto fitModel =
        reinterpret_cast<FitSetter>(dlsym(RTLD_DEFAULT, "gtk_cell_view_set_fit_model"));
    if (cellViewType == nullptr || isA == nullptr || child == nullptr || fitModel == nullptr) return;
    void* shown = child(list->GetHandle());
    if (shown != nullptr && isA(shown, cellViewType()) != 0) fitModel(shown, 0);
}

wxChoice* MakeRowList(wxWindow* parent, int id) {
    auto* list = new wxChoice(parent, id, wxDefaultPosition, wxSize(parent->FromDIP(120), -1));
    for (const std::string& item : MeasuredValueReferenceItems()) list->Append(wxString::FromUTF8(item));
    SizeListByShownRow(list);
    return list;
}

}  // namespace

CWndDockedGraph::CWndDockedGraph(wxWindow* parent)
    : wxPanel(parent, kGraphPaneId),
      nRowX(kGraphDefaultRowX),
      nRowY(kGraphDefaultRowY),
      m_pSeries(RecordedSeries),
      m_pMarks(RecordedMarks) {
    const int gap = FromDIP(4);
    auto* rows = new wxBoxSizer(wxHORIZONTAL);
    rows->Add(MakeRowList(this, kIdRowX), 1, wxRIGHT, gap);
    rows->Add(MakeRowList(this, kIdRowY), 1);

    auto* tools = new wxWrapSizer(wxHORIZONTAL);
    m_tools = tools;
    const wxSizerFlags centred = wxSizerFlags().CentreVertical().Border(wxRIGHT | wxBOTTOM, gap);
    tools->Add(new TKeptWhole<wxCheckBox>(this, kIdLogX, "log x"), centred);
    tools->Add(new TKeptWhole<wxCheckBox>(this, kIdLogY, "log y"), centred);
    for (const auto& [id, label] : {std::pair<int, const char*>{kIdCopyAscii, "Copy ASCII"},
                                    {kIdCopyBmp, "Copy BMP"},
                                    {kIdSaveBmp, "Save BMP"},
                                    {kIdZoomOut, "Zoom Out"}}) {
        tools->Add(new TKeptWhole<wxButton>(this, id, label), centred);
        // The buttons' commands go to the main frame, which acts on its graph pane.
        Bind(
            wxEVT_BUTTON,
            [id](wxCommandEvent&) {
                if (CMainFrame* frame = CMainFrame::Get()) frame->Router().Route(static_cast<unsigned>(id));
            },
            id);
    }

    m_chart = new CChartCtrl(this, kIdChart, wxDefaultPosition, FromDIP(wxSize(380, 160)));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(rows, 0, wxEXPAND | wxALL, gap);
    top->Add(tools, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    top->Add(m_chart, 1, wxEXPAND);
    SetSizer(top);

    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnRowChosen(); }, kIdRowX);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnRowChosen(); }, kIdRowY);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnLogChanged(); }, kIdLogX);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnLogChanged(); }, kIdLogY);

    ApplyLogScales();
    UpdateGraph();
    UpdateData(false);
}

int CWndDockedGraph::GetOneRowWidth() const {
    int width = 2 * FromDIP(4);
    for (const wxSizerItem* item : m_tools->GetChildren()) width += item->GetMinSizeWithBorder().x;
    return width;
}

bool CWndDockedGraph::UpdateData(bool saveAndValidate) {
    return RunDataExchange(this, saveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

void CWndDockedGraph::DoDataExchange(CDataExchange* pDX) {
    DDX_ComboIndex(pDX, kIdRowX, nRowX);
    DDX_ComboIndex(pDX, kIdRowY, nRowY);
    DDX_CheckBool(pDX, kIdLogX, bLogX);
    DDX_CheckBool(pDX, kIdLogY, bLogY);
}

void CWndDockedGraph::UpdateGraph(bool) {
    MeasuredGraphLook look;
    look.seriesColour = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
    look.plotAreaFill = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    look.chartAreaFill = FromWxColour(GetBackgroundColour());
    {
        // The record is the run's; a run that is still writing it waits until the graph has read it.
        std::lock_guard lock(GetProgressStateMutex());
        BuildMeasuredGraph(nRowX, nRowY, m_pSeries, m_pMarks, look, m_chart->Model());
    }
    m_chart->Redraw();
}

void CWndDockedGraph::RecalculateGraph() {
    m_chart->Redraw();
    Refresh();
    Update();
}

void CWndDockedGraph::OnRowChosen() {
    const auto* x = static_cast<wxChoice*>(FindWindow(kIdRowX));
    const auto* y = static_cast<wxChoice*>(FindWindow(kIdRowY));
    if (x->GetSelection() == nRowX && y->GetSelection() == nRowY) return;
    nRowX = x->GetSelection();
    nRowY = y->GetSelection();
    UpdateGraph();
}

void CWndDockedGraph::OnLogChanged() {
    UpdateData(true);
    ApplyLogScales();
    m_chart->Redraw();
}

void CWndDockedGraph::ApplyLogScales() {
    m_chart->Model().Axis(ChartAxisId::kX).logarithmic = bLogX;
    m_chart->Model().Axis(ChartAxisId::kLeftY).logarithmic = bLogY;
}

void CWndDockedGraph::OnCopyAscii() {
    bool decimalPoint = true;
    if (!AskDecimalSeparator(this, decimalPoint)) return;
    // Buttons take clicks only while no run writes the record (the main window is disabled during one).
    CopyMeasuredGraph(nRowX, nRowY, m_pSeries, decimalPoint);
}

void CWndDockedGraph::OnCopyBmp() {
    CChartModel& chart = m_chart->Model();
    const uint32_t surround = chart.chartAreaFill;
    chart.chartAreaFill = kChartWhite;
    m_chart->CopyPicture();
    chart.chartAreaFill = surround;
}

void CWndDockedGraph::OnSaveBmp() {
    std::string path;
    if (!Ui().FileDialog(false, "bmp", std::string(), kImageFilter, path) || path.empty()) return;
    if (!m_chart->SaveImage(path))
        Ui().MessageBox("The picture could not be saved to '" + path + "'.", "lumivo", kMbOk | kMbIconError);
}

void CWndDockedGraph::OnZoomOut() { m_chart->ZoomOut(); }

}  // namespace lumivo
