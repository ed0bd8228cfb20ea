#pragma once
// The plotter's page of the x axis: the x expression shared by every data set, the axis title, log scale,
// range, interlacing and grids.

#include "CPlotterAxisPage.h"

namespace lumivo {

class CPropertyPagePlotterXAxis : public CPlotterAxisPage {
public:
    static constexpr unsigned kTemplateId = 518;
    CPropertyPagePlotterXAxis();

protected:
    Fields GetFields(CPlotterSettings& s) override;
};

}  // namespace lumivo
