// Drawing of CDataAxis: line, ticks, tick labels and the axis label on an IAxisPainter. Tick labels
// too close to read are thinned so that none overlaps another; the axis label is drawn whole inside
// the rectangle or not at all.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "AxisStrips.h"
#include "AxisText.h"
#include "CDataAxis.h"
#include "CPlotRangeSelector.h"
#include "IAxisPainter.h"
#include "NumberText.h"
#include "SafeConvert.h"

namespace lumivo {

namespace {

constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;
// Bounds every tick advance, so that a spacing far below the pixel pitch (or lost in the
// precision of the tick value) cannot stall drawing.
constexpr int kMaxTickAdvances = 1000;
// Gap between the axis line and the tick labels, and the tick lengths.
constexpr int kLabelGap = 8;
constexpr int kMajorTickLength = 6;
constexpr int kMinorTickLength = 4;
// The least room between two tick labels.
constexpr int kLabelSpacing = 2;
// The least pitch of the minor ticks drawn: closer ones merge into a solid bar.
constexpr double kMinorTickPitch = 4.0;
// Minor ticks per major one up to which the drawn ones are chosen to divide the major spacing.
constexpr double kMostMinorPerMajor = 1000.0;

const char* UnitPrefix(int pow) {
    switch (pow) {
        case -18:
            return " / a";
        case -15:
            return " / f";
        case -12:
            return " / p";
        case -9:
            return " / n";
        case -6:
            return " / µ";
        case -3:
            return " / m";
        case 0:
            return " / ";
        case 3:
            return " / k";
        case 6:
            return " / M";
        case 9:
            return " / G";
        case 12:
            return " / T";
        case 15:
            return " / P";
        default:
            return nullptr;
    }
}

// Title and prefixed unit; an exponent without an SI prefix shows no unit rather than a wrong one.
std::string AxisLabelText(const CDataAxis& axis) {
    std::string text;
    if (axis.show_title) text = axis.title;
    if (!axis.unit_str.empty() && axis.show_unit) {
        if (const char* prefix = UnitPrefix(axis.pow)) {
            text += prefix;
            text += axis.unit_str;
        }
    }
    return text;
}

std::string TickLabelText(double value, int decimal) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    std::string text = decimal >= 1 && decimal <= 8 ? FormatC("%.*f", decimal, value) : FormatC("%.0f", value);
    // A tick that lands a rounding error below zero is zero, not "-0.00".
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

// The smallest multiple of spacing not below start; NaN when spacing is 0.
double FirstTick(double start, double spacing) {
    double t = start - CDataAxis::FloorModulo(start, spacing);
    if (t < start) t += spacing;
    return t;
}

// Moves a tick value out of the pixel interval [lo, hi) it has just been drawn in.
void AdvancePast(double& t, double spacing, double lo, double hi) {
    for (int i = 0; i < kMaxTickAdvances && lo <= t && t < hi; ++i) t += spacing;
}

// Whether a box lies whole inside rect.
bool Inside(const DeviceRect& rect, int left, int top, int width, int height) {
    return left >= rect.left && top >= rect.top && int64_t{left} + width <= rect.right &&
           int64_t{top} + height <= rect.bottom;
}

// Every step-th major tick carries a label, counted from the tick at zero: the smallest step at which
// labels `extent` pixels long along the axis, at a tick pitch of `pitch` pixels, keep kLabelSpacing
// apart.
int LabelStep(double pitch, int extent) {
    if (!(pitch > 0.0)) return 1;
    const double step = std::ceil((extent + kLabelSpacing) / pitch);
    return step > 1.0 ? static_cast<int>(std::min(step, double{kMaxTickAdvances})) : 1;
}

// The spacing of the minor ticks drawn, at `pixelsPerUnit` pixels per axis unit. Minor ticks too
// close for kMinorTickPitch are thinned as the labels are, to every step-th from zero; where the
// major spacing holds a whole number of them, the step is the smallest divisor of that number that
// gives the room, so that those drawn still split each major interval evenly. 0 (none drawn) when
// only the ones on the major ticks would be left.
double DrawnMinorSpacing(double major, double minor, double pixelsPerUnit) {
    const double pitch = std::fabs(minor) * pixelsPerUnit;
    if (!(pitch > 0.0) || pitch >= kMinorTickPitch) return minor;
    const double needed = std::ceil(kMinorTickPitch / pitch);
    const double perMajor = major / minor;
    const double whole = std::round(perMajor);
    if (whole >= 1.0 && whole <= kMostMinorPerMajor && std::fabs(perMajor - whole) <= 1e-6 * whole) {
        for (double step = needed; step < whole; ++step)
            if (std::fmod(whole, step) == 0.0) return minor * step;
        return 0.0;
    }
    return needed < kMaxTickAdvances ? minor * needed : 0.0;
}

bool IsLabelled(double value, double spacing, int step) {
    if (step <= 1) return true;
    const double index = std::round(value / spacing);
    return std::isfinite(index) && std::fmod(index, step) == 0.0;
}

struct AxisPaint {
    IAxisPainter& dc;
    const CDataAxis& axis;
    const std::string& label;
    const std::string& fontName;
    uint32_t colour;
    bool drawLabels;
    int fh;  // tick labels
    int th;  // axis label
    double span;
    double major;  // next major tick value
    double minor;  // next minor tick value drawn; NaN when none is drawn
    double minorSpacing;
};

// Chooses the minor ticks drawn at this pixel pitch and the first of them.
void ThinMinorTicks(AxisPaint& p, double pixelsPerUnit) {
    p.minorSpacing = DrawnMinorSpacing(p.axis.MajorTicks, p.axis.MinorTicks, pixelsPerUnit);
    p.minor = p.minorSpacing != 0.0 ? FirstTick(p.axis.dMin, p.minorSpacing)
                                    : std::numeric_limits<double>::quiet_NaN();
}

// The widest label of the ticks in range; the first hundred ticks are enough to know it.
int WidestTickLabel(AxisPaint& p) {
    constexpr int kMostMeasured = 100;
    int widest = 0;
    double t = p.major;
    for (int i = 0; i < kMostMeasured && t <= p.axis.dMax; ++i, t += p.axis.MajorTicks)
        widest = std::max(
            widest,
            MeasureTextWithFont(p.dc, TickLabelText(t, p.axis.decimal), p.fontName, p.fh, kNormalWeight).cx);
    return widest;
}

void DrawHorizontal(AxisPaint& p, const DeviceRect& rect) {
    const int wd = rect.right - rect.left;
    const int hd = rect.bottom - rect.top;
    if (wd <= 0) return;
    const int top = rect.top;
    const bool reverse = p.axis.reverse != 0;
    const double pitch = wd - 1;
    ThinMinorTicks(p, pitch / p.span);
    int titleY = 0;
    int lastRight = 0;
    int lastLeft = std::numeric_limits<int>::max();
    // Labels too close for the widest of them are thinned to every step-th tick, so that the labels
    // drawn stand evenly; each still keeps more than four pixels from the one drawn before it.
    const int step = LabelStep(std::fabs(p.axis.MajorTicks) * pitch / p.span, WidestTickLabel(p) + 3);
    for (int i = 0; i < wd; ++i) {
        const int x = reverse ? rect.left + wd - 1 - i : rect.left + i;
        const double lo = p.axis.dMin + (i - 1) * p.span / pitch;
        const double hi = p.axis.dMin + (i + 1) * p.span / pitch;
        if (lo <= p.major && p.major < hi) {
            p.dc.DrawLine(x, top, x, top + kMajorTickLength);
            const std::string text = TickLabelText(p.major, p.axis.decimal);
            const DeviceSize size = MeasureTextWithFont(p.dc, text, p.fontName, p.fh, kNormalWeight);
            titleY = top + kLabelGap + size.cy + (hd - size.cy - kLabelGap) / 2;
            const DevicePoint corner{x - size.cx / 2, top + kLabelGap};
            // Reversed axes label their ticks even without drawLabels; from right to left, each label
            // keeps clear of the one drawn before it.
            const bool labelled = IsLabelled(p.major, p.axis.MajorTicks, step);
            if (reverse) {
                if (labelled && int64_t{corner.x} + size.cx + 2 < lastLeft) {
                    DrawLabelText(p.dc, corner, text, p.fontName, p.fh, 0, p.colour);
                    lastLeft = corner.x - 2;
                }
            } else if (labelled && p.drawLabels && corner.x - 2 > lastRight) {
                DrawLabelText(p.dc, corner, text, p.fontName, p.fh, 0, p.colour);
                lastRight = x + size.cx / 2 + 2;
            }
            AdvancePast(p.major, p.axis.MajorTicks, lo, hi);
        } else if (titleY == 0) {
            titleY = top + kLabelGap;
        }
        if (lo <= p.minor && p.minor < hi) {
            p.dc.DrawLine(x, top, x, top + kMinorTickLength);
            AdvancePast(p.minor, p.minorSpacing, lo, hi);
        }
        p.dc.DrawLine(x - 1, top, x, top);
    }
    if (p.drawLabels) {
        // A title that would reach beyond the axis's rectangle is left out rather than cut.
        const DeviceSize size = MeasureTextWithFont(p.dc, p.label, p.fontName, p.th, kNormalWeight);
        const DevicePoint corner{rect.left + wd / 2 - size.cx / 2, titleY - size.cy / 2};
        if (Inside(rect, corner.x, corner.y, size.cx, size.cy))
            DrawLabelText(p.dc, corner, p.label, p.fontName, p.th, 0, p.colour);
    }
}

// The tick value as a raised exponent of a bold-measured "10".
int DrawPowerOfTenLabel(AxisPaint& p, const std::string& text, int right, int y) {
    const int exponentHeight = static_cast<int>(static_cast<int64_t>(p.fh) * 75 / 100);
    const DeviceSize exponent = MeasureTextWithFont(p.dc, text, p.fontName, exponentHeight, kBoldWeight);
    const DeviceSize ten = MeasureTextWithFont(p.dc, "10", p.fontName, p.fh, kBoldWeight);
    const int xb = right - kLabelGap - exponent.cx - ten.cx;
    const int yb = y - exponent.cy / 2 - ten.cy / 2;
    if (p.drawLabels) {
        DrawTextWithFont(p.dc, {xb, yb + exponent.cy / 2 - 2}, "10", p.fontName, p.fh, 0, p.colour,
                         kNormalWeight);
        DrawTextWithFont(p.dc, {xb + ten.cx, yb}, text, p.fontName, exponentHeight, 0, p.colour,
                         kNormalWeight);
    }
    return xb;
}

// The height of a tick label: a plain one, or a "10" with its raised exponent.
int VerticalLabelHeight(AxisPaint& p, bool powerOfTenLabels) {
    const std::string text = TickLabelText(p.major, p.axis.decimal);
    if (!powerOfTenLabels) return MeasureTextWithFont(p.dc, text, p.fontName, p.fh, kNormalWeight).cy;
    const int exponentHeight = static_cast<int>(static_cast<int64_t>(p.fh) * 75 / 100);
    const DeviceSize exponent = MeasureTextWithFont(p.dc, text, p.fontName, exponentHeight, kBoldWeight);
    const DeviceSize ten = MeasureTextWithFont(p.dc, "10", p.fontName, p.fh, kBoldWeight);
    return exponent.cy / 2 + ten.cy - 2;
}

void DrawVertical(AxisPaint& p, const DeviceRect& rect, bool powerOfTenLabels) {
    const int hd = rect.bottom - rect.top;
    if (hd < 0) return;
    const int right = rect.right;
    const bool reverse = p.axis.reverse != 0;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    int minX = 65535;
    ThinMinorTicks(p, hd / p.span);
    // Labels too close for their height are thinned to every step-th tick.
    const int step =
        LabelStep(std::fabs(p.axis.MajorTicks) * hd / p.span, VerticalLabelHeight(p, powerOfTenLabels));
    for (int j = 0; j <= hd; ++j) {
        const int r = reverse ? hd - j - 1 : j;
        const int y = rect.bottom - r;
        const double lo = p.axis.dMin + (j - 1) * p.span / hd;
        const double hi = p.axis.dMin + (j + 1) * p.span / hd;
        // A single row (hd = 0) has no pixel pitch.
        if (std::isnan(lo) || std::isnan(hi) || lo == kInf || hi == kInf) continue;
        if (lo <= p.major && p.major < hi) {
            p.dc.DrawLine(right, y, right - kMajorTickLength, y);
            if (IsLabelled(p.major, p.axis.MajorTicks, step)) {
                const std::string text = TickLabelText(p.major, p.axis.decimal);
                if (powerOfTenLabels) {
                    minX = std::min(minX, DrawPowerOfTenLabel(p, text, right, y));
                } else {
                    const DeviceSize size = MeasureTextWithFont(p.dc, text, p.fontName, p.fh, kNormalWeight);
                    const int labelX = right - kLabelGap - size.cx;
                    if (p.drawLabels)
                        DrawLabelText(p.dc, {labelX, y - size.cy / 2}, text, p.fontName, p.fh, 0, p.colour);
                    minX = std::min(minX, labelX);
                }
            }
            AdvancePast(p.major, p.axis.MajorTicks, lo, hi);
        }
        if (lo <= p.minor && p.minor < hi) {
            p.dc.DrawLine(right + 1, y, right + 1 - kMinorTickLength, y);
            AdvancePast(p.minor, p.minorSpacing, lo, hi);
        }
        p.dc.DrawLine(right + 1, y, right + 1, y - 1);
    }
    if (p.drawLabels) {
        // The extent is taken in bold although the label is drawn normal; its placement is based on it.
        // It reads upward from its lower end and is left out when it would reach beyond the rectangle.
        const DeviceSize size = MeasureTextWithFont(p.dc, p.label, p.fontName, p.th, kBoldWeight);
        const DevicePoint corner{minX - (3 * size.cy) / 2, rect.top + hd / 2 + size.cx / 2};
        if (Inside(rect, corner.x, corner.y - size.cx, size.cy, size.cx))
            DrawTextWithFont(p.dc, corner, p.label, p.fontName, p.th, 1, p.colour, kNormalWeight);
    }
}

}  // namespace

int HorizontalAxisStripHeight(int labelHeight, int titleHeight) {
    // The title is centred in what the labels leave below them; two pixels keep integer halving inside.
    return kLabelGap + labelHeight + titleHeight + 2;
}

int VerticalAxisStripWidth(int widestLabel, int titleHeight) {
    // The title's box starts one and a half of its heights left of the widest label.
    return kLabelGap + widestLabel + (3 * titleHeight) / 2 + 2;
}

void CDataAxis::Draw(IAxisPainter& dc, const DeviceRect& rect, bool vertical, bool drawLabels,
                     bool powerOfTenLabels, const CPlotRangeSelector* zoom, int penWidth,
                     const std::string& fontName, const DeviceRect* limitRect, uint32_t colour,
                     int labelFontHeight, int titleFontHeight) {
    // The exchange is the one change Draw leaves behind: axes are drawn from low to high values.
    if (dMin > dMax) std::swap(dMin, dMax);
    const double savedMajor = MajorTicks;
    const double savedMinor = MinorTicks;
    const int savedDecimal = decimal;
    const int savedPow = pow;
    const double savedMin = dMin;
    const double savedMax = dMax;

    if (zoom) {
        const int first = std::min(zoom->GetFirstSelected(), zoom->GetLastSelected());
        const int last = std::max(zoom->GetFirstSelected(), zoom->GetLastSelected());
        const double fullSpan = dMax - dMin;
        const double intervals = datapoints - 1;
        CDataAxis selected;
        selected.AutoScale(datapoints, dMin + (first * fullSpan) / intervals,
                           dMin + (last * fullSpan) / intervals, std::string(), std::string(), reverse != 0,
                           bIgnorePow);
        MajorTicks = selected.MajorTicks;
        MinorTicks = selected.MinorTicks;
        decimal = selected.decimal;
        dMin = selected.dMin;
        dMax = selected.dMax;
        pow += selected.pow;
    }

    const std::string label = AxisLabelText(*this);
    const double span = dMax - dMin;
    if (span > 0.0) {
        int fh = labelFontHeight;
        int th = titleFontHeight;
        if (labelFontHeight < 1) {
            if (vertical) {
                int base = rect.Width();
                if (limitRect && limitRect->Height() < base) base = limitRect->Height();
                fh = SaturatingToInt(0.18518518518518517 * base);
            } else {
                int base = rect.Height();
                if (limitRect && limitRect->Width() < base) base = limitRect->Width();
                fh = SaturatingToInt(0.25 * base);
            }
            th = fh + 2;
        }
        AxisPaint paint{dc,
                        *this,
                        label,
                        fontName,
                        colour,
                        drawLabels,
                        fh,
                        th,
                        span,
                        FirstTick(dMin, MajorTicks),
                        FirstTick(dMin, MinorTicks),
                        MinorTicks};
        dc.SelectPen(penWidth, colour);
        dc.BeginLineBatch();
        if (vertical) {
            DrawVertical(paint, rect, powerOfTenLabels);
        } else {
            DrawHorizontal(paint, rect);
        }
        dc.EndLineBatch();
        dc.RestorePen();
    }

    MajorTicks = savedMajor;
    MinorTicks = savedMinor;
    decimal = savedDecimal;
    pow = savedPow;
    dMin = savedMin;
    dMax = savedMax;
}

}  // namespace lumivo
