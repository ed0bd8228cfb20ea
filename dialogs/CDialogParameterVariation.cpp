/*
 * Runs parameter variations from a dialog and shows their results as a chart or a surface. The
 * dialog and its pages work directly on the document's variation settings, with no private copy to
 * discard. TakeValues brings the screen into those settings and ShowValues brings them back, so
 * commands take the values before they act and refresh afterwards. UpdateResultChart rebuilds the
 * picture from the settings and also decides which buttons and base file controls are visible. A
 * run gets the dialog as the window to disable, through a small host adapter.
 */
#include "CDialogParameterVariation.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbook.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "CChartCtrl.h"
#include "CDialogReplaceCommabyDot.h"
#include "CDlgFileListPV.h"
#include "CHeadlessRunHost.h"
#include "CLumivoDoc.h"
#include "CMyButtonWithFileList.h"
#include "CParameterVariationSettings.h"
#include "CParameterVariationSurfaceCtrl.h"
#include "CPropertyPagePV1stParameter.h"
#include "CPropertyPagePV2ndParameter.h"
#include "CPropertyPagePVInitialConditions.h"
#include "CPropertyPagePVPlotAppearance.h"
#include "CPropertyPagePVPlotContent.h"
#include "CWxUiServices.h"
#include "ColorRef.h"
#include "DataExchange.h"
#include "IRunHost.h"
#include "LoopRules.h"
#include "ParameterVariationChart.h"
#include "ParameterVariationPageRules.h"
#include "ResourceImages.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// The run's side of the windows: the dialog is the window a run disables; the progress dialog and the
// message loop are the document's host's, or a host without windows when the document has none.
class CDialogRunHost : public IRunHost {
public:
    // With no host given, m_host refers to the adapter's own headless one, so the forwarding calls
    // below need no null check. A host that is passed in has to outlive the adapter.
    CDialogRunHost(wxWindow& dialog, IRunHost* host)
        : m_dialog(dialog), m_host(host != nullptr ? *host : m_own) {}

    void SetMainWindowTitle(const std::string& text) override { m_host.SetMainWindowTitle(text); }
    // These two answer for the dialog instead of being forwarded; the other calls go to m_host.
    bool IsMainWindowEnabled() override { return m_dialog.IsEnabled(); }
    void EnableMainWindow(bool enable) override { m_dialog.Enable(enable); }
    void CreateProgressDialog() override { m_host.CreateProgressDialog(); }
    void AttachProgressDialog(CThreadInfoStruct& context) override { m_host.AttachProgressDialog(context); }
    void DestroyProgressDialog() override { m_host.DestroyProgressDialog(); }
    bool HasGraphPane() override { return m_host.HasGraphPane(); }
    void NotifyWorkerFinished() override { m_host.NotifyWorkerFinished(); }
    void PumpUntilFinished() override { m_host.PumpUntilFinished(); }

private:
    wxWindow& m_dialog;
    CHeadlessRunHost m_own;
    IRunHost& m_host;
};

constexpr const char* kBaseFileFilter =
    "basis file for parameter variation (*.pv-xml)|*.pv-xml|old file format (*.pvf)|*.pvf||";
constexpr const char* kPictureFilter =
    "Bitmap Files (*.bmp)|*.bmp|Png Files (*.png)|*.png|All Files (*.*)|*.*||";
// Shown and hidden as a group by UpdateResultChart. The "save / load" box is not in the list, so
// that function leaves it visible and it can bring the group back.
constexpr int kBaseFileControls[] = {
    CDialogParameterVariation::kIdBaseFile,       CDialogParameterVariation::kIdSelectBaseFile,
    CDialogParameterVariation::kIdReload,         CDialogParameterVariation::kIdNeglectPlotContent,
    CDialogParameterVariation::kIdReloadGlobally, CDialogParameterVariation::kIdLoadUserDefined};

}  // namespace

