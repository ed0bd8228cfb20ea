#pragma once
// What the result chart of a parameter variation shows, built from the record without any window:
// line mode gives one series per result expression and grid row against the x-display value (plus
// the user's extra points), surface mode a map of the first result over the x- and y-display values
// in twelve colour levels. The dialog's chart window and its surface window only paint these.

#include <cstdint>
#include <string>
#include <vector>

#include "CChartModel.h"
#include "DeviceGeometry.h"

namespace lumivo {

class CParameterVariationSettings;

inline constexpr int kSurfaceLevelCount = 12;

// One grid point of the surface: its place on the two display axes and its value.
struct SurfaceCell {
    int ix = 0;
    int iy = 0;
    double x = 0.0;
    double z = 0.0;
    double value = 0.0;
};

struct ParameterVariationSurface {
    bool shown = false;
    int columns = 0;
    int rows = 0;
    std::vector<SurfaceCell> cells;  // done points only
    // The axes: x horizontal, z vertical; the value's title names the colour scale.
    ChartAxis xAxis;
    ChartAxis zAxis;
    std::string valueTitle;
    bool legend = false;
    double minValue = 0.0;
    double maxValue = 0.0;

    // The level 0 .. kSurfaceLevelCount - 1 of a value between minValue and maxValue.
    int Level(double value) const;
    // The colour of a level, 0x00BBGGRR, along the jet scale.
    static uint32_t LevelColour(int level);
    // The chart model of the surface's frame: no series, the x axis and (as left axis) the z axis,
    // both fixed to a range that holds every cell whole.
    void FrameModel(CChartModel& model) const;
    // Pixel rectangles of the cells on the frame's scales: each cell reaches halfway to its
    // neighbours in its row and column, the outer cells as far again outward; a single column or row
    // fills the plot area. Parallel to cells.
    std::vector<DeviceRect> CellRects(const ChartFrame& frame) const;
};

// Which of the dialog's run and base-file controls are shown.
struct ParameterVariationControls {
    bool multiElement = false;  // "setup >>" and "start\nmultiple elements" instead of "start"
    bool baseFile = false;      // the base-file edit, its button, "Reload" and the reload options
};

// The extra points of "x1,y1,x2,y2 ...": split at blanks, commas, tabs and line feeds (a run counts as
// one separator), each piece its leading number (0 without one; not finite counts as 0).
std::vector<double> ParseAdditionalValues(const std::string& text);

// The titles of the chart's horizontal axis (the first varied parameter, or the user's title) and
// of its value axis ("result", or the user's title).
std::string ResultChartXTitle(const CParameterVariationSettings& settings);
std::string ResultChartValueTitle(const CParameterVariationSettings& settings);

// Rebuilds model (series, axes, legend, ranges) and surface from the record; returns the controls to
// show. Before any run the chart has its axis titles and no series.
ParameterVariationControls BuildResultChart(CParameterVariationSettings& settings, CChartModel& model,
                                            ParameterVariationSurface& surface);

// The text of "Copy ASCII", with '.' as the decimal point: a table of x against y for a
// two-dimensional variation ("-" where a point is not done), else "x\tresult" lines of the done points.
std::string BuildResultText(CParameterVariationSettings& settings);

}  // namespace lumivo
