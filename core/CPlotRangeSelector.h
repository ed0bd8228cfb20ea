#pragma once
// The zoom range of a curve plot: the first and last selected sample numbers, kept within the
// curve's samples, and the band the user marks with the mouse to narrow them. CDataAxis::Draw
// reads the selection to draw only the selected part of an axis; the curve plot draws the band.
// The window it works in is reached through IPlotSelectorWindow, so the rules stay GUI-free.

#include "DeviceGeometry.h"

namespace lumivo {

// What the selector asks of the window it works in.
class IPlotSelectorWindow {
public:
    virtual ~IPlotSelectorWindow() = default;
    virtual void CaptureMouse() = 0;
    // Repaints the whole window at once.
    virtual void RedrawNow() = 0;
    // The band moved during a drag: repaint what lay under the previous band (when given) and
    // paint the current one over the window's kept picture.
    virtual void BandMoved(const DeviceRect* previous, const DeviceRect& current) = 0;
};

class CPlotRangeSelector {
public:
    CPlotRangeSelector() = default;
    explicit CPlotRangeSelector(int pointCount) { SetPointCount(pointCount); }

    // ---- The selection alone ----
    // A changed point count selects the whole curve again; the same count keeps the selection.
    void SetPointCount(int pointCount);
    // Selects first..last (either order is kept as given), each limited to 0..n − 1.
    void Select(int first, int last);

    int GetPointCount() const { return m_pointCount; }
    // The two ends as selected; first may be larger than last.
    int GetFirstSelected() const { return m_first; }
    int GetLastSelected() const { return m_last; }

    // ---- The plot and the mouse band ----
    // Stores the plot rectangle and the direction (reversed: sample numbers run from right to left),
    // then SetCount. Called on every paint, before the curves and axes are drawn.
    void SetRange(bool reversed, int pointCount, const DeviceRect& plotRect);
    // Another count, or a selection that no longer fits it, selects the whole curve and clears the band.
    void SetCount(int pointCount);
    // Takes the count (below 0 as 0), selects all of it whatever was selected before (for no points
    // last is −1, an empty selection) and clears the band.
    void Reset(int pointCount);
    // A button press: false outside the plot rectangle (its right and bottom edges excluded).
    // Outside the band it starts a new one (mouse captured, window repainted); inside a band wider
    // than 4 samples it zooms into the band; either way inside the band, the band is cleared.
    // While the selection spans no samples nothing is marked.
    bool OnLButtonDown(DevicePoint point, IPlotSelectorWindow& window);
    // A move: with a key flag set during a drag the band follows the pointer; otherwise the drag
    // ends (the band stays marked) and the hover flag tells whether the pointer is over the plot.
    void OnMouseMove(unsigned keyFlags, DevicePoint point, IPlotSelectorWindow& window);
    // Where the band is painted; false when there is none to paint.
    bool GetBandRect(DeviceRect& rect) const;

    // The sample under window column x, and the column of sample j; only while HasMapping().
    bool HasMapping() const;
    int IndexAt(int x) const;
    int PixelOf(int sample) const;

    bool IsDragging() const { return m_drag != 0; }
    bool IsHovering() const { return m_hover != 0; }
    bool IsReversed() const { return m_reversed != 0; }
    const DeviceRect& GetPlotRect() const { return m_rect; }
    int GetBandAnchor() const { return m_anchor; }
    int GetBandCurrent() const { return m_current; }

private:
    int Limit(int sample) const;
    bool Contains(DevicePoint point) const;
    // The rectangle the band between anchor and current covers while it is dragged.
    DeviceRect DragRect() const;
    void SelectAll(int pointCount);

    int m_pointCount = 0;
    int m_drag = 0;
    int m_hover = 0;
    int m_reversed = 0;
    DeviceRect m_rect;
    int m_first = 0;
    int m_last = -1;
    int m_anchor = -1;
    int m_current = -1;
};

}  // namespace lumivo
