/*
 * Builds a table of packed colours from a few RGB stops and looks values up in it. SetRange and
 * SetColorMap change the settings and then call Build, which fills m_colors through ColorAt, so
 * the table always matches the stops. ColorOf goes the other way: IndexOf turns the value into a
 * position on the linear or decibel scale, and ColorOf limits that to the table. Changing a
 * setting without Build would leave old colours or a wrong table length.
 */
#include "CColorTable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <new>

#include "CommonUtilities.h"
#include "SafeConvert.h"

namespace lumivo {

namespace {

using Stop = std::array<double, 3>;

// Stops of the maps 6 to 8 are given in 0..255.
std::vector<Stop> Scaled255(std::initializer_list<Stop> stops) {
    std::vector<Stop> result;
    for (const Stop& s : stops) result.push_back({s[0] / 255.0, s[1] / 255.0, s[2] / 255.0});
    return result;
}

// An unknown id gives an empty list, which SetColorMap takes as the sign to keep its stops.
std::vector<Stop> StopsOf(int id) {
    switch (id) {
        case 0:  // jet
            return {{0, 0, 0.4}, {0, 0.5, 1}, {0, 1, 1},   {0, 1, 0.5}, {0, 1, 0},
                    {0.5, 1, 0}, {1, 1, 0},   {1, 0.5, 0}, {0.4, 0, 0}};
        case 1:  // rgb inverse
            return {{0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
        case 2:  // rainbow
            return {{1, 0, 0}, {1, 0.65, 0},   {1, 1, 0},        {0, 0.5, 0},
                    {0, 0, 1}, {0.25, 0, 0.5}, {0.95, 0.5, 0.95}};
        case 3:  // rgb down to white: from white to black
            return {{1, 1, 1}, {0, 0, 0.5}, {0, 0.5, 1}, {0, 1, 1}, {0, 1, 0},
                    {1, 1, 0}, {1, 0, 0},   {0.5, 0, 0}, {0, 0, 0}};
        case 4:  // rgb down to black: from black to white
            return {{0, 0, 0}, {0, 0, 1}, {0, 0.5, 1}, {0, 1, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {1, 1, 1}};
        case 5:  // colorful
            return {{1, 1, 1}, {1, 1, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}, {0, 0, 0}};
        case 6:  // inferno
            return Scaled255({{0, 0, 4},
                              {31, 12, 72},
                              {85, 15, 109},
                              {136, 34, 106},
                              {168, 54, 85},
                              {227, 89, 51},
                              {249, 149, 10},
                              {248, 201, 50},
                              {252, 255, 164}});
        case 7:  // viridis
            return Scaled255({{68, 1, 84},
                              {71, 44, 122},
                              {59, 81, 139},
                              {44, 113, 142},
                              {33, 144, 141},
                              {39, 173, 129},
                              {92, 200, 99},
                              {170, 220, 50},
                              {253, 231, 37}});
        case 8:  // temperature
            return Scaled255({{4, 35, 51},     {12, 42, 80},   {19, 48, 109},  {37, 53, 130},
                              {64, 56, 145},   {89, 61, 156},  {107, 69, 150}, {126, 78, 144},
                              {144, 84, 139},  {166, 92, 133}, {184, 98, 125}, {204, 106, 112},
                              {222, 112, 101}, {235, 128, 85}, {246, 143, 70}, {249, 162, 66},
                              {249, 182, 65},  {247, 203, 68}, {239, 227, 80}, {232, 250, 91}});
        default:
            return {};
    }
}

uint32_t Pack(double red, double green, double blue) {
    const auto channel = [](double c) {
        // The clamp keeps a channel within its 8 bits, so it cannot spill into its neighbour when
        // the three are added. Pack(1, 0, 0) gives 0xFFFF0000.
        return static_cast<uint32_t>(std::clamp(SaturatingToInt(255.0 * c), 0, 255));
    };
    return 0xFF000000u + channel(red) * 65536u + channel(green) * 256u + channel(blue);
}

}  // namespace

CColorTable::CColorTable(int n) : m_stops{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, m_count(n) { Build(); }

void CColorTable::SetRange(int n, double a, double b, bool logarithmic, double referenceLevel,
                           double dynamicRange, double lowerClip, double upperClip) {
    // Sorted here, so IndexOf can count on a span that is not negative.
    m_min = std::min(a, b);
    m_max = std::max(a, b);
    m_logarithmic = logarithmic;
    m_referenceLevel = referenceLevel;
    m_dynamicRange = dynamicRange;
    m_lowerClip = lowerClip;
    m_upperClip = upperClip;
    m_count = n;
    Build();
}

void CColorTable::SetColorMap(int id) {
    std::vector<Stop> stops = StopsOf(id);
    if (!stops.empty()) m_stops = std::move(stops);
    Build();
}

// Leaves an empty table for a count of zero or less and when memory runs out; ColorOf then returns
// 0. m_count keeps the number asked for, so a later Build tries again.
void CColorTable::Build() {
    m_colors.clear();
    if (m_count <= 0) return;
    try {
        m_colors.resize(static_cast<size_t>(m_count));
    } catch (const std::bad_alloc&) {
        m_colors.clear();
        return;
    }
    for (int i = 0; i < m_count; ++i) m_colors[static_cast<size_t>(i)] = ColorAt(i);
}

uint32_t CColorTable::ColorAt(int i) const {
    // Position of colour i from 0 to 1. A single colour would divide by zero and takes the first
    // stop instead.
    const double e = m_count < 2 ? 0.0 : static_cast<double>(i) / (m_count - 1);
    const int c = static_cast<int>(m_stops.size()) - 1;
    const int k = SaturatingToInt(c * e);
    // The last colour has e = 1 and falls on the last stop, which has no successor to blend with.
    if (k >= c) return Pack(m_stops[c][0], m_stops[c][1], m_stops[c][2]);
    const double left = static_cast<double>(k) / c;
    const double right = static_cast<double>(k + 1) / c;
    // Share of the way from stop k to the next. With stops red, green, blue and 9 colours, i = 1
    // gives e = 0.125, k = 0, left = 0, right = 0.5 and f = 0.25: the colour (0.75, 0.25, 0).
    double f = (e - left) / (right - left);
    if (!std::isfinite(f)) f = 0.0;
    const Stop& a = m_stops[static_cast<size_t>(k)];
    const Stop& b = m_stops[static_cast<size_t>(k) + 1];
    return Pack(a[0] + f * (b[0] - a[0]), a[1] + f * (b[1] - a[1]), a[2] + f * (b[2] - a[2]));
}

int CColorTable::IndexOf(double v) const {
    const int top = GetCount() - 1;
    const double span = m_max - m_min;
    if (m_logarithmic) {
        // A range with practically no width, measured against its limits or against the smallest
        // normal double, would make the division below meaningless; everything gets colour 0.
        if (std::fabs(span) <= 2.0 * DBL_EPSILON * std::fabs(m_max + m_min) || std::fabs(span) < DBL_MIN)
            return 0;
        const double x = std::fabs((v - m_min) / span);
        double level = m_referenceLevel - 10.0 * std::log10(x);
        if (!std::isfinite(level)) level = 0.0;
        // Values above the reference level all share the top colour.
        if (level < 0.0) return top;
        // With a reference level of 0 dB, a dynamic range of 30 dB and 256 colours, x = 0.01 gives
        // level = 20 and index 255 · (1 − 20/30) = 85. Deeper levels than the dynamic range give a
        // negative index, which ColorOf raises to 0.
        return RoundToInt(top * (1.0 - level / m_dynamicRange));
    }
    const double x = (v - m_min) / span;
    // The negated comparison also catches NaN, from a NaN value or from 0/0 in an empty range, and
    // gives it colour 0.
    if (!(x >= m_lowerClip * 0.01)) return 0;
    if (x > m_upperClip * 0.01) return top;
    // Equal clip limits leave no span to spread the colours over: a step from the first to the last.
    if (m_upperClip == m_lowerClip) return top;
    // With clip limits 20 and 80 and 256 colours, x = 0.4 gives (40 − 20) · 255 / 60 = 85.
    return RoundToInt((100.0 * x - m_lowerClip) * top / (m_upperClip - m_lowerClip));
}

uint32_t CColorTable::ColorOf(double value) const {
    // Must come before the clamp, whose upper limit would be −1 for an empty table.
    if (m_colors.empty()) return 0;
    const int index = std::clamp(IndexOf(value), 0, GetCount() - 1);
    return m_colors[static_cast<size_t>(index)];
}

}  // namespace lumivo
