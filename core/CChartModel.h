#pragma once
// What a chart shows, free of any GUI kit: (x, y) series, a horizontal and two vertical axes, each
// linear or base-10 logarithmic, automatic or fixed, the zoom the user made, the legend and the
// fills. Layout() turns it into a frame of pixel places (plot area, ticks, titles, legend) for a
// picture of a given size, and BuildPath() turns one series into the polylines, markers and labels
// to paint in that frame, reduced to at most two points per pixel column. CChartCtrl (views/)
// paints both with wxWidgets.

#include <cstdint>
#include <string>
#include <vector>

#include "ChartScale.h"
#include "DeviceGeometry.h"

namespace lumivo {

// Length in pixels of a major tick: the layout leaves room for it and the painter draws it.
inline constexpr int kChartMajorTick = 5;

// Curve kinds in the order of the plotter's "style" list.
enum class ChartCurve : int { kNoLine = 0, kLine = 1, kSpline = 2, kSplineHermite = 3, kStep = 4, kReversedStep = 5 };
// Legend places in the order of the plotter's settings.
enum class ChartLegendPlace : int { kNone = 0, kTop = 1, kBottom = 2, kLeft = 3, kRight = 4, kTopRight = 5 };
enum class ChartAxisId : int { kX = 0, kLeftY = 1, kRightY = 2 };

// Colours are 0x00BBGGRR (red in the low byte), as the program stores them.
constexpr uint32_t kChartWhite = 0xFFFFFF;
// A fill colour that fills nothing (the picture stays transparent there).
constexpr uint32_t kChartNoFill = 0xFF000000;

struct ChartFont {
    double size = 12.0;  // character height in pixels
    int weight = 400;    // 100 .. 900, 400 normal, 700 bold
    bool operator==(const ChartFont&) const = default;
};

struct ChartSeries {
    std::string name;  // the legend's text
    std::vector<double> x;
    std::vector<double> y;  // points are (x[i], y[i]) for i below the shorter length
    ChartCurve curve = ChartCurve::kLine;
    double lineWidth = 1.0;  // pixels
    uint32_t lineColour = 0x000000;
    bool showMarkers = false;
    int markerSize = 5;  // diameter in pixels
    uint32_t markerFill = 0x000000;
    uint32_t markerOutline = 0x000080;
    bool showDataLabels = false;  // the y value written above every point, in the legend font
    bool onRightAxis = false;
};

struct ChartAxis {
    std::string title;
    bool showTitle = true;
    bool logarithmic = false;
    bool automatic = true;      // the data range, widened to whole ticks
    ChartRange fixedRange;      // shown while not automatic
    ChartFont labelFont;
    ChartFont titleFont{13.0, 700};
    bool majorGrid = true;
    bool minorGrid = false;
    bool interlacing = false;  // every second interval between major ticks shaded
};

// Pixel sizes of texts; the painter measures with its fonts, tests with a fixed rule.
class IChartTextMeasure {
public:
    virtual ~IChartTextMeasure() = default;
    virtual DeviceSize MeasureText(const std::string& text, const ChartFont& font) = 0;
};

struct ChartAxisFrame {
    bool shown = false;
    ChartScale scale;  // shown range onto the plot area's pixels
    std::vector<ChartTick> major;
    std::vector<double> minor;
    std::vector<bool> labelled;  // per major tick: its label is written (crowded labels are thinned)
    DeviceRect titleBox;         // where the title goes (turned to read upward on the y axes)
};

struct ChartLegendEntry {
    int series = 0;
    DeviceRect sample;  // the line and marker sample
    DevicePoint text;   // top left of the name
};

// The pixel places of a chart picture. Pixel centres sit at .5: the plot area's first column is
// drawn at plot.left + 0.5, its last at plot.right - 0.5.
struct ChartFrame {
    int width = 0;
    int height = 0;
    DeviceRect plot;
    ChartAxisFrame axes[3];
    bool legendShown = false;
    DeviceRect legend;
    std::vector<ChartLegendEntry> legendEntries;

    const ChartAxisFrame& Axis(ChartAxisId id) const { return axes[static_cast<int>(id)]; }
};

struct ChartPoint {
    double x = 0.0;
    double y = 0.0;
};

struct ChartLabel {
    ChartPoint at;  // the point the label belongs to
    std::string text;
};

// A dense line within one pixel column: it runs between top and bottom there.
struct ChartSpan {
    int column = 0;  // the pixel column; its centre is column + 0.5
    double top = 0.0;
    double bottom = 0.0;
};

// One series ready to paint: polylines back to back in points, polyline k from starts[k] up to
// starts[k + 1] (or the end); dense pieces of line as column spans (each to be drawn as wide and
// as high, plus the line width, as the line); marker centres; data labels.
struct ChartPath {
    std::vector<ChartPoint> points;
    std::vector<int> starts;
    std::vector<ChartSpan> spans;
    std::vector<ChartPoint> markers;
    std::vector<ChartLabel> labels;
    void Clear();
};

class CChartModel {
public:
    CChartModel();

