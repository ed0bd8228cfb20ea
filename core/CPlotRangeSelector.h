#pragma once
// The zoom range of a curve plot: the first and last selected sample numbers, kept within the
// curve's samples. The view moves them with the mouse; CDataAxis::Draw reads them to draw only
// the selected part of an axis.

namespace lumivo {

class CPlotRangeSelector {
public:
    CPlotRangeSelector() = default;
    explicit CPlotRangeSelector(int pointCount) { SetPointCount(pointCount); }

    // A changed point count selects the whole curve again; the same count keeps the selection.
    void SetPointCount(int pointCount);
    // Takes pointCount and selects all of it, 0 .. pointCount − 1, whatever was selected before
    // (for no points last is −1, an empty selection).
    void Reset(int pointCount);
    // Selects first..last (either order is kept as given), each limited to 0..n − 1.
    void Select(int first, int last);

    int GetPointCount() const { return m_pointCount; }
    // The two ends as selected; first may be larger than last.
    int GetFirstSelected() const { return m_first; }
    int GetLastSelected() const { return m_last; }

private:
    int Limit(int sample) const;

    int m_pointCount = 0;
    int m_first = 0;
    int m_last = 0;
};

inline void CPlotRangeSelector::SetPointCount(int pointCount) {
    if (pointCount == m_pointCount) return;
    m_pointCount = pointCount;
    m_first = 0;
    m_last = pointCount > 0 ? pointCount - 1 : 0;
}

inline void CPlotRangeSelector::Reset(int pointCount) {
    m_pointCount = pointCount > 0 ? pointCount : 0;
    m_first = 0;
    m_last = m_pointCount - 1;
}

inline void CPlotRangeSelector::Select(int first, int last) {
    m_first = Limit(first);
    m_last = Limit(last);
}

inline int CPlotRangeSelector::Limit(int sample) const {
    if (sample >= m_pointCount) sample = m_pointCount - 1;
    return sample < 0 ? 0 : sample;
}

}  // namespace lumivo