CDialogParameterVariation::CDialogParameterVariation(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Parameter Variation") {
    m_book = new wxListbook(this, kIdPages, wxDefaultPosition, wxDefaultSize, wxLB_LEFT);

    auto* baseRow = new wxBoxSizer(wxHORIZONTAL);
    baseRow->Add(new wxCheckBox(this, kIdUseBaseFile, "save / load"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 8);
    baseRow->Add(new wxTextCtrl(this, kIdBaseFile), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    baseRow->Add(new wxButton(this, kIdSelectBaseFile, "select base file"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    baseRow->Add(new wxButton(this, kIdReload, "Reload"), 0, wxALIGN_CENTER_VERTICAL);
    auto* optionRow = new wxBoxSizer(wxHORIZONTAL);
    optionRow->Add(new wxCheckBox(this, kIdNeglectPlotContent, "neglect saved plot content settings"), 0,
                   wxRIGHT, 12);
    optionRow->Add(new wxCheckBox(this, kIdReloadGlobally, "reload propagation parameter globally"), 0,
                   wxRIGHT, 12);
    optionRow->Add(new wxCheckBox(this, kIdLoadUserDefined, "load user defined measurements"), 0);

    m_chart = new CChartCtrl(this, kIdChart, wxDefaultPosition, wxSize(600, 320));
    m_surface = new CParameterVariationSurfaceCtrl(this, wxID_ANY);
    // Chart and surface share one sizer area and UpdateResultChart shows one of them at a time. A
    // hidden window takes no room in a wxWidgets sizer, so the visible one gets the whole area.
    m_surface->Hide();
    auto* chartArea = new wxBoxSizer(wxVERTICAL);
    chartArea->Add(m_chart, 1, wxEXPAND);
    chartArea->Add(m_surface, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdStart, "start"), 0, wxEXPAND | wxRIGHT, 4);
    buttons->Add(new wxButton(this, kIdStartMultiple, "start\nmultiple elements"), 0, wxEXPAND | wxRIGHT, 4);
    buttons->Add(new wxButton(this, kIdSetup, "setup >>"), 0, wxEXPAND | wxRIGHT, 4);
    buttons->AddStretchSpacer();
    m_loadSetup = new CMyButtonWithFileList(this, kIdLoadSetup, "Load Setup");
    m_saveSetup = new CMyButtonWithFileList(this, kIdSaveSetup, "Save Setup");
    m_loadSetup->SetBitmap(LoadResourceBitmap("param-load.png", 16));
    m_saveSetup->SetBitmap(LoadResourceBitmap("param-save.png", 16));
    for (CMyButtonWithFileList* button : {m_loadSetup, m_saveSetup})
        button->SetPopupDialog([](wxWindow* parent) { return new CDlgFileListPV(parent); });
    for (wxWindow* button : {static_cast<wxWindow*>(m_loadSetup), static_cast<wxWindow*>(m_saveSetup),
                             static_cast<wxWindow*>(new wxButton(this, kIdCopyBmp, "Copy BMP")),
                             static_cast<wxWindow*>(new wxButton(this, kIdCopyAscii, "Copy ASCII")),
                             static_cast<wxWindow*>(new wxButton(this, kIdSaveBmp, "Save BMP")),
                             static_cast<wxWindow*>(new wxButton(this, kIdZoomOut, "Zoom Out"))})
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_book, 0, wxEXPAND | wxALL, 8);
    top->Add(baseRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(optionRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(chartArea, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // Fitted now, so that the first showing never squeezes a control; the pages come at opening.
    SetSizerAndFit(top);

    // Both start buttons launch the same run. Whether it covers several elements is held in the
    // settings, and UpdateResultChart shows just the button that fits.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run(false); }, kIdStart);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Run(false); }, kIdStartMultiple);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReload(); }, kIdReload);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            // The click has to be read first: UpdateResultChart ends by writing the members back
            // to the controls and would otherwise undo it.
            UpdateData(true);
            UpdateResultChart();
        },
        kIdUseBaseFile);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectBaseFile(); }, kIdSelectBaseFile);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSetup(); }, kIdSetup);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopyPicture(); }, kIdCopyBmp);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnSavePicture(); }, kIdSaveBmp);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopyAscii(); }, kIdCopyAscii);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnZoomOut(); }, kIdZoomOut);
    // What is typed on the dialog goes into the record before a save from the list writes it.
    // Bound on the button itself, after its own handler, so it runs before the pop-up opens.
    m_saveSetup->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        TakeValues();
        // Passes the click on to the button's own handler; without this the pop-up would not open.
        event.Skip();
    });
    m_book->Bind(wxEVT_LISTBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        // Book events travel up through parent windows, so a book nested inside a page could
        // arrive here too. Its indices would not fit m_pages.
        if (event.GetEventObject() != m_book) return;
        const int old = event.GetOldSelection();
        // The old selection is -1 when no page was selected. A page that refuses in OnKillActive
        // keeps the book where it is.
        if (old >= 0 && old < GetPageCount() && !m_pages[old]->OnKillActive()) event.Veto();
    });
    m_book->Bind(wxEVT_LISTBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        if (event.GetEventObject() != m_book) return;
        // GetPage returns null for an index not yet in m_pages. That matters while CreatePages
        // runs, since AddPage may select a page before it has been pushed to the list.
        if (CParameterVariationPage* page = GetPage(event.GetSelection())) page->OnSetActive();
    });
}