    // ---- Series ----
    int AddSeries(ChartSeries series);  // its index
    void RemoveAllSeries();
    int GetSeriesCount() const { return static_cast<int>(m_series.size()); }
    ChartSeries& GetSeries(int index) { return m_series.at(index); }
    const ChartSeries& GetSeries(int index) const { return m_series.at(index); }

    // ---- Axes, legend, fills ----
    ChartAxis& Axis(ChartAxisId id) { return m_axes[static_cast<int>(id)]; }
    const ChartAxis& Axis(ChartAxisId id) const { return m_axes[static_cast<int>(id)]; }
    // The right axis is shown while a series is attached to it.
    bool IsAxisShown(ChartAxisId id) const;
    void SetLegend(ChartLegendPlace place, bool overlay);
    ChartLegendPlace GetLegendPlace() const { return m_legendPlace; }
    bool IsLegendOverlay() const { return m_legendOverlay; }
    ChartFont legendFont;
    uint32_t chartAreaFill = kChartWhite;  // the whole picture
    uint32_t plotAreaFill = kChartWhite;   // inside the axes

    // ---- Ranges and zoom ----
    // Extremes of the points that an axis can show (for the x axis over all series, for a y axis
    // over its series; points off either of their axes do not count). Empty: min > max.
    ChartRange GetDataRange(ChartAxisId id) const;
    // What the axis shows without zoom: automatic or fixed, always drawable.
    ChartRange GetDisplayRange(ChartAxisId id) const;
    // What the axis shows now: the latest zoom while the display ranges are those it was made on.
    ChartRange GetShownRange(ChartAxisId id) const;
    // The range a zoom stays inside (by default the display range).
    void SetOuterRange(ChartAxisId id, ChartRange range);
    void ClearOuterRange(ChartAxisId id);
    // The smallest span a zoom may show is the outer span divided by this factor (1 .. 1e12).
    void SetMaxZoomFactor(double factor);
    double GetMaxZoomFactor() const { return m_maxZoomFactor; }
    // Zooms every shown axis into a rubber band drawn over the frame: the x axis when the band is at
    // least 4 pixels wide, both y axes when it is at least 4 pixels high. False when nothing zoomed.
    bool Zoom(const DeviceRect& band, const ChartFrame& frame);
    // Undoes every zoom.
    void ZoomOut() { m_zooms.clear(); }
    bool IsZoomed() const;

    // ---- Picture ----
    ChartFrame Layout(int width, int height, IChartTextMeasure& measure) const;
    // The series' points in the frame's pixels: polylines clipped to a little beyond the plot area
    // and reduced per pixel column to the lowest and highest point, in their order (a one-sample
    // spike stays). A piece of line with more than four points per column on average, moving
    // steadily across the columns, comes as one span per column instead. Points that are not finite
    // or not above 0 on a logarithmic axis break the line. Markers and labels only for points inside
    // the plot area, thinned where they would overlap.
    void BuildPath(int series, const ChartFrame& frame, IChartTextMeasure& measure, ChartPath& path) const;

private:
    struct ZoomStep {
        ChartRange display[3];  // the display ranges the zoom was made on
        ChartRange shown[3];
    };

    // Data extremes, display ranges and shown ranges of all three axes, from one pass over the data.
    void DataRanges(ChartRange ranges[3]) const;
    // With tickSpacings: the spacing of each automatic linear axis's ticks (0: the axis's own).
    void DisplayRanges(ChartRange ranges[3], double* tickSpacings = nullptr) const;
    void ShownRanges(ChartRange shown[3], double* tickSpacings = nullptr) const;
    bool ZoomIsCurrent(const ChartRange display[3]) const;

    std::vector<ChartSeries> m_series;
    ChartAxis m_axes[3];
    ChartLegendPlace m_legendPlace = ChartLegendPlace::kNone;
    bool m_legendOverlay = false;
    ChartRange m_outer[3];
    bool m_hasOuter[3] = {false, false, false};
    double m_maxZoomFactor = 1e6;
    std::vector<ZoomStep> m_zooms;
};

}  // namespace lumivo
