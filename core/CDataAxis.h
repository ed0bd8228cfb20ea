#pragma once
// A linear axis that maps sample numbers to physical values, with the settings it is displayed with.
// The range is kept in display units: a displayed value times 10^pow is the physical value.

#include <cstdint>
#include <string>

#include "DeviceGeometry.h"

namespace lumivo {

class CPlotRangeSelector;
class IAxisPainter;

class CDataAxis {
public:
    CDataAxis() = default;
    CDataAxis(const CDataAxis& other) = default;
    virtual ~CDataAxis() = default;

    // Copies everything except bIgnorePow, which belongs to the auto-scaling of the target.
    CDataAxis& operator=(const CDataAxis& other);

    // Stores the range and display settings; show_title, show_unit and bIgnorePow stay.
    virtual void Set(int n, double min, double max, const std::string& title, const std::string& unit,
                     int pow, int decimal, double majorTicks, double minorTicks, int reverse);
    // Physical value of sample i.
    virtual double GetValue(int i);
    // Sample number of the physical value x, truncated toward zero (saturated for NaN/overflow).
    virtual int GetIndexTruncated(double x);
    // Sample number of the physical value x, rounded half away from zero (saturated for NaN/overflow).
    virtual int GetIndexRounded(double x);

    int GetPow() const { return pow; }

    // Sets the axis to the physical range min..max with an engineering exponent (a multiple of 3,
    // or 0 with ignorePow), tick spacings and decimals that read well. A range that cannot be
    // scaled (both ends 0, or not finite) gives the neutral 0..1 axis titled "none" in "a.u.";
    // equal non-zero ends keep the previous ticks.
    void AutoScale(int n, double min, double max, const std::string& newTitle, const std::string& unit,
                   bool newReverse, bool ignorePow);
    // AutoScale over the range, title and unit the axis already holds.
    void Rescale(bool ignorePow);

    // Paints the axis line, ticks, tick labels and the axis label into rect: a horizontal axis
    // along the rect's top edge with labels below, a vertical one just right of its right edge
    // with labels to the left. zoom (optional) restricts the drawn range to its selected samples;
    // limitRect (optional) bounds the derived label height; a labelFontHeight below 1 derives the
    // font heights from the rect. An inverted range is stored the right way round; ticks, decimals,
    // exponent and range are otherwise left as they were.
    void Draw(IAxisPainter& dc, const DeviceRect& rect, bool vertical, bool drawLabels, bool powerOfTenLabels,
              const CPlotRangeSelector* zoom, int penWidth, const std::string& fontName,
              const DeviceRect* limitRect, uint32_t colour, int labelFontHeight, int titleFontHeight);

    // a − b·floor(a/b): the remainder that takes the sign of b (NaN for b = 0).
    static double FloorModulo(double a, double b);

    int pow = 0;
    int show_title = 1;
    int show_unit = 1;
    std::string unit_str;
    int reverse = 0;
    double MinorTicks = 1.0;
    double MajorTicks = 1.0;
    double dMin = 0.0;
    double dMax = 0.0;
    int decimal = 2;
    int datapoints = 256;
    bool bIgnorePow = false;
    std::string title = "none";

protected:
    // (x·10^−pow − dMin)·(n − 1)/(dMax − dMin): the fractional sample number of x.
    double FractionalIndex(double x) const;
};

}  // namespace lumivo
