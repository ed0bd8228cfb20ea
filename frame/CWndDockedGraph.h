#pragma once
// The docking pane "Measured Graphs" (pane 103): one recorded measured value against another over
// the last run. Two lists choose the rows (x: M1, y: M0 at start), two boxes make the axes
// logarithmic, and four buttons, whose commands the main frame routes back to the pane, copy the
// pairs as text, copy or save the picture and undo the zoom. The central update rebuilds it after a run.

#include <wx/panel.h>

#include "CDataExchange.h"

namespace lumivo {

class CChartCtrl;
class CIntSeries;
class CValueSeries;

class CWndDockedGraph : public wxPanel {
public:
    enum {
        kIdCopyAscii = 2181,
        kIdCopyBmp = 2182,
        kIdSaveBmp = 2183,
        kIdZoomOut = 2184,
        kIdRowX = 1966,
        kIdRowY = 1971,
        kIdLogX = 1480,
        kIdLogY = 1317,
        kIdChart = 2180,
    };

    explicit CWndDockedGraph(wxWindow* parent);

    // Rebuilds the chart from the recorded series; the argument is not used.
    void UpdateGraph(bool rebuild = true);
    // Lets the chart draw anew and repaints the pane at once.
    void RecalculateGraph();
    // Data exchange: the row lists and the log boxes with the members.
    bool UpdateData(bool saveAndValidate = true);

    // The commands of the four buttons, as the main frame calls them.
    void OnCopyAscii();
    void OnCopyBmp();
    void OnSaveBmp();
    void OnZoomOut();

    CChartCtrl* GetChartCtrl() const { return m_chart; }
    // The pane's width at which its check boxes and buttons stand in one row.
    int GetOneRowWidth() const;

    bool bLogX = false;
    bool bLogY = false;
    int nRowX;
    int nRowY;
    // The recorded series and marks the pane shows (one per table row); the process-wide record
    // unless a test gives others.
    CValueSeries* m_pSeries;
    CIntSeries* m_pMarks;

private:
    void DoDataExchange(CDataExchange* pDX);
    void OnRowChosen();
    void OnLogChanged();
    void ApplyLogScales();

    CChartCtrl* m_chart = nullptr;
    wxSizer* m_tools = nullptr;
};

}  // namespace lumivo
