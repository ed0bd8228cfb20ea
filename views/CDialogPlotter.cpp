/*
 * Joins a chart, a sheet of settings pages and a row of command buttons around one
 * CPlotterSettings that belongs to the opener. Edits flow from the controls through data exchange
 * into the settings, and UpdatePlots turns the settings and the recorded series into chart and
 * copy text. Drawing can change the settings, so the handlers that draw from edits load the
 * controls again afterwards. The opener must set the pointers before the modal run, because
 * OnInitDialog hands them to the buttons and pages.
 */
#include "CDialogPlotter.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>

#include "CChartCtrl.h"
#include "CDialogReplaceCommabyDot.h"
#include "CDlgFileListPlotter.h"
#include "CLumivoDoc.h"
#include "CMyButtonWithFileList.h"
#include "CNavigationSheet.h"
#include "CPlotterSettings.h"
#include "CPropertyPagePlotterAppearance.h"
#include "CPropertyPagePlotterDataY.h"
#include "CPropertyPagePlotterLeftY.h"
#include "CPropertyPagePlotterRightY.h"
#include "CPropertyPagePlotterXAxis.h"
#include "CValueSeries.h"
#include "ColorRef.h"
#include "DataExchange.h"
#include "RecordedSeries.h"
#include "ResourceImages.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// Pairs of label and pattern separated by '|' and closed by "||".
constexpr const char* kImageFilter =
    "Bitmap Files (*.bmp)|*.bmp|Png Files (*.png)|*.png|All Files (*.*)|*.*||";

}  // namespace

CDialogPlotter::CDialogPlotter(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Plotter") {
    const int gap = FromDIP(6);
    // The chart grows with the dialog; its first height leaves the whole plotter room on a 1280 x 800 screen.
    m_chart = new CChartCtrl(this, kIdChart, wxDefaultPosition, FromDIP(wxSize(860, 340)));
    m_sheet = new CNavigationSheet(this, kIdSheet, 120);

    auto* presets = new wxChoice(this, kIdPresets);
    for (const std::string& item : PlotterPresetItems()) presets->Append(wxString::FromUTF8(item));
    // Carries wxID_OK although it reads "back": there is no separate Cancel button, as both ways
    // of closing keep the edits.
    auto* back = new wxButton(this, wxID_OK, "back");
    back->SetDefault();

    m_loadPlot = new CMyButtonWithFileList(this, kIdLoadPlot, "Load Plot");
    m_savePlot = new CMyButtonWithFileList(this, kIdSavePlot, "Save Plot");
    m_loadPlot->SetBitmap(LoadResourceBitmap("open.png", FromDIP(16)));
    m_savePlot->SetBitmap(LoadResourceBitmap("save.png", FromDIP(16)));
    // The buttons get a factory and not a dialog, so a new list dialog is made on each call, with
    // the parent it is given.
    for (CMyButtonWithFileList* button : {m_loadPlot, m_savePlot})
        button->SetPopupDialog([](wxWindow* parent) { return new CDlgFileListPlotter(parent); });

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(back, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, kIdRedraw, "redraw"), 0, wxRIGHT, gap);
    buttons->Add(presets, 0, wxALIGN_CENTER_VERTICAL);
    buttons->AddStretchSpacer();
    buttons->Add(m_loadPlot, 0, wxRIGHT, gap / 2);
    buttons->Add(m_savePlot, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, kIdCopyBmp, "Copy BMP"), 0, wxRIGHT, gap / 2);
    buttons->Add(new wxButton(this, kIdZoomOut, "Zoom Out"), 0, wxRIGHT, gap / 2);
    buttons->Add(new wxButton(this, kIdSaveBmp, "Save BMP"), 0, wxRIGHT, gap / 2);
    buttons->Add(new wxButton(this, kIdCopyAscii, "Copy ASCII"), 0);

    auto* top = new wxBoxSizer(wxVERTICAL);
    // Proportion 1 gives the chart all additional height; the sheet and the buttons keep theirs.
    top->Add(m_chart, 1, wxEXPAND | wxALL, gap);
    top->Add(m_sheet, 0, wxEXPAND | wxLEFT | wxRIGHT, gap);
    top->Add(buttons, 0, wxEXPAND | wxALL, gap);
    // The dialog is not fitted here because the sheet has no pages yet. OnInitDialog does it once
    // they are added.
    SetSizer(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnRedraw(); }, kIdRedraw);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnPreset(); }, kIdPresets);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopyBmp(); }, kIdCopyBmp);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { m_chart->ZoomOut(); }, kIdZoomOut);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSaveBmp(); }, kIdSaveBmp);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopyAscii(); }, kIdCopyAscii);
    // Lets the refresh also be triggered as a command with this id, without a button for it.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnRefreshControls(); }, kIdRefreshControls);
}

