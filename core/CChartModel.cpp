/*
 * Turns series, axis settings and the user's zooms into ranges, and these into a frame of pixel
 * places. Ranges grow in three stages, each for all three axes: data extremes, display ranges
 * (automatic or fixed), and shown ranges, where the latest zoom replaces the display ranges while
 * it still fits them. Layout takes the shown ranges, makes ticks and measures their labels before
 * it can size the plot area, and only then builds the scales. Zoom goes the other way, from pixels
 * to values through the scales of such a frame, and stores a step that the next Layout picks up.
 * Ranges are computed afresh on each call.
 */
#include "CChartModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumivo {

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 4;
constexpr int kLegendPad = 6;
constexpr int kLegendSample = 28;
constexpr int kLegendSpacing = 14;
constexpr int kSmallestBand = 4;

int Index(ChartAxisId id) { return static_cast<int>(id); }

// Needs a range that already holds a value: the empty range {1, -1} extended by 5 would become 1
// .. 5, with a 1 that is in no data.
void Extend(ChartRange& range, double value) {
    range.min = std::min(range.min, value);
    range.max = std::max(range.max, value);
}

// Measured sizes of one axis's texts.
struct AxisTexts {
    int labelHeight = 0;
    int widestLabel = 0;
    int firstLabelWidth = 0;
    int lastLabelWidth = 0;
    int titleHeight = 0;  // 0 without a title
};

AxisTexts MeasureAxis(const ChartAxis& axis, const ChartAxisFrame& frame, IChartTextMeasure& measure) {
    AxisTexts texts;
    // The height comes from a digit, not from the ticks, so an axis without ticks still gets its
    // label row.
    texts.labelHeight = measure.MeasureText("0", axis.labelFont).cy;
    for (size_t i = 0; i < frame.major.size(); ++i) {
        const int width = measure.MeasureText(frame.major[i].label, axis.labelFont).cx;
        texts.widestLabel = std::max(texts.widestLabel, width);
        if (i == 0) texts.firstLabelWidth = width;
        texts.lastLabelWidth = width;
    }
    if (axis.showTitle && !axis.title.empty()) texts.titleHeight = measure.MeasureText(axis.title, axis.titleFont).cy;
    return texts;
}

// Labels that would touch their neighbours are left out, all but every k-th.
void ThinLabels(ChartAxisFrame& frame, int needed) {
    frame.labelled.assign(frame.major.size(), true);
    // The narrowest gap decides, because ticks need not be evenly spaced in pixels.
    double spacing = 1e300;
    for (size_t i = 1; i < frame.major.size(); ++i) {
        const double a = frame.scale.ToPixel(frame.major[i - 1].value);
        const double b = frame.scale.ToPixel(frame.major[i].value);
        spacing = std::min(spacing, std::fabs(b - a));
    }
    if (frame.major.size() < 2 || spacing >= needed) return;
    // With 30 pixels needed and ticks 12 apart, every is ceil(2.5) = 3: labels 0, 3, 6 stay, 36
    // pixels apart. The floor of 1e-3 avoids a division by zero when a plot area without width or
    // height puts ticks on one pixel.
    const int every = std::max(1, static_cast<int>(std::ceil(needed / std::max(spacing, 1e-3))));
    for (size_t i = 0; i < frame.major.size(); ++i) frame.labelled[i] = i % every == 0;
}

// Minor ticks closer than a few pixels are thinned: to the halves between major ticks (linear) or
// to 2 and 5 times a decade (logarithmic), and dropped when even those crowd.
void ThinMinorTicks(ChartAxisFrame& frame) {
    constexpr double kClosest = 7.0;
    // Major and minor ticks are judged together, so a minor tick too near a major one counts as
    // crowding too.
    auto crowded = [&] {
        std::vector<double> at;
        for (double v : frame.minor) at.push_back(frame.scale.ToPixel(v));
        for (const ChartTick& t : frame.major) at.push_back(frame.scale.ToPixel(t.value));
        std::sort(at.begin(), at.end());
        for (size_t i = 1; i < at.size(); ++i)
            if (at[i] - at[i - 1] < kClosest) return true;
        return false;
    };
    if (frame.minor.empty() || !crowded()) return;
    if (frame.scale.IsLogarithmic()) {
        std::erase_if(frame.minor, [](double v) {
            // For 200 the mantissa is 200 / 10^2 = 2, so the tick stays; 300 gives 3 and goes. The
            // 1e-9 keeps a power of ten in its own decade when its logarithm comes out just below
            // a whole number.
            const double mantissa = v / std::pow(10.0, std::floor(std::log10(v) + 1e-9));
            return std::fabs(mantissa - 2.0) > 1e-6 && std::fabs(mantissa - 5.0) > 1e-6;
        });
    } else if (frame.major.size() >= 2) {
        const double step = frame.major[1].value - frame.major[0].value;
        std::erase_if(frame.minor, [&](double v) {
            // Counts half steps from the first major tick: with major ticks at 0 and 10, a minor
            // tick at 5 gives 1 and stays, one at 2 gives 0.4 and goes. The tolerance absorbs
            // rounding.
            const double halves = (v - frame.major[0].value) / (0.5 * step);
            return std::fabs(halves - std::round(halves)) > 1e-6;
        });
    }
    if (crowded()) frame.minor.clear();
}

