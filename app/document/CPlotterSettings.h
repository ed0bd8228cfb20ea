#pragma once
// The settings of the plotter of recorded measured values: seven data sets over one shared x
// expression, the x axis, the left and the right y axis and the chart's look. Members are named by
// the keys of the plotter groups ("Data-Plots_0" .. "Data-Plots_6", "x-axis", "y-axis-left",
// "y-axis-right", "General"). Colours are 0x00BBGGRR.

#include <array>
#include <cstdint>
#include <string>

namespace lumivo {

inline constexpr int kPlotterDataSetCount = 7;

// One data set of the plotter.
struct CPlotterDataSet {
    bool bShowData = false;
    std::string y_str_to_parse;
    std::string y_label;
    // Index into the line-width list.
    int linewidth_y = 1;
    bool bShowMarker = true;
    bool bIsLeft = true;
    // 0 no line, 1 line, 2 spline, 3 Hermite spline, 4 step, 5 reversed step.
    int LineType = 0;
    int data_from = 0;
    int data_to = 0;
    uint32_t color = 0x000000;
    uint32_t marker_color = 0x000000;
    uint32_t marker_line_color = 0x000080;
    // Index into the marker-size list; the marker is marker_size + 1 pixels.
    int marker_size = 4;
};

class CPlotterSettings {
public:
    std::array<CPlotterDataSet, kPlotterDataSetCount> data;

    // "x-axis"
    std::string str_x = "M1";
    std::string x_axis_title = "x axis title";
    double range_x_min = 0.0;
    double range_x_max = 0.0;
    int auto_scale_x = 1;
    int bminorGridX = 1;
    int bIntervalInterlacingX = 1;
    int bGridX = 1;
    int bShowLogX = 0;

    // "y-axis-left"
    std::string m_yl_axis_title = "y axis title";
    double m_range_y_min = 0.0;
    double m_range_y_max = 0.0;
    int auto_scale_y = 1;
    int bminorGridY = 1;
    int bIntervalInterlacingY = 1;
    int bGridY = 1;
    int bShowLogY = 0;

    // "y-axis-right"
    std::string yr_axis_title = "y axis title";
    double range_yr_min = 0.0;
    double range_yr_max = 0.0;
    int auto_scale_yr = 1;
    int bminorGridYr = 0;
    int bIntervalInterlacingYr = 0;
    int bGridYr = 0;
    int bShowLogYr = 0;

    // "General"
    uint32_t chart_bk_clr = 0x808080;
    // 0 none, 1 top, 2 bottom, 3 left, 4 right, 5 top right.
    int LegendType = 0;
    int bLegendOverlay = 0;
    // 0 takes the chart's own font when the plotter opens.
    double fontsize_of_axis_labels = 0.0;
    int32_t fontweight_of_labels = 0;
    double fontsize_of_axis_name = 0.0;
    int32_t fontweight_of_names = 0;
};

}  // namespace lumivo