bool CDialogPlotter::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // Both buttons work on the same list of plot definitions; this flag alone tells loading from
    // saving.
    m_loadPlot->m_bLoadMode = true;
    m_savePlot->m_bLoadMode = false;
    for (CMyButtonWithFileList* button : {m_loadPlot, m_savePlot}) {
        button->m_pFileListStore = m_pPlotFileList;
        button->m_pOwner = this;
    }

    // Fonts that are not set yet take the chart's own font of the x axis labels (before the appearance
    // page first shows them).
    if (m_pSettings) SetDefaultPlotterFonts(*m_pSettings, CChartModel().Axis(ChartAxisId::kX).labelFont);
    // The pages are built here and not in the constructor because they need the settings, the
    // document and the sample count, which the opener sets after construction. The flag keeps a
    // second initialisation from adding them twice.
    if (!m_pagesAdded) {
        m_pagesAdded = true;
        const int n = SampleCount();
        std::vector<CPlotterPropertyPage*> pages;
        pages.push_back(new CPropertyPagePlotterXAxis());
        // Data set k must land on page kFirstDataPage + k, as UpdateAllData finds it by that
        // index. The x axis page takes index 0, so the first data set is page 1 and the third page
        // 3. A page inserted before them needs a new kFirstDataPage.
        for (int k = 0; k < kPlotterDataSetCount; ++k) pages.push_back(new CPropertyPagePlotterDataY(k, n));
        pages.push_back(new CPropertyPagePlotterLeftY());
        pages.push_back(new CPropertyPagePlotterRightY());
        pages.push_back(new CPropertyPagePlotterAppearance());
        for (CPlotterPropertyPage* page : pages) {
            // The pointers are set before the page is handed to the sheet, so the sheet never gets
            // a page without settings.
            page->m_pSettings = m_pSettings;
            page->m_pPlotter = this;
            page->m_pDoc = m_pDoc;
            m_sheet->AddPropertyPage(page);
        }
        m_sheet->Finish();
        // Only now does the sheet know its size, so the smallest size of the dialog and its first
        // size are taken here.
        GetSizer()->SetSizeHints(this);
        Fit();
    }

    m_nPresetIndex = 0;
    UpdateAllData(false);
    UpdatePlots();
    // The automatic ranges the drawing found show at once.
    UpdateAllData(false);
    return true;
}

// UpdateAllData reports no result, so a field that cannot be read does not hold the dialog open.
void CDialogPlotter::OnOK() {
    UpdateAllData(true);
    CloseDialog(wxID_OK);
}

void CDialogPlotter::OnCancel() {
    // Esc and the close box keep the edits too.
    UpdateAllData(true);
    CloseDialog(wxID_CANCEL);
}

void CDialogPlotter::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_ComboIndex(pDX, kIdPresets, m_nPresetIndex);
}

// The length of the first series stands for all of them; without series it is 0.
int CDialogPlotter::SampleCount() const { return m_pSeries != nullptr ? m_pSeries[0].count : 0; }

CChartModel* CDialogPlotter::GetChart() { return m_chart != nullptr ? &m_chart->Model() : nullptr; }

CChartCtrl* CDialogPlotter::GetChartCtrl() { return m_chart; }

// m_data holds text only after UpdatePlots has evaluated it, which m_drawn records.
std::string CDialogPlotter::GetCopyText() const { return m_drawn ? m_data.CopyText() : std::string(); }

// The order matters: OrderWindows first puts the windows in the settings in order for the sample
// count, Evaluate computes from those settings, and FillChart passes the result to the chart
// model. Without settings nothing happens; without a chart only the windows are ordered.
void CDialogPlotter::UpdatePlots() {
    if (m_pSettings == nullptr) return;
    CPlotterData::OrderWindows(*m_pSettings, SampleCount());
    if (m_chart == nullptr) return;
    m_data.Evaluate(*m_pSettings, m_pSeries);
    // The dialog's background colour goes in as the chart's surroundings, so the chart blends into
    // the dialog.
    m_data.FillChart(*m_pSettings, m_chart->Model(), FromWxColour(GetBackgroundColour()));
    m_drawn = true;
    m_chart->Redraw();
}

