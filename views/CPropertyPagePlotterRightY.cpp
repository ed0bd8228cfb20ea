/*
 * Binds the shared axis page to the right y axis: the constructor gives the base its captions and
 * numbers, GetFields the settings members to edit. The first field is null, as no expression
 * belongs here.
 */
#include "CPropertyPagePlotterRightY.h"

#include "CPlotterSettings.h"

namespace lumivo {

CPropertyPagePlotterRightY::CPropertyPagePlotterRightY()
    : CPlotterAxisPage(kTemplateId, "right y-axis",
                       {0, 1551, 1497, "log scale", 1591, 1592, 1593, 1583, "Intervall Interlacing", 1688,
                        "Grid ", 1724, true}) {}

CPlotterAxisPage::Fields CPropertyPagePlotterRightY::GetFields(CPlotterSettings& s) {
    return {nullptr,         &s.yr_axis_title,          &s.bShowLogYr, &s.auto_scale_yr, &s.range_yr_min,
            &s.range_yr_max, &s.bIntervalInterlacingYr, &s.bGridYr,    &s.bminorGridYr};
}

}  // namespace lumivo
