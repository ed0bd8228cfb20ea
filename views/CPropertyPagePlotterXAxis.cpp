/*
 * Binds the shared axis page to the x axis. Unlike the right y axis page, it fills the first
 * field, with the x expression str_x, and passes false as the last constructor value.
 */
#include "CPropertyPagePlotterXAxis.h"

#include "CPlotterSettings.h"

namespace lumivo {

CPropertyPagePlotterXAxis::CPropertyPagePlotterXAxis()
    : CPlotterAxisPage(kTemplateId, "x-axis",
                       {1553, 1552, 1555, "log x", 1562, 1563, 1564, 1571, "Intervall Interlacing X", 1644,
                        "Grid X", 1674, false}) {}

CPlotterAxisPage::Fields CPropertyPagePlotterXAxis::GetFields(CPlotterSettings& s) {
    return {&s.str_x,       &s.x_axis_title,          &s.bShowLogX, &s.auto_scale_x, &s.range_x_min,
            &s.range_x_max, &s.bIntervalInterlacingX, &s.bGridX,    &s.bminorGridX};
}

}  // namespace lumivo
