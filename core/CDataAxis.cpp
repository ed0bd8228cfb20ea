#include "CDataAxis.h"

#include <cmath>

#include "SafeConvert.h"

namespace lumivo {

CDataAxis& CDataAxis::operator=(const CDataAxis& other) {
    datapoints = other.datapoints;
    title = other.title;
    dMin = other.dMin;
    dMax = other.dMax;
    unit_str = other.unit_str;
    pow = other.pow;
    MajorTicks = other.MajorTicks;
    MinorTicks = other.MinorTicks;
    decimal = other.decimal;
    reverse = other.reverse;
    show_title = other.show_title;
    show_unit = other.show_unit;
    return *this;
}

void CDataAxis::Set(int n, double min, double max, const std::string& newTitle, const std::string& unit,
                    int newPow, int newDecimal, double majorTicks, double minorTicks, int newReverse) {
    datapoints = n;
    dMin = min;
    dMax = max;
    title = newTitle;
    unit_str = unit;
    pow = newPow;
    decimal = newDecimal;
    MajorTicks = majorTicks;
    MinorTicks = minorTicks;
    reverse = newReverse;
}

double CDataAxis::GetValue(int i) {
    const double span = dMax - dMin;
    return std::pow(10.0, pow) * (span * i / static_cast<double>(datapoints - 1) + dMin);
}

double CDataAxis::FractionalIndex(double x) const {
    return (x * std::pow(10.0, -pow) - dMin) * static_cast<double>(datapoints - 1) / (dMax - dMin);
}

int CDataAxis::GetIndexTruncated(double x) { return SaturatingToInt(FractionalIndex(x)); }

int CDataAxis::GetIndexRounded(double x) {
    // std::round takes halves away from zero, as the index rounding of the program does.
    return SaturatingToInt(std::round(FractionalIndex(x)));
}

}  // namespace lumivo
