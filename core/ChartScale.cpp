#include "ChartScale.h"

#include <algorithm>
#include <cmath>

#include "CDataAxis.h"
#include "NumberText.h"
#include "SafeConvert.h"

namespace lumivo {

namespace {

constexpr double kPixelLimit = 1e9;
// More ticks than this are never asked for; the limit only guards the loops against odd spacings.
constexpr int kMaxTicks = 400;

bool IsFinite(double x) { return x - x == 0.0; }

// "1e-06" -> "1e-6", "2.5e+12" -> "2.5e12": the exponent without sign padding and zeros.
std::string TidyExponent(std::string text) {
    const size_t e = text.find('e');
    if (e == std::string::npos) return text;
    std::string mantissa = text.substr(0, e);
    size_t digits = e + 1;
    const bool negative = digits < text.size() && text[digits] == '-';
    if (digits < text.size() && (text[digits] == '-' || text[digits] == '+')) ++digits;
    while (digits + 1 < text.size() && text[digits] == '0') ++digits;
    return mantissa + (negative ? "e-" : "e") + text.substr(digits);
}

// The decade of the leading digit of a positive spacing, robust against 0.1 being 0.0999...
int DecadeOf(double step) { return SaturatingFloorToInt(std::log10(step) + 1e-9); }

// Tick labels of one linear axis, all in the same style: fixed decimals where the values read well
// that way, otherwise a mantissa with as many digits as the spacing needs.
std::string LinearLabel(double value, double step, double largest) {
    if (value == 0.0) return "0";
    const int stepDecade = DecadeOf(step);
    if (largest >= 1e6 || largest < 1e-3) {
        const int digits = std::clamp(DecadeOf(largest) - stepDecade, 0, 15);
        return TidyExponent(FormatC("%.*e", digits, value));
    }
    return FormatC("%.*f", std::clamp(-stepDecade, 0, 15), value);
}

std::string DecadeLabel(int decade) {
    if (decade >= -4 && decade <= 5) return FormatC("%g", std::pow(10.0, decade));
    return FormatC("1e%d", decade);
}

// The major spacing the axis scaling gives a range; a spacing that would not tick the range (the
// search gave up) is replaced by a fifth of the span.
void LinearSpacing(ChartRange range, double& major, double& minor) {
    CDataAxis axis;
    axis.AutoScale(2, range.min, range.max, "", "", false, true);
    major = axis.MajorTicks;
    minor = axis.MinorTicks;
    const double span = range.max - range.min;
    if (!(major > 0.0) || !IsFinite(major) || span / major > 50.0) {
        major = span / 5.0;
        minor = major / 5.0;
    }
    if (!(minor > 0.0) || !IsFinite(minor) || minor > major) minor = major;
}

// Multiples of step inside range, computed as i·step so that no error accumulates; values within
// a ten-millionth of a step from 0 are 0.
template <typename Add>
void ForEachMultiple(ChartRange range, double step, Add add) {
    const double tolerance = 1e-7;
    const double first = std::ceil(range.min / step - tolerance);
    for (int i = 0; i < kMaxTicks; ++i) {
        double value = (first + i) * step;
        if (value > range.max + tolerance * step) break;
        if (std::fabs(value) < tolerance * step) value = 0.0;
        add(value);
    }
}

void LinearTicks(ChartRange range, double spacing, std::vector<ChartTick>& major, std::vector<double>& minor) {
    double majorStep = 0.0;
    double minorStep = 0.0;
    LinearSpacing(range, majorStep, minorStep);
    if (spacing > 0.0 && spacing != majorStep) {
        minorStep = minorStep / majorStep * spacing;
        majorStep = spacing;
    }
    const double largest = std::max(std::fabs(range.min), std::fabs(range.max));
    ForEachMultiple(range, majorStep, [&](double value) {
        major.push_back({value, LinearLabel(value, majorStep, largest)});
    });
    if (minorStep < majorStep) {
        ForEachMultiple(range, minorStep, [&](double value) {
            const double inMajor = value / majorStep;
            if (std::fabs(inMajor - std::round(inMajor)) > 1e-6) minor.push_back(value);
        });
    }
}

}  // namespace

ChartRange DrawableRange(ChartRange range, bool logarithmic) {
    const double lo = range.min;
    const double hi = range.max;
    if (!logarithmic) {
        if (!IsFinite(lo) || !IsFinite(hi) || lo > hi || !IsFinite(hi - lo)) return {0.0, 1.0};
        const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
        if (hi - lo > 1e-12 * magnitude) return range;
        const double value = 0.5 * lo + 0.5 * hi;
        if (value == 0.0) return {0.0, 1.0};
        const double half = 0.1 * std::fabs(value);
        return {value - half, value + half};
    }
    if (!IsFinite(hi) || !(hi > 0.0) || (IsFinite(lo) && lo > hi)) return {1.0, 10.0};
    if (!IsFinite(lo) || !(lo > 0.0)) return {hi * 1e-3, hi};
    if (hi / lo - 1.0 > 1e-12) return range;
    return {lo * 0.9, lo * 1.1};
}

ChartRange AutomaticRange(ChartRange data, bool logarithmic, double* tickSpacing) {
    if (tickSpacing) *tickSpacing = 0.0;
    ChartRange range = DrawableRange(data, logarithmic);
    if (logarithmic) {
        const double lo = std::floor(std::log10(range.min) + 1e-9);
        const double hi = std::ceil(std::log10(range.max) - 1e-9);
        if (hi - lo >= 1.0 && std::log10(range.max) - std::log10(range.min) >= 1.0 - 1e-9) {
            range.min = std::pow(10.0, lo);
            range.max = std::pow(10.0, hi);
        }
        return range;
    }
    // The ticks of the widened range keep the spacing it was widened with: the axis scaling, whose
    // search is sensitive to the span, could tick it otherwise and leave its ends between ticks.
    double major = 0.0;
    double minor = 0.0;
    LinearSpacing(range, major, minor);
    const double tolerance = 1e-7;
    const ChartRange wider{std::floor(range.min / major + tolerance) * major,
                           std::ceil(range.max / major - tolerance) * major};
    if (!IsFinite(wider.min) || !IsFinite(wider.max) || !(wider.max > wider.min)) return range;
    if (tickSpacing) *tickSpacing = major;
    return wider;
}

ChartScale::ChartScale(ChartRange range, bool logarithmic, double pixelOfMin, double pixelOfMax)
    : m_range(range), m_log(logarithmic) {
    m_t0 = Transform(range.min);
    const double span = Transform(range.max) - m_t0;
    m_p0 = pixelOfMin;
    m_pixelsPerUnit = span > 0.0 ? (pixelOfMax - pixelOfMin) / span : 0.0;
}

double ChartScale::Transform(double value) const { return m_log ? std::log10(value) : value; }

double ChartScale::Untransform(double t) const { return m_log ? std::pow(10.0, t) : t; }

double ChartScale::ToPixel(double value) const {
    const double pixel = m_p0 + (Transform(value) - m_t0) * m_pixelsPerUnit;
    return std::clamp(pixel, -kPixelLimit, kPixelLimit);
}

double ChartScale::FromPixel(double pixel) const {
    if (m_pixelsPerUnit == 0.0) return m_range.min;
    return Untransform(m_t0 + (pixel - m_p0) / m_pixelsPerUnit);
}

void ComputeChartTicks(ChartRange range, bool logarithmic, std::vector<ChartTick>& major,
                       std::vector<double>& minor, double spacing) {
    major.clear();
    minor.clear();
    if (!logarithmic) {
        LinearTicks(range, spacing, major, minor);
        return;
    }
    const double lo = std::log10(range.min);
    const double hi = std::log10(range.max);
    const int first = SaturatingToInt(std::ceil(lo - 1e-9));
    const int last = SaturatingToInt(std::floor(hi + 1e-9));
    if (last - first < 1) {
        // Less than two decades marked: linear ticks read better, and every one is above 0.
        std::vector<ChartTick> linear;
        LinearTicks(range, 0.0, linear, minor);
        for (ChartTick& tick : linear)
            if (tick.value > 0.0) major.push_back(std::move(tick));
        std::erase_if(minor, [](double value) { return !(value > 0.0); });
        return;
    }
    const int stride = std::max(1, (last - first + 12) / 12);
    for (int decade = first; decade <= last; ++decade) {
        if (decade % stride != 0) {
            minor.push_back(std::pow(10.0, decade));
            continue;
        }
        major.push_back({std::pow(10.0, decade), DecadeLabel(decade)});
    }
    if (stride == 1) {
        for (int decade = first - 1; decade <= last; ++decade)
            for (int m = 2; m <= 9; ++m) {
                const double value = m * std::pow(10.0, decade);
                if (value >= range.min && value <= range.max) minor.push_back(value);
            }
    }
}

}  // namespace lumivo