CDialogParameterVariation::~CDialogParameterVariation() = default;

// Accepts any index, including the -1 the book reports when nothing is selected, and answers null
// outside the range. Callers test the result instead of the index.
CParameterVariationPage* CDialogParameterVariation::GetPage(int index) const {
    if (index < 0 || index >= GetPageCount()) return nullptr;
    return m_pages[static_cast<size_t>(index)];
}

CParameterVariationPage* CDialogParameterVariation::ActivePage() const {
    return GetPage(m_book->GetSelection());
}

// Builds the five pages in display order. The position in m_pages must equal the page index in the
// book, because the page handlers and ActivePage use the book's index to look up the page.
void CDialogParameterVariation::CreatePages() {
    CParameterVariationPage* pages[] = {new CPropertyPagePVInitialConditions, new CPropertyPagePV1stParameter,
                                        new CPropertyPagePV2ndParameter, new CPropertyPagePVPlotContent,
                                        new CPropertyPagePVPlotAppearance};
    for (CParameterVariationPage* page : pages) {
        // The links to the dialog, document and parameter set are in place before CreatePage
        // builds the page. The first page is the exception: it is not given the parameter set
        // here.
        page->m_pDialog = this;
        page->m_pDoc = m_pDoc;
        if (page != pages[0]) page->m_pParameter = m_pParameter;
        page->CreatePage(m_book);
        m_book->AddPage(page, wxString::FromUTF8(page->GetCaption()));
        m_pages.push_back(page);
    }
    // The list of page titles keeps a narrow column.
    if (wxListView* list = m_book->GetListView()) list->SetMinSize(wxSize(FromDIP(110), -1));
}

bool CDialogParameterVariation::OnInitDialog() {
    // The template's boxes start cleared and its edit empty, and the base takes them in: a dialog
    // always opens without a base file.
    if (m_pSettings != nullptr) {
        m_pSettings->bUseBaseFile = 0;
        m_pSettings->BaseFileName.clear();
    }
    // The three flags belong to the dialog, not to the settings. They are cleared before the base
    // class call, as are the base file fields above.
    m_bNeglectPlotContent = m_bReloadGlobally = m_bLoadUserDefined = 0;
    CMyDialog::OnInitDialog();
    if (m_pFileListStore != nullptr) {
        // The two buttons get the same list and the same owner; the load flag alone tells them
        // apart.
        for (auto [button, load] : {std::pair{m_loadSetup, true}, std::pair{m_saveSetup, false}}) {
            button->m_pFileListStore = m_pFileListStore;
            button->m_pOwner = this;
            button->m_bLoadMode = load;
        }
    }
    CreatePages();
    // The element labels are set before the active page is filled just below.
    if (m_pDoc != nullptr && m_pSettings != nullptr && m_pSettings->bMultiElementVariation)
        SetElementLabels(*m_pSettings, m_pDoc->ElementFileTable);
    if (CParameterVariationPage* page = ActivePage()) page->UpdateData(false);
    // The pages make the dialog grow after it was mapped, so its least size is the size it grows to:
    // a window manager that applies the new least size to the old size before it gets to the resize
    // answers with a size of its own, which GTK may keep; a lower least size would leave the dialog
    // at the old width, cut and off-centre.
    GetSizer()->SetSizeHints(this);
    UpdateData(false);
    UpdateResultChart();
    Refresh();
    Update();
    return true;
}

void CDialogParameterVariation::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // Without settings nothing is exchanged, not even the three reload flags that the dialog holds
    // itself.
    if (m_pSettings == nullptr) return;
    DDX_Check(pDX, kIdUseBaseFile, m_pSettings->bUseBaseFile);
    DDX_Text(pDX, kIdBaseFile, m_pSettings->BaseFileName);
    DDX_Check(pDX, kIdNeglectPlotContent, m_bNeglectPlotContent);
    DDX_Check(pDX, kIdReloadGlobally, m_bReloadGlobally);
    DDX_Check(pDX, kIdLoadUserDefined, m_bLoadUserDefined);
}