struct LegendItem {
    DeviceSize text;
    int height = 0;
    int width = 0;
};

}  // namespace

// The vectors keep their capacity, so a path that is filled again can reuse its memory.
void ChartPath::Clear() {
    points.clear();
    starts.clear();
    spans.clear();
    markers.clear();
    labels.clear();
}

CChartModel::CChartModel() {
    // The right axis has no grid of its own by default: the left axis's grid serves both.
    Axis(ChartAxisId::kRightY).majorGrid = false;
}

// Series are only appended or removed all together, so an index stays good until RemoveAllSeries.
int CChartModel::AddSeries(ChartSeries series) {
    m_series.push_back(std::move(series));
    return GetSeriesCount() - 1;
}

// Axes, legend and zoom steps stay. A zoom therefore still applies to new series if they lead to
// the same display ranges, as with fixed axes.
void CChartModel::RemoveAllSeries() { m_series.clear(); }

bool CChartModel::IsAxisShown(ChartAxisId id) const {
    if (id != ChartAxisId::kRightY) return true;
    return std::any_of(m_series.begin(), m_series.end(), [](const ChartSeries& s) { return s.onRightAxis; });
}

void CChartModel::SetLegend(ChartLegendPlace place, bool overlay) {
    const int value = static_cast<int>(place);
    // A number outside 0 .. 5 cast to the enum, as a stored setting might give, means no legend.
    m_legendPlace = value >= 0 && value <= 5 ? place : ChartLegendPlace::kNone;
    m_legendOverlay = overlay;
}

void CChartModel::DataRanges(ChartRange ranges[3]) const {
    bool any[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) ranges[i] = {1.0, -1.0};
    // These scales serve only to ask Maps which values the axis can show; the range 1 .. 10 is
    // positive and so suits both kinds of axis.
    const ChartScale x({1.0, 10.0}, Axis(ChartAxisId::kX).logarithmic, 0.0, 1.0);
    for (const ChartSeries& s : m_series) {
        const int yIndex = s.onRightAxis ? 2 : 1;
        const ChartScale y({1.0, 10.0}, m_axes[yIndex].logarithmic, 0.0, 1.0);
        const size_t n = std::min(s.x.size(), s.y.size());
        for (size_t i = 0; i < n; ++i) {
            // A point counts for both of its axes or for neither: with a logarithmic y axis, (100,
            // 0) does not widen the x range to 100.
            if (!x.Maps(s.x[i]) || !y.Maps(s.y[i])) continue;
            if (!any[0]) ranges[0] = {s.x[i], s.x[i]};
            if (!any[yIndex]) ranges[yIndex] = {s.y[i], s.y[i]};
            any[0] = any[yIndex] = true;
            Extend(ranges[0], s.x[i]);
            Extend(ranges[yIndex], s.y[i]);
        }
    }
}

void CChartModel::DisplayRanges(ChartRange ranges[3], double* tickSpacings) const {
    ChartRange data[3];
    DataRanges(data);
    for (int i = 0; i < 3; ++i) {
        const ChartAxis& axis = m_axes[i];
        double spacing = 0.0;
        ranges[i] = axis.automatic ? AutomaticRange(data[i], axis.logarithmic, &spacing)
                                   : DrawableRange(axis.fixedRange, axis.logarithmic);
        if (tickSpacings) tickSpacings[i] = spacing;
    }
}

ChartRange CChartModel::GetDataRange(ChartAxisId id) const {
    ChartRange ranges[3];
    DataRanges(ranges);
    return ranges[Index(id)];
}

ChartRange CChartModel::GetDisplayRange(ChartAxisId id) const {
    ChartRange ranges[3];
    DisplayRanges(ranges);
    return ranges[Index(id)];
}

