#pragma once
// Draws a sampled complex field as up to four curves (real part, imaginary part, amplitude,
// intensity) into the plot rectangle of its range selector, over the selector's window of samples.
// Each curve is reduced to one value per pixel column, the sample of largest magnitude, so its
// polyline has one point per column whatever the number of samples. Only the curves are drawn: the
// caller draws frame and axes (CDataAxis::Draw takes the same selector).

#include <array>
#include <cstdint>
#include <vector>

#include "CPlotRangeSelector.h"
#include "DeviceGeometry.h"

class wxDC;

namespace lumivo {

class CDataArrayComplex;

class CDataArrayComplexPlot {
public:
    enum Curve { kReal = 0, kImag = 1, kAmplitude = 2, kIntensity = 3 };

    virtual ~CDataArrayComplexPlot() = default;

    // Draws the enabled curves of field into m_rect; nothing for a missing or empty field or a
    // rectangle without width or with a negative edge. The baseline is the rectangle's bottom
    // (baselineAtBottom) or its middle (for signed quantities); curves painted later lie on top.
    void Draw(const CDataArrayComplex* field, wxDC& dc, bool baselineAtBottom, bool logarithmic, int penWidth,
              double scale, std::uint8_t alpha) const;

    // The plotted value of sample i: real and imaginary part over the field's largest component,
    // amplitude over the peak amplitude, intensity over its square; amplitude and intensity on the
    // logarithmic scale map [10^-decades, 1] onto [0, 1]. Not a number gives 0.
    static double GetPlotValue(const CDataArrayComplex& field, int curve, int i, bool logarithmic,
                               double decades, double scale);

    // One y offset (pixels above the baseline) per column of a rectangle `columns` wide for the
    // samples first..last of curve of field: the sample of largest magnitude in each column, with
    // linear interpolation between samples sparser than the columns.
    void ReduceToColumns(const CDataArrayComplex& field, int curve, bool logarithmic, double scale,
                         int baseline, int columns, std::vector<int>& y) const;

    double m_dValueScale = 1.0;
    std::array<int, 4> m_bCurve{0, 0, 0, 1};
    std::array<std::uint32_t, 4> m_colour{0x0000C8, 0x00C800, 0xC80000, 0x000000};  // red in the low byte
    CPlotRangeSelector m_selector;
    double m_dDecibelRange = 30.0;
    // The drawing area in device pixels (right and bottom exclusive).
    DeviceRect m_rect;
    // Sample indices run from right to left.
    bool m_bReversed = false;
};

}  // namespace lumivo