void CDialogParameterVariation::OnCancel() {
    // Closing with Cancel still keeps what was typed: the values go into the document's settings
    // first.
    TakeValues();
    CMyDialog::OnCancel();
}

// Reads the dialog's own controls and the page now in front. The other pages are not read here; a
// page gets its OnKillActive call when the user leaves it.
void CDialogParameterVariation::TakeValues() {
    UpdateData(true);
    if (CParameterVariationPage* page = ActivePage()) page->UpdateData(true);
}

void CDialogParameterVariation::ShowValues() {
    if (CParameterVariationPage* page = ActivePage()) page->UpdateData(false);
    UpdateData(false);
}

void CDialogParameterVariation::PumpMessages() {
    // The argument true makes a nested call return quietly when a yield is already under way,
    // instead of raising an assertion.
    if (wxTheApp != nullptr) wxTheApp->Yield(true);
}

// Rebuilds the grids for nx by ny points. A size that does not fit in memory returns early and
// leaves the existing grids as they are. The size test is skipped if either count is 0 or below,
// and then the binding loops do nothing either: 3 by 0 binds no point, 3 by 2 binds six.
void CDialogParameterVariation::BuildParserGrids(int nx, int ny) {
    if (m_pSettings == nullptr) return;
    if (nx > 0 && ny > 0 && !ParameterVariationFitsInMemory(nx, ny)) return;
    // Shows the wait cursor until the function is left; its destructor restores the old one.
    wxBusyCursor wait;
    BuildParameterVariationGrids(m_pDoc, *m_pSettings, nx, ny);
    // A rebuilt result grid still reads the varied values of its points.
    for (int ix = 0; ix < nx; ++ix)
        for (int iy = 0; iy < ny; ++iy) m_pSettings->BindParameterValues(ix, iy);
}

std::vector<double> CDialogParameterVariation::EvaluateResultList(int ix, int iy) {
    if (m_pSettings == nullptr) return {};
    return m_pSettings->EvaluateResultList(ix, iy);
}

// Rebuilds the chart model and the surface from the settings, then adjusts the visible controls to
// match. It ends with UpdateData(false), which overwrites the dialog's controls, so a caller has
// to take typed values first or they are lost.
void CDialogParameterVariation::UpdateResultChart() {
    if (m_pSettings == nullptr) return;
    CChartModel& model = m_chart->Model();
    ParameterVariationSurface surface;
    const ParameterVariationControls controls = BuildResultChart(*m_pSettings, model, surface);
    FindWindow(kIdSetup)->Show(controls.multiElement);
    FindWindow(kIdStartMultiple)->Show(controls.multiElement);
    FindWindow(kIdStart)->Show(!controls.multiElement);
    for (const int id : kBaseFileControls) FindWindow(id)->Show(controls.baseFile);

    model.chartAreaFill = FromWxColour(GetBackgroundColour());
    model.plotAreaFill = kChartWhite;
    // Remembered because copying and saving the picture must later pick the same view that is on
    // screen.
    m_surfaceShown = surface.shown;
    m_surface->SetSurface(surface, model.chartAreaFill);
    m_chart->Show(!m_surfaceShown);
    m_surface->Show(m_surfaceShown);
    m_chart->Redraw();
    // Showing and hiding controls does not move their neighbours, so the sizers have to be run
    // again.
    Layout();
    UpdateData(false);
}

// Changes the title in the chart model without redrawing; RepaintChart makes it visible. Any axis
// other than x means the left one, which carries the result value.
void CDialogParameterVariation::SetChartAxisTitle(bool xAxis) {
    if (m_pSettings == nullptr) return;
    if (xAxis)
        m_chart->Model().Axis(ChartAxisId::kX).title = ResultChartXTitle(*m_pSettings);
    else
        m_chart->Model().Axis(ChartAxisId::kLeftY).title = ResultChartValueTitle(*m_pSettings);
}

void CDialogParameterVariation::RepaintChart() { m_chart->Redraw(); }

