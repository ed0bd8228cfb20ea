#pragma once
// The plotter's page of the right y axis: title, log scale, range, interlacing and grids.

#include "CPlotterAxisPage.h"

namespace lumivo {

class CPropertyPagePlotterRightY : public CPlotterAxisPage {
public:
    static constexpr unsigned kTemplateId = 517;
    CPropertyPagePlotterRightY();

protected:
    Fields GetFields(CPlotterSettings& s) override;
};

}  // namespace lumivo