// Compares exactly, which works because unchanged data and settings give the same numbers again.
// One changed axis is enough to suspend the zoom on all three. The step is not removed here, so it
// applies again if the old ranges return before the next Zoom or ZoomOut.
bool CChartModel::ZoomIsCurrent(const ChartRange display[3]) const {
    if (m_zooms.empty()) return false;
    for (int i = 0; i < 3; ++i)
        if (!(m_zooms.back().display[i] == display[i])) return false;
    return true;
}

bool CChartModel::IsZoomed() const {
    ChartRange display[3];
    DisplayRanges(display);
    return ZoomIsCurrent(display);
}

void CChartModel::ShownRanges(ChartRange shown[3], double* tickSpacings) const {
    DisplayRanges(shown, tickSpacings);
    // At this point shown still holds the display ranges, which the test needs; the zoom
    // overwrites them only afterwards.
    if (!ZoomIsCurrent(shown)) return;
    for (int i = 0; i < 3; ++i) {
        shown[i] = m_zooms.back().shown[i];
        // The spacing was chosen for the whole display range: 20 suits 0 .. 100 but would put no
        // tick into a zoom to 31 .. 35.
        if (tickSpacings) tickSpacings[i] = 0.0;
    }
}

ChartRange CChartModel::GetShownRange(ChartAxisId id) const {
    ChartRange shown[3];
    ShownRanges(shown);
    return shown[Index(id)];
}

// Kept as given and made drawable only in Zoom, since the axis may change between linear and
// logarithmic in between. A zoom already made does not move.
void CChartModel::SetOuterRange(ChartAxisId id, ChartRange range) {
    m_outer[Index(id)] = range;
    m_hasOuter[Index(id)] = true;
}

void CChartModel::ClearOuterRange(ChartAxisId id) { m_hasOuter[Index(id)] = false; }

void CChartModel::SetMaxZoomFactor(double factor) {
    // NaN fails the comparison and becomes 1 too. With a factor of 1 the smallest span is the
    // whole outer range, so a zoom shows just that.
    m_maxZoomFactor = factor >= 1.0 ? std::min(factor, 1e12) : 1.0;
}

bool CChartModel::Zoom(const DeviceRect& band, const ChartFrame& frame) {
    DeviceRect b = band;
    b.Normalize();
    // A band wholly outside the plot area gets a negative width or height here and so fails the
    // size test below.
    b.left = std::max(b.left, frame.plot.left);
    b.right = std::min(b.right, frame.plot.right);
    b.top = std::max(b.top, frame.plot.top);
    b.bottom = std::min(b.bottom, frame.plot.bottom);
    const bool zoomX = b.Width() >= kSmallestBand;
    const bool zoomY = b.Height() >= kSmallestBand;
    if (!zoomX && !zoomY) return false;

    ZoomStep step;
    DisplayRanges(step.display);
    const bool current = ZoomIsCurrent(step.display);
    // Starts from what is shown now, so an axis that this band leaves alone keeps its earlier
    // zoom.
    for (int i = 0; i < 3; ++i) step.shown[i] = current ? m_zooms.back().shown[i] : step.display[i];
    for (int i = 0; i < 3; ++i) {
        const ChartAxisFrame& axis = frame.axes[i];
        if (!axis.shown || (i == 0 ? !zoomX : !zoomY)) continue;
        const ChartScale& scale = axis.scale;
        // From here to Untransform the limits are in transformed units, so that spans, middles and
        // shifts on a logarithmic axis are measured in decades. The bottom of the band comes first
        // on y axes because pixels count downward.
        double a = scale.Transform(i == 0 ? scale.FromPixel(b.left) : scale.FromPixel(b.bottom));
        double c = scale.Transform(i == 0 ? scale.FromPixel(b.right) : scale.FromPixel(b.top));
        if (a > c) std::swap(a, c);
        const ChartRange outer = m_hasOuter[i] ? DrawableRange(m_outer[i], scale.IsLogarithmic()) : step.display[i];
        const double lo = scale.Transform(outer.min);
        const double hi = scale.Transform(outer.max);
        const double smallest = (hi - lo) / m_maxZoomFactor;
        // With an outer range of 0 .. 100 and a factor of 1000 the smallest span is 0.1: a band
        // over 50 .. 50.02 is widened around its middle to 49.96 .. 50.06.
        if (c - a < smallest) {
            const double middle = 0.5 * (a + c);
            a = middle - 0.5 * smallest;
            c = middle + 0.5 * smallest;
        }
        // Shifts the window instead of cutting it, which keeps its span: -5 .. 15 in an outer
        // range from 0 becomes 0 .. 20.
        if (a < lo) {
            c += lo - a;
            a = lo;
        }
        if (c > hi) {
            a -= c - hi;
            c = hi;
        }
        // A window wider than the outer range was pushed out at the low end by the shift above, so
        // it is cut here.
        a = std::max(a, lo);
        const ChartRange zoomed{scale.Untransform(a), scale.Untransform(c)};
        step.shown[i] = DrawableRange(zoomed, scale.IsLogarithmic());
    }
    // Older steps belong to other display ranges and must not pile up under the new one.
    if (!current) m_zooms.clear();
    m_zooms.push_back(step);
    return true;
}

