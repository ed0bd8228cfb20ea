#pragma once
// The plotter's page of the left y axis: title, log scale, range, interlacing and grids.

#include "CPlotterAxisPage.h"

namespace lumivo {

class CPropertyPagePlotterLeftY : public CPlotterAxisPage {
public:
    static constexpr unsigned kTemplateId = 515;
    CPropertyPagePlotterLeftY();

protected:
    Fields GetFields(CPlotterSettings& s) override;
};

}  // namespace lumivo
