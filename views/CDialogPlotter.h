#pragma once
// "Plotter": charts up to seven expressions of the recorded measured values, sample by sample,
// against a shared x expression on a left and a right axis, with presets, mouse zoom, a text copy of
// the numbers and a copy or file of the picture. Its settings are the document's CPlotterSettings:
// every page writes straight into them, so closing in any way keeps the last state.

#include <string>

#include "CDlgGenericFileList.h"
#include "CMyDialog.h"
#include "CPlotterData.h"

namespace lumivo {

class CChartCtrl;
class CFileListStore;
class CMyButtonWithFileList;
class CNavigationSheet;
class CPlotterSettings;
class CValueSeries;

class CDialogPlotter : public CMyDialog, public IFileListOwner {
public:
    static constexpr unsigned kTemplateId = 455;
    enum {
        kIdRedraw = 1556,
        kIdPresets = 1616,
        kIdLoadPlot = 1918,
        kIdSavePlot = 1917,
        kIdCopyBmp = 1916,
        kIdZoomOut = 1409,
        kIdSaveBmp = 1422,
        kIdCopyAscii = 1423,
        kIdChart = 1543,
        kIdSheet = 2118,
        kIdRefreshControls = 2146,
    };
    // The pages of the sheet in order: x axis, the seven data sets, left and right y axis, appearance.
    static constexpr int kFirstDataPage = 1;

    explicit CDialogPlotter(wxWindow* parent = nullptr);

    // Rebuilds the chart and the copy text from the settings.
    void UpdatePlots();
    // Data exchange on the dialog, the sheet's active page and every data page.
    void UpdateAllData(bool saveAndValidate);
    // Command 2146, also called by the list of plot definitions after it loaded one.
    void OnRefreshControls();
    // A plot definition was loaded from the list of "Load Plot": the pages and the chart show it.
    void RefreshAfterFileListLoad() override;
    // "redraw": reads the dialog and the active page, draws, writes both back.
    void OnRedraw();

    virtual CChartModel* GetChart();
    virtual CChartCtrl* GetChartCtrl();
    CNavigationSheet* GetSheet() const { return m_sheet; }
    // The text form of the last drawn chart; empty before the first drawing.
    std::string GetCopyText() const;

    // Set by the opener before the modal run; none is owned.
    CPlotterSettings* m_pSettings = nullptr;
    CValueSeries* m_pSeries = nullptr;  // one recorded series per measured-value row (205)
    CFileListStore* m_pPlotFileList = nullptr;
    int m_nPresetIndex = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int SampleCount() const;
    void OnPreset();
    void OnCopyBmp();
    void OnSaveBmp();
    void OnCopyAscii();

    CChartCtrl* m_chart = nullptr;
    CNavigationSheet* m_sheet = nullptr;
    CMyButtonWithFileList* m_loadPlot = nullptr;
    CMyButtonWithFileList* m_savePlot = nullptr;
    CPlotterData m_data;
    bool m_drawn = false;
    bool m_pagesAdded = false;
};

class CLumivoDoc;
// Command 33104 "Plotter": runs the plotter without parent on the document's plotter settings, its
// list of plot definitions and the recorded series.
void RunPlotter(CLumivoDoc& document);

}  // namespace lumivo