// Exchanges the dialog, then the active page, then the data pages. The axis and appearance pages
// take part only while one of them is active.
void CDialogPlotter::UpdateAllData(bool saveAndValidate) {
    UpdateData(saveAndValidate);
    // Guards against calls before the pages exist. The last data page has index kFirstDataPage +
    // kPlotterDataSetCount - 1, so with seven sets at least 8 pages are needed.
    if (m_sheet->GetPropertyPageCount() < kFirstDataPage + kPlotterDataSetCount) return;
    CMyPropertyPage* active = m_sheet->GetActivePage();
    if (active != nullptr) active->UpdateData(saveAndValidate);
    for (int k = 0; k < kPlotterDataSetCount; ++k) {
        CMyPropertyPage* page = m_sheet->GetPropertyPage(kFirstDataPage + k);
        // The active page may itself be a data page and has then been exchanged already.
        if (page != active) page->UpdateData(saveAndValidate);
    }
}

void CDialogPlotter::OnRefreshControls() { UpdateAllData(false); }

void CDialogPlotter::RefreshAfterFileListLoad() {
    // The loaded definition is already in the settings, so the controls are only written, never
    // read; reading them first would overwrite it with the old entries.
    OnRefreshControls();
    UpdatePlots();
}

void CDialogPlotter::OnRedraw() {
    CMyPropertyPage* page = m_sheet->GetActivePage();
    // A field that holds no number keeps the chart as it is until it is mended.
    if (!UpdateData(true) || (page != nullptr && !page->UpdateData(true))) return;
    UpdatePlots();
    // UpdatePlots may have reordered windows or found automatic ranges, so the controls are loaded
    // again to show what was drawn.
    UpdateData(false);
    if (page != nullptr) page->UpdateData(false);
}

void CDialogPlotter::OnPreset() {
    // Reading the dialog brings the chosen entry into m_nPresetIndex, which the next call uses.
    if (m_pSettings == nullptr || !UpdateData(true)) return;
    ApplyPlotterPreset(*m_pSettings, m_nPresetIndex, SampleCount());
    // The choice goes back to its first entry; the preset itself now lives in the settings, which
    // the next two calls show.
    m_nPresetIndex = 0;
    UpdateAllData(false);
    UpdatePlots();
}

void CDialogPlotter::OnCopyBmp() {
    if (m_pSettings == nullptr) return;
    CChartModel& chart = m_chart->Model();
    // The copied picture gets no fill around the plot and the chosen background inside it. The
    // chart must be redrawn before CopyPicture for the new fills to show.
    chart.chartAreaFill = kChartNoFill;
    chart.plotAreaFill = m_pSettings->chart_bk_clr;
    m_chart->Redraw();
    m_chart->CopyPicture();
    OnRedraw();
}

void CDialogPlotter::OnSaveBmp() {
    std::string path;
    if (!Ui().FileDialog(false, "bmp", std::string(), kImageFilter, path) || path.empty()) return;
    CChartModel& chart = m_chart->Model();
    // The saved file gets white surroundings instead of the dialog's colour.
    chart.chartAreaFill = kChartWhite;
    m_chart->Redraw();
    const bool saved = m_chart->SaveImage(path);
    // Puts back the colour that UpdatePlots also uses. The result of saving is kept aside so that
    // the screen is restored before a message appears.
    chart.chartAreaFill = FromWxColour(GetBackgroundColour());
    m_chart->Redraw();
    if (!saved)
        Ui().MessageBox("The picture could not be saved to '" + path + "'.", "lumivo", kMbOk | kMbIconError);
}

void CDialogPlotter::OnCopyAscii() {
    if (m_pDoc == nullptr) return;
    // The text is that of the last drawing, so edits made since then are not in it until a redraw.
    CopyNumbersToClipboard(this, GetCopyText());
}

// The pointers are set between construction and ShowModal because OnInitDialog reads them. The
// pages edit the document's settings directly, so the result of the modal run does not matter and
// Cancel undoes nothing.
void RunPlotter(CLumivoDoc& document) {
    CDialogPlotter dialog(nullptr);
    dialog.m_pDoc = &document;
    dialog.m_pSettings = &document.PlotterSettings;
    dialog.m_pPlotFileList = &document.PlotFileList;
    dialog.m_pSeries = RecordedSeries;
    dialog.ShowModal();
}

}  // namespace lumivo