ChartFrame CChartModel::Layout(int width, int height, IChartTextMeasure& measure) const {
    ChartFrame frame;
    frame.width = std::max(width, 0);
    frame.height = std::max(height, 0);

    ChartRange shown[3];
    double spacings[3];
    ShownRanges(shown, spacings);
    AxisTexts texts[3];
    for (int i = 0; i < 3; ++i) {
        const ChartAxisId id = static_cast<ChartAxisId>(i);
        ChartAxisFrame& axis = frame.axes[i];
        axis.shown = IsAxisShown(id);
        if (!axis.shown) continue;
        // The labels' sizes decide the bands around the plot area, so the ticks have to exist
        // before the scales do.
        ComputeChartTicks(shown[i], m_axes[i].logarithmic, axis.major, axis.minor, spacings[i]);
        texts[i] = MeasureAxis(m_axes[i], axis, measure);
    }

    DeviceRect area{kMargin, kMargin, frame.width - kMargin, frame.height - kMargin};

    // The legend: one row per entry at the sides, rows that wrap at the top and bottom.
    std::vector<LegendItem> items;
    const bool horizontal = m_legendPlace == ChartLegendPlace::kTop || m_legendPlace == ChartLegendPlace::kBottom;
    DeviceSize legendSize;
    frame.legendShown = m_legendPlace != ChartLegendPlace::kNone && !m_series.empty();
    if (frame.legendShown) {
        for (const ChartSeries& s : m_series) {
            LegendItem item;
            // A nameless series is measured as a space, so its row keeps the height of a text
            // line.
            item.text = measure.MeasureText(s.name.empty() ? " " : s.name, legendFont);
            item.height = std::max(item.text.cy, s.showMarkers ? s.markerSize + 2 : 4);
            item.width = kLegendSample + kLegendPad + item.text.cx;
            items.push_back(item);
        }
        const int room = std::max(area.Width() - 2 * kLegendPad, 1);
        int x = 0;
        int rowHeight = 0;
        int widest = 0;
        int total = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (horizontal) {
                // The test x > 0 lets an entry wider than the room have a row to itself without a
                // gap above it. In a room of 200, entries 90 wide start at 0 and 104; the third
                // would start at 208 and wraps.
                if (x > 0 && x + items[i].width > room) {
                    total += rowHeight + kGap;
                    x = 0;
                    rowHeight = 0;
                }
                // Only left and top count for now, relative to the legend's inner corner; the loop
                // at the end of Layout makes them picture pixels.
                frame.legendEntries.push_back({static_cast<int>(i), {x, total, 0, 0}, {}});
                x += items[i].width + kLegendSpacing;
                rowHeight = std::max(rowHeight, items[i].height);
                widest = std::max(widest, x - kLegendSpacing);
            } else {
                frame.legendEntries.push_back({static_cast<int>(i), {0, total, 0, 0}, {}});
                total += items[i].height + kGap;
                widest = std::max(widest, items[i].width);
            }
        }
        // The last horizontal row has not been added yet, while the vertical sum has one gap too
        // many.
        total = horizontal ? total + rowHeight : total - kGap;
        legendSize = {widest + 2 * kLegendPad, total + 2 * kLegendPad};
    }
    auto placeLegend = [&](const DeviceRect& inside) {
        const int w = legendSize.cx;
        const int h = legendSize.cy;
        const int midX = (inside.left + inside.right - w) / 2;
        const int midY = (inside.top + inside.bottom - h) / 2;
        DevicePoint at;
        switch (m_legendPlace) {
            case ChartLegendPlace::kTop: at = {midX, inside.top}; break;
            case ChartLegendPlace::kBottom: at = {midX, inside.bottom - h}; break;
            case ChartLegendPlace::kLeft: at = {inside.left, midY}; break;
            case ChartLegendPlace::kRight: at = {inside.right - w, midY}; break;
            default: at = {inside.right - w, inside.top}; break;
        }
        frame.legend = {at.x, at.y, at.x + w, at.y + h};
    };
    // A legend beside the plot must take its space before the plot area is sized; an overlaid one
    // is placed inside the plot area and has to wait for it.
    if (frame.legendShown && !m_legendOverlay) {
        placeLegend(area);
        switch (m_legendPlace) {
            case ChartLegendPlace::kTop: area.top += legendSize.cy + kGap; break;
            case ChartLegendPlace::kBottom: area.bottom -= legendSize.cy + kGap; break;
            case ChartLegendPlace::kLeft: area.left += legendSize.cx + kGap; break;
            // Right and top right both give up a column at the right edge.
            default: area.right -= legendSize.cx + kGap; break;
        }
    }

    // Axis bands around the plot area.
    const AxisTexts& xt = texts[0];
    const AxisTexts& lt = texts[1];
    const AxisTexts& rt = texts[2];
    const bool right = frame.axes[2].shown;
    const int xBand = kChartMajorTick + 2 + xt.labelHeight + (xt.titleHeight ? kGap + xt.titleHeight : 0);
    auto yBand = [](const AxisTexts& t) {
        return kChartMajorTick + 3 + t.widestLabel + (t.titleHeight ? kGap + t.titleHeight : 0);
    };
    // The first x label may reach half its width past the plot's left edge, which can need more
    // room than the y axis itself.
    const int leftBand = std::max(yBand(lt), xt.firstLabelWidth / 2);
    const int rightBand = right ? std::max(yBand(rt), xt.lastLabelWidth / 2) : xt.lastLabelWidth / 2;
    const int topPad = std::max(lt.labelHeight, rt.labelHeight) / 2;
    DeviceRect& plot = frame.plot;
    plot = {area.left + leftBand, area.top + topPad, area.right - rightBand, area.bottom - xBand};
    // A picture too small for its bands gets an empty plot area instead of one with swapped edges.
    plot.right = std::max(plot.right, plot.left);
    plot.bottom = std::max(plot.bottom, plot.top);

    for (int i = 0; i < 3; ++i) {
        ChartAxisFrame& axis = frame.axes[i];
        if (!axis.shown) continue;
        const bool log = m_axes[i].logarithmic;
        if (i == 0)
            axis.scale = ChartScale(shown[i], log, plot.left + 0.5, plot.right - 0.5);
        else
            axis.scale = ChartScale(shown[i], log, plot.bottom - 0.5, plot.top + 0.5);
        // Labels on the x axis stand side by side, so their width counts; on the y axes they are
        // stacked, so their height does. Both thinnings need the scale set just above.
        ThinLabels(axis, i == 0 ? texts[i].widestLabel + 8 : texts[i].labelHeight + 4);
        ThinMinorTicks(axis);
    }
    const int xTitleTop = plot.bottom + kChartMajorTick + 2 + xt.labelHeight + kGap;
    frame.axes[0].titleBox = {plot.left, xTitleTop, plot.right, xTitleTop + xt.titleHeight};
    // The title takes the outer edge of the band; its text height is the box's width because it is
    // turned.
    const int leftTitle = plot.left - yBand(lt);
    frame.axes[1].titleBox = {leftTitle, plot.top, leftTitle + lt.titleHeight, plot.bottom};
    const int rightTitle = plot.right + kChartMajorTick + 3 + rt.widestLabel + kGap;
    frame.axes[2].titleBox = {rightTitle, plot.top, rightTitle + rt.titleHeight, plot.bottom};

    if (frame.legendShown) {
        if (m_legendOverlay) {
            const DeviceRect inset{plot.left + kLegendPad, plot.top + kLegendPad, plot.right - kLegendPad,
                                   plot.bottom - kLegendPad};
            placeLegend(inset);
        }
        for (ChartLegendEntry& entry : frame.legendEntries) {
            const LegendItem& item = items[entry.series];
            const int x = frame.legend.left + kLegendPad + entry.sample.left;
            const int y = frame.legend.top + kLegendPad + entry.sample.top;
            entry.sample = {x, y, x + kLegendSample, y + item.height};
            // Centres the name in its row: a text 14 high in a row of 20 starts 3 pixels down.
            entry.text = {x + kLegendSample + kLegendPad, y + (item.height - item.text.cy) / 2};
        }
    }
    return frame;
}

}  // namespace lumivo