void CDialogParameterVariation::Run(bool reload) {
    if (m_pDoc == nullptr || m_pSettings == nullptr) return;
    // The reload options are read from their boxes first; the run takes the values again itself.
    TakeValues();
    // A copy of the three flags, so the run works with the choices made at its start.
    const ParameterVariationReloadOptions options{m_bNeglectPlotContent, m_bReloadGlobally,
                                                  m_bLoadUserDefined};
    // The adapter and the run are locals, so no pointer to either may be kept after this function
    // returns.
    CDialogRunHost host(*this, m_pDoc->GetRunHost());
    CParameterVariationRun run(*m_pDoc, *m_pSettings, &host, this);
    run.Run(reload, options);
}

void CDialogParameterVariation::OnReload() {
    if (m_pSettings == nullptr) return;
    // A variation over several elements is not reloaded from here; the user gets a message and the
    // settings stay unchanged.
    if (m_pSettings->bMultiElementVariation) {
        Ui().MessageBox(kTextReloadMultiElement, "lumivo", kMbOk | kMbIconInformation);
        return;
    }
    Run(true);
}

void CDialogParameterVariation::OnSelectBaseFile() {
    if (m_pSettings == nullptr) return;
    // Typed values are saved before the file dialog because the refresh at the end rewrites the
    // controls. If the user cancels or the name is empty, the previous base file stays.
    TakeValues();
    std::string chosen;
    if (!Ui().FileDialog(true, std::string(), std::string(), kBaseFileFilter, chosen) || chosen.empty())
        return;
    m_pSettings->BaseFileName = chosen;
    UpdateData(false);
}

void CDialogParameterVariation::OnSetup() {
    if (m_pDoc == nullptr) return;
    TakeValues();
    // Without registered loop dialogs this step is skipped, and the values and the chart are just
    // refreshed.
    if (ILoopDialogs* dialogs = GetLoopDialogs()) dialogs->EditLoopSettings(*m_pDoc);
    ShowValues();
    UpdateResultChart();
}

void CDialogParameterVariation::OnCopyPicture() {
    if (!m_surfaceShown) {
        m_chart->CopyPicture();
        return;
    }
    const wxBitmap picture = m_surface->RenderBitmap(m_chart->Model().chartAreaFill);
    // Ui() may be a different implementation without bitmap support. In that case a temporary
    // CWxUiServices does the copying.
    if (auto* services = dynamic_cast<CWxUiServices*>(&Ui())) {
        services->CopyBitmapToClipboard(picture);
    } else {
        CWxUiServices own;
        own.CopyBitmapToClipboard(picture);
    }
}

void CDialogParameterVariation::OnSavePicture() {
    std::string path;
    if (!Ui().FileDialog(false, "bmp", std::string(), kPictureFilter, path) || path.empty()) return;
    // The surface is rendered on white for a file, whereas the clipboard copy uses the chart
    // area's fill colour.
    const bool saved = m_surfaceShown
                           ? SaveImageFile(m_surface->RenderBitmap(kChartWhite).ConvertToImage(), path)
                           : m_chart->SaveImage(path);
    if (!saved)
        Ui().MessageBox("The picture could not be written to " + path, "lumivo", kMbOk | kMbIconError);
}

void CDialogParameterVariation::OnCopyAscii() {
    if (m_pDoc == nullptr || m_pSettings == nullptr) return;
    CopyNumbersToClipboard(this, BuildResultText(*m_pSettings));
}

void CDialogParameterVariation::OnZoomOut() {
    m_chart->ZoomOut();
    // The click left the focus on the button; this hands it to the chart.
    m_chart->SetFocus();
}

void CDialogParameterVariation::RefreshAfterFileListLoad() {
    // The loaded values go to the screen first. Reading the controls at this point would put the
    // old entries back over them.
    ShowValues();
    UpdateResultChart();
}

// Everything OnInitDialog relies on is set before ShowModal. The pointers lead straight into the
// document, so edits take effect there at once and the document must outlive the dialog. The modal
// result is not used, since there is nothing to copy back or discard.
void OpenParameterVariationDialog(wxWindow* parent, CLumivoDoc& document, bool multiElement) {
    CDialogParameterVariation dialog(parent);
    dialog.m_pParameter = document.GetCurrentParameter(true, true);
    dialog.m_pDoc = &document;
    document.ParameterVariationSettings.bMultiElementVariation = multiElement;
    dialog.m_pSettings = &document.ParameterVariationSettings;
    dialog.m_pFileListStore = &document.PVFileList;
    dialog.ShowModal();
}

}  // namespace lumivo
