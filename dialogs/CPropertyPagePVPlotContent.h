#pragma once
// The "Plot Content" page of the parameter variation: the expressions of the chart's x value, y value
// and results, a look-up of the measured values, the axis scales and titles, and extra points.

#include "CParameterVariationPage.h"

class wxChoice;

namespace lumivo {

class CPropertyPagePVPlotContent : public CParameterVariationPage {
public:
    static constexpr unsigned kTemplateId = 526;
    enum {
        kIdDisplayX = 2009,
        kIdDisplayYLabel = 2051,
        kIdDisplayY = 2012,
        kIdResult = 2006,
        kIdUpdate = 1478,
        kIdLookUp = 1956,
        kIdLogX = 1960,
        kIdLogY = 1958,
        kIdAutoX = 1495,
        kIdXTitle = 1496,
        kIdAutoY = 2037,
        kIdYTitle = 2035,
        kIdAdditionalValues = 2103,
    };

    CPropertyPagePVPlotContent();

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ApplyRules();
    void OnTitleChanged(bool xTitle);

    wxChoice* m_lookUp = nullptr;
};

}  // namespace lumivo
