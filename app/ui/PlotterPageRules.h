#pragma once
// The rules of the plotter's property pages, free of any window: the texts of their lists, the line
// palette, the sample-window buttons and the ordering of a window, which controls a data page
// shows, when the range fields of an axis page take input, the font corrections and the legend
// boxes of the appearance page. The pages only show what these give.

#include <cstdint>
#include <string>
#include <vector>

#include "CPlotterSettings.h"

namespace lumivo {

// Controls of the data page (template 469).
enum PlotterDataPageId {
    kIdPlotterShowData = 2088,
    kIdPlotterShowDataText = 1865,
    kIdPlotterY = 2090,
    kIdPlotterLabel = 1690,
    kIdPlotterIds = 1685,
    kIdPlotterDatapoints = 1684,
    kIdPlotterFrom = 1676,
    kIdPlotterTo = 1677,
    kIdPlotterForward = 1328,
    kIdPlotterBackward = 1402,
    kIdPlotterAll = 1410,
    kIdPlotterIsLeft = 1678,
    kIdPlotterIsRight = 2096,
    kIdPlotterLineColour = 1673,
    kIdPlotterLineWidth = 1672,
    kIdPlotterLineStyle = 1573,
    kIdPlotterShowMarker = 1424,
    kIdPlotterMarkerFill = 2092,
    kIdPlotterMarkerLine = 2094,
    kIdPlotterMarkerSize = 2075,
};

// Legend check boxes of the appearance page (template 519), in the order of LegendType 0 .. 5.
inline constexpr int kPlotterLegendBoxIds[6] = {2120, 1693, 1692, 1691, 1695, 1694};

// "0.5 px" .. "5.0 px" (index stored in linewidth_y), "1px" .. "10px" (marker_size), and the line
// styles "No Line" .. "Reversed Step" (LineType).
const std::vector<std::string>& PlotterLineWidthItems();
const std::vector<std::string>& PlotterMarkerSizeItems();
const std::vector<std::string>& PlotterLineStyleItems();
// The drawn line width in pixels of a stored width index (half a pixel per step, 0.5 .. 5.0).
double PlotterLineWidthPixels(int index);
// One item per row of the measured-value table, in table order: id, " - ", name.
std::vector<std::string> MeasuredValueReferenceItems();

// The line-colour palette of the data pages: 15 base colours, each in 8 shades from dark to light
// (one row of 8 per base colour), 0x00BBGGRR.
inline constexpr int kPlotterPaletteColumns = 8;
const std::vector<uint32_t>& PlotterLinePalette();

// The three window buttons of a data page over n recorded samples: "all" 0 .. n − 1, "forward"
// 0 .. m − 1 and "backward" m .. 2m − 1 with m = (n − 1) / 2 (integer division).
enum class PlotterWindow { kAll, kForward, kBackward };
void SetPlotterWindow(CPlotterDataSet& set, PlotterWindow window, int n);
// The plotter's ordering of a window before it draws: from and to swapped when from > to, each
// kept within 0 .. n − 1, swapped again when from > to.
void OrderPlotterWindow(CPlotterDataSet& set, int n);

// Whether a control of a data page is shown: the show box always, its text "display additional
// data" only while the set is off, every other control only while it is on.
bool IsPlotterDataControlShown(int controlId, const CPlotterDataSet& set);
// "is right axis" shows the opposite of "is left axis"; a click on either moves the set to the other axis.
inline bool IsPlotterRightAxisChecked(const CPlotterDataSet& set) { return !set.bIsLeft; }
inline void SwitchPlotterAxis(CPlotterDataSet& set) { set.bIsLeft = !set.bIsLeft; }

// The "from" and "to" fields of an axis page take input only while "auto scale" is off.
inline bool IsPlotterRangeEditable(int autoScale) { return autoScale == 0; }

// After the appearance page's exchange: a font weight below 100 or above 800 becomes 400, a font
// size below 4 becomes 4 (labels and names alike).
void CorrectPlotterFonts(CPlotterSettings& settings);
// The legend box that shows LegendType (a value outside 0 .. 5 shows "none"); the value a click on
// a legend box stores, -1 for another control.
int PlotterLegendBoxChecked(const CPlotterSettings& settings);
int PlotterLegendValueOf(int controlId);

}  // namespace lumivo
