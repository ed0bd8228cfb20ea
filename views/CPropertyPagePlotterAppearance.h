#pragma once
// The plotter's page of fonts, legend and background: size and weight of the axis labels and of the
// axis titles (a weight outside 100 .. 800 becomes 400, a size below 4 becomes 4), the legend's
// place as six exclusive boxes with its overlay, and the plot area's fill.

#include "CPlotterPropertyPage.h"

namespace lumivo {

class CPropertyPagePlotterAppearance : public CPlotterPropertyPage {
public:
    static constexpr unsigned kTemplateId = 519;
    enum {
        kIdLabelSize = 1627,
        kIdLabelWeight = 1629,
        kIdNameSize = 1631,
        kIdNameWeight = 1633,
        kIdOverlay = 1696,
        kIdChartFill = 2077,
    };

    CPropertyPagePlotterAppearance();

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
