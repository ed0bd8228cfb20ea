/*
 * Supplies the ids, labels and settings of the left y-axis; the base class builds the page and
 * exchanges the values.
 */
#include "CPropertyPagePlotterLeftY.h"

#include "CPlotterSettings.h"

namespace lumivo {

CPropertyPagePlotterLeftY::CPropertyPagePlotterLeftY()
    : CPlotterAxisPage(kTemplateId, "left y-axis",
                       {0, 1550, 1554, "log scale", 1565, 1566, 1567, 1572, "Intervall Interlacing", 1667,
                        "Grid", 1206, true}) {}

// The order must match the members of Fields. The null expression goes with the expression id 0
// given above, which keeps the base class from using it.
CPlotterAxisPage::Fields CPropertyPagePlotterLeftY::GetFields(CPlotterSettings& s) {
    return {nullptr,          &s.m_yl_axis_title,       &s.bShowLogY, &s.auto_scale_y, &s.m_range_y_min,
            &s.m_range_y_max, &s.bIntervalInterlacingY, &s.bGridY,    &s.bminorGridY};
}

}  // namespace lumivo
