#pragma once
// The geometry and texts of the main view without a window: where the panels, their title and axis
// bands, plot areas and the text panel lie for a client size, the text sizes that follow from the
// view's size and the screen's, the line of the text panel and the line of measured values, and the
// view settings as the drawing may use them (a stored content, colour map, filter or colour count
// outside its table is read as the nearest sound value).

#include <array>
#include <functional>
#include <string>

#include "CViewSettings.h"
#include "DeviceGeometry.h"

namespace lumivo {

class CDataArrayComplex;
class CMeasuredValueTable;
class CPropagationPosition;

// What LayoutPanels computes; kept by the view between layouts (a panel count without a layout of
// its own leaves the panel rectangles as they were).
struct MainViewLayout {
    // Width of every panel's y-axis band and height of its x-axis band.
    int axisBand = 100;
    // Outer margin, inner space left, top, right, bottom.
    std::array<int, 5> spacings{3, 3, 3, 3, 3};
    // Empty when the text panel is off or does not fit.
    DeviceRect textPanel;
    std::array<DeviceRect, kPanelCount> panels{};
};

// Lays out a client rectangle: shrinks client by the outer margin and by the text panel, writes the
// three font sizes into settings (and number_of_views 0 for a count above 4), and fills layout.
// desktopDiagonal is the screen's diagonal in pixels, dpiScale the display's scale factor (1 at 96 dpi).
void LayoutPanels(DeviceRect& client, CViewSettings& settings, double desktopDiagonal, double dpiScale,
                  MainViewLayout& layout);

// The bands and plot area of a curve or map panel.
struct PanelGeometry {
    int titleHeight = 0;
    DeviceRect titleBand;
    DeviceRect plotArea;
    DeviceRect yAxisBand;
    DeviceRect xAxisBand;  // empty without an x axis
    // The x-axis band holds the axis title below the tick labels (false: the band was left without it).
    bool xTitleKept = false;
    // The panel is at least twice the title height: bands and plot are drawn; otherwise it stays empty.
    bool drawn = false;
};
// yAxisBand (when larger than axisBand) widens the y-axis band and xAxisBand (likewise) heightens the
// x-axis band, so that tick labels and axis titles stay inside the panel. The plot area starts half a
// tick label's height (tickLabelHeight) below the title band: the label of its top tick stays clear
// of the title band. xTitleHeight is the part of xAxisBand the x axis's title takes: where the plot
// would get less than half of the panel's height, the band is left without it, as high as the tick
// labels need (even below axisBand), and the axis drawing leaves out the title that no longer fits.
PanelGeometry ComputePanelGeometry(const DeviceRect& panel, int axisBand, int titleSpace, int titleFontSize,
                                   bool withXAxis, int yAxisBand = 0, int xAxisBand = 0,
                                   int tickLabelHeight = 0, int xTitleHeight = 0);

// The line of the text panel: the items switched on in the settings, joined by three blanks.
std::string BuildInformationText(const CViewSettings& settings, const CPropagationPosition& position,
                                 const CDataArrayComplex& field);

// "name=value" of every id that is not negative (and names a row), joined by ",  ".
std::string BuildMeasuredValuesText(const CMeasuredValueTable& table, const std::array<int, 3>& ids);
// The same line cut to what fits a width: as many whole items from the front as textWidth says fit
// within `available` (empty when not even the first does).
std::string FitMeasuredValuesText(const CMeasuredValueTable& table, const std::array<int, 3>& ids, int available,
                                  const std::function<int(const std::string&)>& textWidth);

// The panel whose rectangle holds the point, the highest index when several do, or -1; only the first
// `count` rectangles are looked at.
int HitPanel(const std::array<DeviceRect, kPanelCount>& rects, int count, DevicePoint point);
bool RectContains(const DeviceRect& rect, DevicePoint point);

// The view settings as drawing uses them (the colour map id: ColorMapOf beside the colour tables).
inline constexpr int kDefaultFilterId = 3;
inline constexpr int kLargestColorCount = 65536;
// The panels laid out: number_of_views within 0 .. 4.
int ShownPanelCount(const CViewSettings& settings);
// content_id of the panel; a value outside 0 .. 5 (or a panel outside 0 .. 3) is "None".
int PanelContentOf(const CViewSettings& settings, int panel);
// interpolation within the resampling filters, else 3.
int FilterOf(const CViewSettings& settings, int panel);
// number_of_colors within 1 .. kLargestColorCount.
int ColorCountOf(const CViewSettings& settings, int panel);
// The axis kind of a content in a panel (x_axis_selected or y_axis_selected); a kind outside the
// content's list (0 .. 3 for time axes, 0 .. 5 for spectral ones) hides the axis.
int AxisKindOf(const CViewSettings& settings, int panel, int content, bool yAxis);
// The opacity of a stacked plot's curves: 255 for alpha blending 0, 0 for 100, clamped in between.
int StackedCurveOpacity(int alphaBlending);

}  // namespace lumivo
