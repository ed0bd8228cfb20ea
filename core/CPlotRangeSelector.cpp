/*
 * Keeps a sample range and a mouse-marked band consistent with a curve's point count, and converts
 * between samples and window columns. SetRange supplies the rectangle, direction and count that
 * the mouse handlers and both conversions rely on, so it has to run first. A press outside the
 * band starts a drag, moves shift its current end, and a later press inside it can turn the band
 * into the new range. The band is held as sample numbers, with -1 for none, and becomes pixels
 * only when a rectangle is needed.
 */
#include "CPlotRangeSelector.h"

#include <algorithm>
#include <cstdlib>

#include "CommonUtilities.h"

namespace lumivo {

namespace {

// Narrower bands are cleared by a click instead of zoomed into.
constexpr int kSmallestZoom = 4;

}  // namespace

void CPlotRangeSelector::SetPointCount(int pointCount) {
    if (pointCount == m_pointCount) return;
    m_pointCount = pointCount;
    m_first = 0;
    m_last = pointCount > 0 ? pointCount - 1 : 0;
}

void CPlotRangeSelector::Select(int first, int last) {
    m_first = Limit(first);
    m_last = Limit(last);
}

int CPlotRangeSelector::Limit(int sample) const {
    // With no points this gives -1, which the next line raises to 0.
    if (sample >= m_pointCount) sample = m_pointCount - 1;
    return sample < 0 ? 0 : sample;
}

void CPlotRangeSelector::SelectAll(int pointCount) {
    m_pointCount = std::max(pointCount, 0);
    m_first = 0;
    m_last = m_pointCount - 1;
    m_anchor = -1;
    m_current = -1;
}

void CPlotRangeSelector::SetRange(bool reversed, int pointCount, const DeviceRect& plotRect) {
    m_rect = plotRect;
    m_reversed = reversed ? 1 : 0;
    SetCount(pointCount);
}

void CPlotRangeSelector::SetCount(int pointCount) {
    if (pointCount != m_pointCount || m_last > pointCount - 1) SelectAll(pointCount);
    // Catches a selection kept in descending order, whose first end is the larger one.
    if (m_first > pointCount - 1) SelectAll(pointCount);
}

void CPlotRangeSelector::Reset(int pointCount) { SelectAll(pointCount); }

bool CPlotRangeSelector::Contains(DevicePoint point) const {
    return point.x >= m_rect.left && point.x < m_rect.right && point.y >= m_rect.top && point.y < m_rect.bottom;
}

bool CPlotRangeSelector::HasMapping() const { return m_rect.Width() > 0 && m_last - m_first > 0; }

int CPlotRangeSelector::IndexAt(int x) const {
    const int s = m_reversed ? m_last : m_first;
    const int e = m_reversed ? m_first : m_last;
    // For samples 100..200 over 400 columns, column offset 100 gives 125, or 175 when reversed.
    return s + MulDiv(x - m_rect.left, e - s, m_rect.Width());
}

int CPlotRangeSelector::PixelOf(int sample) const {
    // Widened before multiplying so that sample times width cannot overflow int; equal ends would
    // divide by zero, hence HasMapping.
    const long long offset =
        static_cast<long long>(sample - m_first) * m_rect.Width() / (m_last - m_first);
    return static_cast<int>(m_reversed ? m_rect.right - offset : m_rect.left + offset);
}

DeviceRect CPlotRangeSelector::DragRect() const {
    const int a = PixelOf(m_anchor);
    const int c = PixelOf(m_current) + 1;
    return {std::min(a, c), std::min(m_rect.top, m_rect.bottom), std::max(a, c),
            std::max(m_rect.top, m_rect.bottom) + 1};
}

bool CPlotRangeSelector::OnLButtonDown(DevicePoint point, IPlotSelectorWindow& window) {
    if (!Contains(point)) return false;
    // A window of one sample (or none) has no width to mark a band in.
    if (!HasMapping()) return true;
    const int i = IndexAt(point.x);
    const int low = std::min(m_anchor, m_current);
    const int high = std::max(m_anchor, m_current);
    // Without a band both ends are -1, so an index from 0 up counts as outside.
    if (i < low || i > high) {
        window.CaptureMouse();
        m_anchor = m_current = i;
        m_drag = 1;
        window.RedrawNow();
        return true;
    }
    // A band 10..14 is only cleared, while 10..15 becomes the range.
    if (high - low > kSmallestZoom) {
        m_first = low;
        m_last = high;
    }
    m_anchor = m_current = -1;
    return true;
}

void CPlotRangeSelector::OnMouseMove(unsigned keyFlags, DevicePoint point, IPlotSelectorWindow& window) {
    if (m_drag == 1 && keyFlags != 0) {
        if (!HasMapping() || m_anchor < 0) return;
        // The right edge itself is allowed here, so a drag can reach the end sample.
        const int x = std::clamp(point.x, m_rect.left, m_rect.right);
        // Taken before m_current changes, because the window must repaint the old place.
        const DeviceRect previous = DragRect();
        m_current = IndexAt(x);
        window.BandMoved(&previous, DragRect());
        m_hover = 0;
        return;
    }
    m_drag = 0;
    m_hover = Contains(point) ? 1 : 0;
}

bool CPlotRangeSelector::GetBandRect(DeviceRect& rect) const {
    if (std::abs(m_last - m_first) <= 1 || (m_anchor < 0 && m_current < 0) || !HasMapping()) return false;
    const int a = PixelOf(m_anchor);
    const int c = PixelOf(m_current);
    const int top = std::min(m_rect.top, m_rect.bottom);
    // The extra 1 includes the end column: ends at 120 and 100 give 100 to 121.
    rect = {std::min(a, c), top, std::min(a, c) + std::abs(a - c) + 1,
            top + std::abs(m_rect.bottom - m_rect.top) + 1};
    return true;
}

}  // namespace lumivo
