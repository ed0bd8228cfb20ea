#pragma once
// "Results": the results of a rate-equation gain element over position (pumps, signals, inversion
// or heat load) with the gain, minimum and maximum of the first pump and the signal of each
// direction; single curves copy as text, the chart as a picture.

#include "CMyDialog.h"
#include "CRateEquationResults.h"
#include "ColorRef.h"

namespace lumivo {

class CChartCtrl;
class CChartModel;
class CNLSEParameter;

class CDialogRateEquationAccess : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 122;
    enum {
        kIdChart = 1253,
        kIdShowForwardPump = 1317,
        kIdShowForwardSignal = 1327,
        kIdShowBackwardPump = 1406,
        kIdShowBackwardSignal = 1412,
        kIdInversion = 1480,
        kIdHeat = 1483,
        kIdForwardPumpGain = 1019,
        kIdForwardPumpMin = 1076,
        kIdForwardPumpMax = 1092,
        kIdForwardSignalGain = 1033,
        kIdForwardSignalMin = 1079,
        kIdForwardSignalMax = 1095,
        kIdBackwardPumpGain = 1072,
        kIdBackwardPumpMin = 1150,
        kIdBackwardPumpMax = 1170,
        kIdBackwardSignalGain = 1118,
        kIdBackwardSignalMin = 1159,
        kIdBackwardSignalMax = 1034,
        kIdInversionFirst = 1180,
        kIdInversionSecond = 1041,
        kIdForwardPumpColour = 1921,
        kIdForwardSignalColour = 1919,
        kIdBackwardPumpColour = 1925,
        kIdBackwardSignalColour = 1923,
        kIdSecondAxisColour = 1574,
        kIdCopyForwardPump = 1927,
        kIdCopyForwardSignal = 1929,
        kIdCopyBackwardPump = 1931,
        kIdCopyBackwardSignal = 1933,
        kIdCopyInversion = 1935,
        kIdLegend = 1425,
        kIdOverlay = 1426,
        kIdMarkers = 1427,
        kIdLabels = 1917,
        kIdCopyChart = 1937,
        kIdSaveChart = 1939,
        kIdZoomOut = 1432,
    };

    explicit CDialogRateEquationAccess(wxWindow* parent);

    // What the chart shows, and the chart control itself.
    virtual CChartModel& GetChartModel();
    virtual CChartCtrl* GetChartCtrl() { return m_chart; }
    const CRateEquationResults& GetResults() const { return m_results; }

    CNLSEParameter* m_pSource = nullptr;  // whose results are shown; not owned

    bool m_bForwardPumps = true;
    bool m_bForwardSignal = true;
    bool m_bBackwardPumps = true;
    bool m_bBackwardSignal = true;
    bool m_bInversion = true;
    bool m_bHeat = false;
    bool m_bLegend = false;
    bool m_bOverlay = false;
    bool m_bMarkers = false;
    bool m_bLabels = false;
    ColorRef m_forwardPumpColour = MakeRgb(255, 0, 0);
    ColorRef m_forwardSignalColour = MakeRgb(0, 0, 255);
    ColorRef m_backwardPumpColour = MakeRgb(196, 0, 0);
    ColorRef m_backwardSignalColour = MakeRgb(0, 0, 196);
    ColorRef m_secondAxisColour = MakeRgb(0, 0, 0);

    // Rebuilds the chart from the source and the options and redraws it; keeps the figures when
    // there are no results.
    void BuildChart();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // A box, colour or option changed: store, rebuild, repaint.
    void OnChartOption();
    void CopyCurve(int buttonId);

    void SaveChartPicture();

    CRateEquationResults m_results;
    CChartCtrl* m_chart = nullptr;
};

// What the document's "Access Results" does: shows the results of parameter (may be null).
void ShowRateEquationResults(wxWindow* parent, CNLSEParameter* parameter);

}  // namespace lumivo
