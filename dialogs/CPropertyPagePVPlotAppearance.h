#pragma once
// The "Appearance" page of the parameter variation: lines or surface, markers, legend and line style
// of the result chart.

#include "CParameterVariationPage.h"

namespace lumivo {

class CPropertyPagePVPlotAppearance : public CParameterVariationPage {
public:
    static constexpr unsigned kTemplateId = 528;
    enum {
        kIdSeries = 1981,
        kIdSurface = 1979,
        kIdStatistic = 1986,
        kIdMarker = 1317,
        kIdLegend = 1983,
        kIdLineStyle = 1524,
    };

    CPropertyPagePVPlotAppearance();

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
