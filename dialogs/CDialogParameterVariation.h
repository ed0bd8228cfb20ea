#pragma once
// "Parameter Variation": edits the document's parameter-variation record through five pages, starts
// and reloads variations, shows their result chart (lines, or a surface of two varied parameters)
// and copies the results as text or picture. The record belongs to the document, so everything
// stays when the dialog closes. The run itself is CParameterVariationRun; the dialog is its window.

#include <memory>
#include <vector>

#include "CDlgGenericFileList.h"
#include "CMyDialog.h"
#include "CParameterVariationRun.h"

class wxListbook;

namespace lumivo {

class CChartCtrl;
class CFileListStore;
class CMyButtonWithFileList;
class CParameterVariationPage;
class CParameterVariationSettings;
class CParameterVariationSurfaceCtrl;

class CDialogParameterVariation : public CMyDialog, public IParameterVariationWindow, public IFileListOwner {
public:
    static constexpr unsigned kTemplateId = 390;
    enum {
        kIdPages = 1866,
        kIdUseBaseFile = 1480,
        kIdBaseFile = 2188,
        kIdSelectBaseFile = 2187,
        kIdReload = 2170,
        kIdNeglectPlotContent = 2185,
        kIdReloadGlobally = 1318,
        kIdLoadUserDefined = 2186,
        kIdChart = 1951,
        kIdStart = 2045,
        kIdStartMultiple = 1509,
        kIdSetup = 1421,
        kIdLoadSetup = 2148,
        kIdSaveSetup = 2147,
        kIdCopyBmp = 1916,
        kIdCopyAscii = 1423,
        kIdSaveBmp = 1422,
        kIdZoomOut = 1409,
    };
    static constexpr const char* kTextReloadMultiElement =
        "Currently, reload does not work for multi-element parameter variations.";

    explicit CDialogParameterVariation(wxWindow* parent);
    ~CDialogParameterVariation() override;

    // Set by the opener before ShowModal; not owned.
    CParameterVariationSettings* m_pSettings = nullptr;
    CFileListStore* m_pFileListStore = nullptr;
    // The reload options.
    int m_bNeglectPlotContent = 0;
    int m_bReloadGlobally = 0;
    int m_bLoadUserDefined = 0;

    // Rebuilds the three parser grids for nx by ny points (when they fit into memory) and binds each
    // result parser to its point's varied values.
    void BuildParserGrids(int nx, int ny);
    std::vector<double> EvaluateResultList(int ix, int iy);
    // Builds the whole chart from the record and shows the run and base-file controls it asks for.
    void UpdateResultChart() override;
    // Starts a run (reload false) or a replay of the base file's run.
    void Run(bool reload);
    // Sets the title of the chart's x axis (true) or value axis from the record, without rebuilding.
    void SetChartAxisTitle(bool xAxis);
    void RepaintChart();

    CChartCtrl* GetChartCtrl() const { return m_chart; }
    CParameterVariationSurfaceCtrl* GetSurfaceCtrl() const { return m_surface; }
    wxListbook* GetPageControl() const { return m_book; }
    CParameterVariationPage* GetPage(int index) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

    // IParameterVariationWindow
    void TakeValues() override;
    void ShowValues() override;
    void PumpMessages() override;

    // IFileListOwner: a definition was loaded from the list of "Load Setup".
    void RefreshAfterFileListLoad() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

private:
    void CreatePages();
    void OnReload();
    void OnSelectBaseFile();
    void OnSetup();
    void OnCopyPicture();
    void OnSavePicture();
    void OnCopyAscii();
    void OnZoomOut();
    CParameterVariationPage* ActivePage() const;

    wxListbook* m_book = nullptr;
    std::vector<CParameterVariationPage*> m_pages;  // owned by the book
    CChartCtrl* m_chart = nullptr;
    CParameterVariationSurfaceCtrl* m_surface = nullptr;
    CMyButtonWithFileList* m_loadSetup = nullptr;
    CMyButtonWithFileList* m_saveSetup = nullptr;
    bool m_surfaceShown = false;
};

// Commands 33012 (single element) and 32921 (multi-element): the dialog on the document's record,
// with bMultiElementVariation as the command asks, the current parameter set for the pages (after the
// element-parameter pane stored its edits) and the list of recent definition files; modal.
void OpenParameterVariationDialog(wxWindow* parent, CLumivoDoc& document, bool multiElement);

}  // namespace lumivo
