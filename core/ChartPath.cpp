// The drawing path of one chart series: curve vertices (steps and splines expanded), clipped to a
// little beyond the plot area and reduced per pixel column, plus markers and data labels.
#include <algorithm>
#include <cmath>

#include "CChartModel.h"
#include "NumberText.h"

namespace lumivo {

namespace {

// Edges count as inside, so a point exactly on the border is kept. The coordinates are pixels with
// y growing downwards, so top is the smaller y.
struct ClipBox {
    double left, top, right, bottom;
    bool Contains(ChartPoint p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// Liang-Barsky: cuts the segment a-b to the box; false when nothing of it is inside.
bool ClipSegment(const ClipBox& box, ChartPoint& a, ChartPoint& b) {
    // The segment is a + t * (b - a), with t0..t1 the part still inside; t0 <= t1 holds after
    // every edge. For a box from 0 to 100 both ways, a = (-50, 50) and b = (50, 50), the left edge
    // gives t = -50 / -100 = 0.5, so the result runs from (0, 50) to (50, 50). On false, a and b
    // are left unchanged.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to divide for, and the segment is wholly on
        // one side. This also covers a segment of length zero.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this edge and can only raise t0; a positive
        // one means it leaves and can only lower t1.
        if (p[i] < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    // Both ends are computed before either is assigned, since the second still needs the original
    // a.
    const ChartPoint start{a.x + t0 * dx, a.y + t0 * dy};
    const ChartPoint end{a.x + t1 * dx, a.y + t1 * dy};
    a = start;
    b = end;
    return true;
}

// Collects polylines, keeping of the points that fall on one pixel column only the lowest and the
// highest, in the order they came. A finished polyline that ran through many more points than it
// kept, always moving the same way across the columns, becomes one vertical span per column.
class ColumnReducer {
public:
    explicit ColumnReducer(ChartPath& path) : m_path(path) {}

    void StartPolyline() {
        // The column still pending belongs to the previous polyline, so it must be written before
        // the new start index is taken.
        Flush();
        m_path.starts.push_back(static_cast<int>(m_path.points.size()));
        m_fed = 0;
        m_direction = 0;
        m_monotone = true;
    }
    void Add(ChartPoint p) {
        ++m_fed;
        // floor, not a cast, so that columns left of pixel 0 are one pixel wide too: -0.5 falls in
        // column -1, not 0.
        const double column = std::floor(p.x);
        if (m_count > 0 && column == m_column) {
            if (p.y < m_low.y) {
                m_low = p;
                m_lowOrder = m_count;
            }
            if (p.y > m_high.y) {
                m_high = p;
                m_highOrder = m_count;
            }
            ++m_count;
            return;
        }
        if (m_count > 0) {
            // Compared before m_column is replaced below. A direction of 0 means the polyline has
            // not left its first column yet.
            const int direction = column > m_column ? 1 : -1;
            if (m_direction != 0 && direction != m_direction) m_monotone = false;
            m_direction = direction;
        }
        Flush();
        m_column = column;
        m_low = m_high = p;
        m_lowOrder = m_highOrder = 0;
        m_count = 1;
    }
    void Flush() {
        if (m_count == 0) return;
        // The orders are positions within the column. Heights 5, 9, 2, 6 give the high at 1 and
        // the low at 2, so 9 is written before 2 and the line keeps its course. Equal orders mean
        // that all heights were the same, and the first point stands for them.
        if (m_lowOrder == m_highOrder) {
            m_path.points.push_back(m_low);
        } else if (m_lowOrder < m_highOrder) {
            m_path.points.push_back(m_low);
            m_path.points.push_back(m_high);
        } else {
            m_path.points.push_back(m_high);
            m_path.points.push_back(m_low);
        }
        m_count = 0;
    }
    // Drops a polyline that ended up with fewer than two points; turns a dense one into spans.
    void Finish() {
        Flush();
        if (m_path.starts.empty()) return;
        const size_t begin = m_path.starts.back();
        const size_t kept = m_path.points.size() - begin;
        // Example: 1000 points over 100 columns keep at most 200, and 1000 > 400, so a monotone
        // run becomes spans. A run that turned back stays a polyline, because ToSpans relies on
        // the end points bounding all columns.
        if (kept >= 2 && !(m_monotone && m_fed > 2 * kept)) return;
        // The spans are read from the kept points, so this must come before the resize drops them.
        if (kept >= 2) ToSpans(begin);
        m_path.points.resize(begin);
        m_path.starts.pop_back();
    }

private:
    // The columns each segment of the polyline crosses, each with the heights the segment has
    // inside it; per column the lowest and highest of those.
    void ToSpans(size_t begin) {
        const ChartPoint* p = m_path.points.data() + begin;
        const size_t n = m_path.points.size() - begin;
        // In a monotone run the columns of the two end points enclose all others, which keeps
        // every index into m_extent in range.
        const double first = std::floor(std::min(p[0].x, p[n - 1].x));
        const double last = std::floor(std::max(p[0].x, p[n - 1].x));
        // Starts each column as an empty extent, low above high, so that the first heights replace
        // both values and an untouched column can be told apart below.
        m_extent.assign(static_cast<size_t>(last - first) + 1, {1e300, -1e300});
        auto extend = [&](double column, double y0, double y1) {
            auto& e = m_extent[static_cast<size_t>(column - first)];
            e.first = std::min({e.first, y0, y1});
            e.second = std::max({e.second, y0, y1});
        };
        for (size_t k = 0; k + 1 < n; ++k) {
            const ChartPoint& a = p[k];
            const ChartPoint& b = p[k + 1];
            const double left = std::min(a.x, b.x);
            const double right = std::max(a.x, b.x);
            // A vertical segment lies in one column and would divide by zero in the slope.
            if (right == left) {
                extend(std::floor(left), a.y, b.y);
                continue;
            }
            const double slope = (b.y - a.y) / (b.x - a.x);
            // Example: from (10.5, 0) to (12.5, 4) the slope is 2, so column 10 gets heights 0 to
            // 1, column 11 gets 1 to 3 and column 12 gets 3 to 4.
            for (double c = std::floor(left); c <= std::floor(right); c += 1.0) {
                const double x0 = std::max(left, c);
                const double x1 = std::min(right, c + 1.0);
                extend(c, a.y + (x0 - a.x) * slope, a.y + (x1 - a.x) * slope);
            }
        }
        for (size_t i = 0; i < m_extent.size(); ++i)
            if (m_extent[i].first <= m_extent[i].second)
                m_path.spans.push_back({static_cast<int>(first) + static_cast<int>(i), m_extent[i].first,
                                        m_extent[i].second});
    }

    ChartPath& m_path;
    double m_column = 0.0;
    ChartPoint m_low;
    ChartPoint m_high;
    int m_lowOrder = 0;
    int m_highOrder = 0;
    int m_count = 0;
    size_t m_fed = 0;
    int m_direction = 0;
    bool m_monotone = true;
    std::vector<std::pair<double, double>> m_extent;
};

// Takes the vertices of one unbroken curve piece after the other and hands the visible parts of
// its segments to the reducer.
class SegmentFeeder {
public:
    // Box and reducer are held by reference and must outlive the feeder.
    SegmentFeeder(const ClipBox& box, ColumnReducer& reducer) : m_box(box), m_reducer(reducer) {}

    // The first vertex after a break is just remembered; output starts with the second, so a piece
    // of a single point draws no line.
    void Vertex(ChartPoint p) {
        const bool inside = m_box.Contains(p);
        if (m_hasPrevious) {
            if (inside && m_previousInside && m_open) {
                m_reducer.Add(p);  // the common case: nothing to clip
                m_end = p;
            } else {
                ChartPoint a = m_previous;
                ChartPoint b = p;
                if (ClipSegment(m_box, a, b)) {
                    // The visible part continues the open polyline only if it starts exactly where
                    // the last one ended. A curve that leaves the box and comes back elsewhere
                    // gets a new polyline, so no line is drawn along the gap.
                    if (!m_open || a.x != m_end.x || a.y != m_end.y) {
                        m_reducer.Finish();
                        m_reducer.StartPolyline();
                        m_reducer.Add(a);
                        m_open = true;
                    }
                    m_reducer.Add(b);
                    m_end = b;
                } else {
                    m_open = false;
                }
            }
        }
        m_previous = p;
        m_previousInside = inside;
        m_hasPrevious = true;
    }
    // Leaves the reducer alone: the polyline so far is finished when the next one starts, or by
    // the last Finish in BuildPath.
    void Break() {
        m_hasPrevious = false;
        m_open = false;
    }

private:
    const ClipBox& m_box;
    ColumnReducer& m_reducer;
    ChartPoint m_previous;
    ChartPoint m_end;
    bool m_hasPrevious = false;
    bool m_previousInside = false;
    bool m_open = false;
};

// Pieces a cubic segment of this pixel length is drawn with.
int PiecesFor(ChartPoint a, ChartPoint b) {
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // One piece per 3 pixels: 30 pixels give 11 pieces, and from 189 pixels on it stays at 64.
    // ToPixel limits coordinates to 1e9 either way, so the quotient fits an int.
    return std::clamp(static_cast<int>(length / 3.0) + 1, 1, 64);
}

// Catmull-Rom spline through the points (tangents from the neighbours).
void FeedCatmullRom(const std::vector<ChartPoint>& p, SegmentFeeder& feeder) {
    const size_t n = p.size();
    // Needs at least one point. Each segment below starts at j = 1, because its first point was
    // already fed here or as the end of the segment before.
    feeder.Vertex(p[0]);
    for (size_t k = 0; k + 1 < n; ++k) {
        // The end segments lack an outer neighbour, so the end point itself is used twice.
        const ChartPoint& p0 = p[k == 0 ? 0 : k - 1];
        const ChartPoint& p1 = p[k];
        const ChartPoint& p2 = p[k + 1];
        const ChartPoint& p3 = p[k + 2 < n ? k + 2 : n - 1];
        const int pieces = PiecesFor(p1, p2);
        for (int j = 1; j <= pieces; ++j) {
            const double t = static_cast<double>(j) / pieces;
            const double t2 = t * t;
            const double t3 = t2 * t;
            auto blend = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
            };
            feeder.Vertex({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
        }
    }
}

// Monotone cubic Hermite interpolation of y over x (Fritsch-Carlson): no overshoot between points.
// Needs x strictly increasing or strictly decreasing; otherwise the Catmull-Rom spline is used.
void FeedHermite(const std::vector<ChartPoint>& p, SegmentFeeder& feeder) {
    const size_t n = p.size();
    // Two equal x values at the start count as not increasing and then fail the decreasing test,
    // which leads to the fallback. The check runs before any vertex is fed, so the fallback starts
    // from a clean state.
    const bool increasing = p[1].x > p[0].x;
    for (size_t k = 0; k + 1 < n; ++k) {
        if (increasing ? !(p[k + 1].x > p[k].x) : !(p[k + 1].x < p[k].x)) {
            FeedCatmullRom(p, feeder);
            return;
        }
    }
    std::vector<double> delta(n - 1);
    for (size_t k = 0; k + 1 < n; ++k) delta[k] = (p[k + 1].y - p[k].y) / (p[k + 1].x - p[k].x);
    std::vector<double> slope(n);
    slope[0] = delta[0];
    slope[n - 1] = delta[n - 2];
    // Where the secants change sign or one is flat, the point is a local extremum or borders a
    // level piece; a zero tangent keeps the curve from passing beyond it.
    for (size_t k = 1; k + 1 < n; ++k)
        slope[k] = delta[k - 1] * delta[k] <= 0.0 ? 0.0 : 0.5 * (delta[k - 1] + delta[k]);
    for (size_t k = 0; k + 1 < n; ++k) {
        if (delta[k] == 0.0) {
            slope[k] = slope[k + 1] = 0.0;
            continue;
        }
        const double alpha = slope[k] / delta[k];
        const double beta = slope[k + 1] / delta[k];
        const double sum = alpha * alpha + beta * beta;
        // Limits the tangents to a circle of radius 3 relative to the secant. With secants 1 and 9
        // the middle tangent starts at 5: alpha = 1, beta = 5, sum = 26, tau is about 0.588, and
        // the tangents become about 0.59 and 2.94. Tangents only shrink here, so a segment already
        // handled stays within its limit.
        if (sum > 9.0) {
            const double tau = 3.0 / std::sqrt(sum);
            slope[k] = tau * alpha * delta[k];
            slope[k + 1] = tau * beta * delta[k];
        }
    }
    feeder.Vertex(p[0]);
    for (size_t k = 0; k + 1 < n; ++k) {
        // The slopes are per pixel of x while the polynomial runs over t from 0 to 1, hence the
        // factor h. It is negative for decreasing x, which works out the same.
        const double h = p[k + 1].x - p[k].x;
        const int pieces = PiecesFor(p[k], p[k + 1]);
        for (int j = 1; j <= pieces; ++j) {
            const double t = static_cast<double>(j) / pieces;
            const double t2 = t * t;
            const double t3 = t2 * t;
            const double y = (2 * t3 - 3 * t2 + 1) * p[k].y + (t3 - 2 * t2 + t) * h * slope[k] +
                             (-2 * t3 + 3 * t2) * p[k + 1].y + (t3 - t2) * h * slope[k + 1];
            feeder.Vertex({p[k].x + t * h, y});
        }
    }
}

}  // namespace

// Maps the points to pixels and sends the curve through feeder and reducer into path, while
// markers and labels are thinned out and added directly. The path is cleared first and stays empty
// when an axis is not shown or the plot has no area.
void CChartModel::BuildPath(int series, const ChartFrame& frame, IChartTextMeasure& measure,
                            ChartPath& path) const {
    path.Clear();
    const ChartSeries& s = GetSeries(series);
    const ChartAxisFrame& xAxis = frame.Axis(ChartAxisId::kX);
    const ChartAxisFrame& yAxis = frame.Axis(s.onRightAxis ? ChartAxisId::kRightY : ChartAxisId::kLeftY);
    if (!xAxis.shown || !yAxis.shown || frame.plot.Width() <= 0 || frame.plot.Height() <= 0) return;
    const ChartScale& xs = xAxis.scale;
    const ChartScale& ys = yAxis.scale;

    // Lines may reach a little past the plot area, so that their ends and joins look whole there;
    // the painter clips to the area itself.
    const double reach = s.lineWidth + 2.0;
    const ClipBox clip{frame.plot.left - reach, frame.plot.top - reach, frame.plot.right + reach,
                       frame.plot.bottom + reach};
    // Markers and labels are tested against the plot area itself, without the margin the lines
    // get.
    const ClipBox inside{static_cast<double>(frame.plot.left), static_cast<double>(frame.plot.top),
                         static_cast<double>(frame.plot.right), static_cast<double>(frame.plot.bottom)};
    ColumnReducer reducer(path);
    SegmentFeeder feeder(clip, reducer);

    const bool spline = s.curve == ChartCurve::kSpline || s.curve == ChartCurve::kSplineHermite;
    // Splines only where points are sparser than pixel columns; denser runs look the same as lines.
    const size_t splineLimit = static_cast<size_t>(frame.plot.Width()) / 2;
    std::vector<ChartPoint> run;
    auto endRun = [&] {
        // Two points make a straight line anyway. In a plot 600 pixels wide, runs of 3 to 300
        // points are drawn as splines. For the other curve kinds run is empty, and this just
        // breaks the line.
        if (spline && run.size() > 2 && run.size() <= splineLimit) {
            if (s.curve == ChartCurve::kSpline)
                FeedCatmullRom(run, feeder);
            else
                FeedHermite(run, feeder);
        } else {
            for (const ChartPoint& p : run) feeder.Vertex(p);
        }
        run.clear();
        feeder.Break();
    };

    // A marker of size 8 is skipped while it is less than 4 pixels from the last kept one in both
    // x and y.
    const double markerSpacing = std::max(1.0, 0.5 * s.markerSize);
    bool hasMarker = false;
    bool hasLabel = false;
    int labelHeight = 0;
    if (s.showDataLabels) labelHeight = measure.MeasureText("0", legendFont).cy;
    double lastLabelHalfWidth = 0.0;
    ChartPoint previous;
    bool hasPrevious = false;

    // If the two columns differ in length, the surplus values are ignored.
    const size_t n = std::min(s.x.size(), s.y.size());
    for (size_t i = 0; i < n; ++i) {
        // A value the scale cannot map leaves a gap: the curve ends before it and starts anew
        // after it.
        if (!xs.Maps(s.x[i]) || !ys.Maps(s.y[i])) {
            endRun();
            hasPrevious = false;
            continue;
        }
        const ChartPoint p{xs.ToPixel(s.x[i]), ys.ToPixel(s.y[i])};
        switch (s.curve) {
            case ChartCurve::kNoLine: break;
            case ChartCurve::kStep:
                // From (10, 20) to (30, 5) this goes through (30, 20), across first; the reversed
                // step goes through (10, 5) instead.
                if (hasPrevious) feeder.Vertex({p.x, previous.y});
                feeder.Vertex(p);
                break;
            case ChartCurve::kReversedStep:
                if (hasPrevious) feeder.Vertex({previous.x, p.y});
                feeder.Vertex(p);
                break;
            case ChartCurve::kSpline:
            case ChartCurve::kSplineHermite: run.push_back(p); break;
            default: feeder.Vertex(p); break;
        }
        previous = p;
        hasPrevious = true;

        // Comes after the curve was fed, since points outside the plot still shape the lines that
        // cross it.
        if (!inside.Contains(p)) continue;
        if (s.showMarkers) {
            const ChartPoint& last = hasMarker ? path.markers.back() : p;
            if (!hasMarker || std::fabs(p.x - last.x) >= markerSpacing || std::fabs(p.y - last.y) >= markerSpacing) {
                path.markers.push_back(p);
                hasMarker = true;
            }
        }
        if (s.showDataLabels) {
            std::string text = FormatC("%g", s.y[i]);
            const double halfWidth = 0.5 * measure.MeasureText(text, legendFont).cx;
            const ChartPoint* last = hasLabel ? &path.labels.back().at : nullptr;
            // A label is kept if it is clear of the last kept one sideways or in height. Half
            // widths of 10 and 14 need 26 pixels between the centres.
            if (!last || std::fabs(p.x - last->x) >= halfWidth + lastLabelHalfWidth + 2.0 ||
                std::fabs(p.y - last->y) >= labelHeight) {
                path.labels.push_back({p, std::move(text)});
                lastLabelHalfWidth = halfWidth;
                hasLabel = true;
            }
        }
    }
    // A spline's last run is still waiting in run. Finish must come after it, as it writes the
    // pending column and settles the last polyline.
    if (spline) endRun();
    reducer.Finish();
}

}  // namespace lumivo
