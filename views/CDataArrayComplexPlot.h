#pragma once
// Draws a sampled complex field (a trace or a spectrum) as up to four normalised curves (real part,
// imaginary part, amplitude, intensity) into the plot rectangle of its range selector, over the
// window of samples the selector holds, one value per pixel column. It draws only the curves; the
// caller draws frame and axes (CDataAxis::Draw with the same selector) and calls the selector's
// SetRange on every paint before drawing.

#include <wx/dc.h>
#include <wx/window.h>

#include <array>
#include <vector>

#include "CPlotRangeSelector.h"
#include "ColorRef.h"

namespace lumivo {

class CDataArrayComplex;

class CDataArrayComplexPlot {
public:
    enum Curve { kReal = 0, kImag = 1, kAmplitude = 2, kIntensity = 3 };

    virtual ~CDataArrayComplexPlot() = default;

    // Draws the enabled curves in the kind order (later ones over earlier ones), each as one
    // antialiased polyline of as many points as the rectangle has columns, with pens of the kinds'
    // colours at the given alpha. baselineAtBottom puts 0 on the bottom edge, otherwise in the
    // middle (for signed curves); logarithmic applies to amplitude and intensity. Nothing is drawn
    // for a missing or empty field, a rectangle with a negative edge or no width, or a selection
    // outside the field.
    void Draw(const CDataArrayComplex* field, wxDC& dc, bool baselineAtBottom, bool logarithmic, int penWidth,
              double scale, unsigned char alpha);
    // The value of sample i of a curve as drawn, full scale 1: real and imaginary part over the
    // largest component, amplitude over the peak amplitude, intensity over its square; on the logarithmic
    // scale amplitude and intensity map [10^−decades, 1] onto [0, 1]. Not a number gives 0 there.
    static double GetPlotValue(const CDataArrayComplex& field, int curve, int i, bool logarithmic, double decades,
                               double scale);
    // Paints the selector's band (grey, half transparent) over what is drawn.
    void DrawBand(wxDC& dc) const;

    double m_dValueScale = 1.0;
    std::array<int, 4> m_bCurve{0, 0, 0, 1};  // per curve kind: drawn
    std::array<ColorRef, 4> m_colour{MakeRgb(200, 0, 0), MakeRgb(0, 200, 0), MakeRgb(0, 0, 200), MakeRgb(0, 0, 0)};
    CPlotRangeSelector m_selector;  // holds the plot rectangle and the direction too
    double m_dDecibelRange = 30.0;

private:
    std::vector<double> m_values;  // scratch, kept between draws
    std::vector<int> m_columns;
};

// The selector's window interface on a wx window that paints from a kept picture: a moved band
// repaints only the strips under the old and new band, whose paint handler blits the picture and
// then calls DrawBand.
class CPlotSelectorWindow : public IPlotSelectorWindow {
public:
    explicit CPlotSelectorWindow(wxWindow& window) : m_window(window) {}
    void CaptureMouse() override;
    void RedrawNow() override;
    void BandMoved(const DeviceRect* previous, const DeviceRect& current) override;

private:
    wxWindow& m_window;
};

}  // namespace lumivo
