#pragma once
// A linear axis that maps sample numbers to physical values, with the settings it is displayed with.
// The range is kept in display units: a displayed value times 10^pow is the physical value.

#include <string>

namespace lumivo {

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
