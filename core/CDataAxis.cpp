#include "CDataAxis.h"

#include <cmath>

#include "SafeConvert.h"

namespace lumivo {

namespace {

// The exponent of the engineering unit of a range whose larger end has magnitude m: m in
// [1, 1000) gives 0, (0.1, 1) also 0, (10^-3, 0.1] gives -3, 10^-3 gives -6. Ends of 0 or
// not finite have no such unit and give 0 (the caller turns them into the neutral axis).
int EngineeringExponent(double min, double max) {
    const double a = std::fabs(min);
    const double b = std::fabs(max);
    const double m = a > b ? a : b;
    if (!(m > 0.0) || !std::isfinite(m)) return 0;
    int e = SaturatingToInt(std::log10(m));
    if (e < 0) e -= 3;
    return e - e % 3;
}

// The tick search: g·10^k is the major spacing for a span of width w (> 0, finite), the
// leading digit of 2w at one decade below it; g is 0 when the search gives up.
void SearchTickSpacing(double w, int& g, int& k) {
    const double doubled = 2.0 * w;
    // The start decade is log10(w)·log10(e), not log10(w); the decimals are read off where the
    // search ends, so this factor decides how many decimals wide ranges get.
    k = SaturatingToInt(std::log10(w) * 0.43429448190325176);
    // For very wide spans (only without the engineering exponent) the first candidate would not
    // fit an int; start where it does, so the leading digits still come out right.
    while (k < 400 && std::pow(10.0, -k) * doubled >= 2147483648.0) ++k;
    g = 0;
    for (int round = 0; round < 20; ++round) {
        g = SaturatingToInt(std::pow(10.0, -k) * doubled);
        --k;
        if (g == 0) continue;
        const int b = SaturatingToInt(std::log10(static_cast<float>(g))) - 1;
        int c = SaturatingToInt(5.0 * std::pow(10.0, b));
        if (c == 0) c = 5;
        if (g < c) {
            g = 0;
            continue;
        }
        g -= g % (2 * c);
        if (g != 0) return;
    }
}

}  // namespace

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

double CDataAxis::FloorModulo(double a, double b) { return a - b * std::floor(a / b); }

void CDataAxis::AutoScale(int n, double min, double max, const std::string& newTitle, const std::string& unit,
                          bool newReverse, bool ignorePow) {
    datapoints = n;
    title = newTitle;
    unit_str = unit;
    reverse = newReverse ? 1 : 0;
    bIgnorePow = ignorePow;

    const int e = ignorePow ? 0 : EngineeringExponent(min, max);
    pow = e;
    const double scale = std::pow(10.0, -e);
    dMin = min * scale;
    dMax = max * scale;
    const double span = dMax - dMin;
    const double width = std::fabs(span);

    // NaN counts as 0. Infinite ends (or a span too wide to double) cannot be given ticks either,
    // so they end in the same neutral axis instead of a range nothing can be drawn on.
    const bool spanIsZero = !(span != 0.0 && !std::isnan(span));
    const bool maxIsZero = !(dMax != 0.0 && !std::isnan(dMax));
    const bool unusable = !std::isfinite(dMin) || !std::isfinite(dMax) || !std::isfinite(2.0 * width);
    if ((spanIsZero && maxIsZero) || unusable) {
        title = "none";
        unit_str = "a.u.";
        dMin = 0.0;
        dMax = 1.0;
        pow = 0;
        MajorTicks = 0.25;
        MinorTicks = 0.05;
        decimal = 2;
        return;
    }
    if (spanIsZero) return;

    int g = 0;
    int k = 0;
    SearchTickSpacing(width, g, k);
    MajorTicks = g * std::pow(10.0, k);
    MinorTicks = MajorTicks * 0.1;
    decimal = k < 0 ? -k : k;
}

void CDataAxis::Rescale(bool ignorePow) {
    const double scale = std::pow(10.0, pow);
    // Copies: AutoScale assigns the title and unit it is given to these very members.
    const std::string currentTitle = title;
    const std::string currentUnit = unit_str;
    AutoScale(datapoints, scale * dMin, scale * dMax, currentTitle, currentUnit, reverse != 0, ignorePow);
}

int CDataAxis::GetIndexTruncated(double x) { return SaturatingToInt(FractionalIndex(x)); }

int CDataAxis::GetIndexRounded(double x) {
    // std::round takes halves away from zero, as the index rounding of the program does.
    return SaturatingToInt(std::round(FractionalIndex(x)));
}

}  // namespace lumivo
