// The colour table is plain arithmetic: these tests need no window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "CColorTable.h"

using namespace lumivo;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(ColorTableTest, EveryMapRunsFromItsFirstStopToItsLast) {
    // Packed as 0xFF000000 + trunc(255 R)·65536 + trunc(255 G)·256 + trunc(255 B).
    const struct {
        const char* name;
        uint32_t first, last;
    } maps[] = {
        {"jet", 0xFF000066, 0xFF660000},                // (0, 0, 0.4) .. (0.4, 0, 0)
        {"rgb inverse", 0xFF0000FF, 0xFFFF0000},        //
        {"rainbow", 0xFFFF0000, 0xFFF27FF2},            // .. (0.95, 0.5, 0.95)
        {"rgb down to white", 0xFFFFFFFF, 0xFF000000},  // begins white, ends black
        {"rgb down to black", 0xFF000000, 0xFFFFFFFF},  // begins black, ends white
        {"colorful", 0xFFFFFFFF, 0xFF000000},           //
        {"inferno", 0xFF000004, 0xFFFCFFA4},            // (0, 0, 4)/255 .. (252, 255, 164)/255
        {"viridis", 0xFF440154, 0xFFFDE725},            //
        {"temperature", 0xFF042333, 0xFFE8FA5B},        //
    };
    ASSERT_EQ(std::size(maps), static_cast<size_t>(kColorMapCount));
    for (int id = 0; id < kColorMapCount; ++id) {
        EXPECT_EQ(std::string(ColorMapNames[id]), maps[id].name);
        CColorTable table(1024);
        table.SetColorMap(id);
        ASSERT_EQ(table.GetCount(), 1024);
        EXPECT_EQ(table.GetColor(0), maps[id].first) << maps[id].name;
        EXPECT_EQ(table.GetColor(1023), maps[id].last) << maps[id].name;
    }
}

TEST(ColorTableTest, DefaultStopsSmallTablesAndUnknownMaps) {
    const CColorTable three(3);
    ASSERT_EQ(three.GetCount(), 3);
    EXPECT_EQ(three.GetColor(0), 0xFFFF0000u);
    EXPECT_EQ(three.GetColor(1), 0xFF00FF00u);
    EXPECT_EQ(three.GetColor(2), 0xFF0000FFu);

    // Between stops the channels are interpolated: entry 1 of 5 lies halfway from red to green.
    const CColorTable five(5);
    EXPECT_EQ(five.GetColor(1), 0xFF7F7F00u);

    CColorTable one(1);
    ASSERT_EQ(one.GetCount(), 1);
    EXPECT_EQ(one.GetColor(0), 0xFFFF0000u);
    one.SetRange(1, 0.0, 1.0, false, 0.0, 30.0, 0.0, 100.0);
    EXPECT_EQ(one.ColorOf(0.7), 0xFFFF0000u);

    for (int n : {0, -4}) {
        CColorTable none(n);
        EXPECT_EQ(none.GetCount(), 0);
        none.SetRange(n, 0.0, 1.0, false, 0.0, 30.0, 0.0, 100.0);
        EXPECT_EQ(none.ColorOf(0.5), 0u);
        none.SetRange(n, 0.0, 1.0, true, 0.0, 30.0, 0.0, 100.0);
        EXPECT_EQ(none.ColorOf(1.0), 0u);
    }

    // An unknown id keeps the stops and rebuilds the same colours.
    CColorTable table(256);
    table.SetColorMap(7);
    const uint32_t middle = table.GetColor(128);
    table.SetColorMap(9);
    EXPECT_EQ(table.GetColor(128), middle);
    EXPECT_EQ(table.GetColor(0), 0xFF440154u);
    table.SetColorMap(-1);
    EXPECT_EQ(table.GetColor(255), 0xFFFDE725u);
}

TEST(ColorTableTest, LinearScaleWithClipLimits) {
    CColorTable table(101);
    table.SetColorMap(4);
    // The range in either order; 0..100 % of it spread over all colours, outside saturated.
    table.SetRange(101, 3.0, 1.0, false, 0.0, 30.0, 0.0, 100.0);
    const struct {
        double v;
        int expected;
    } full[] = {{1.0, 0}, {3.0, 100}, {2.0, 50}, {1.5, 25}, {0.0, 0}, {9.0, 100}, {std::nan(""), 0}};
    for (const auto& c : full) EXPECT_EQ(table.ColorOf(c.v), table.GetColor(c.expected)) << c.v;

    // Clips at 20 and 60 %: below 20 % colour 0, above 60 % the top, in between spread out.
    table.SetRange(101, 0.0, 10.0, false, 0.0, 30.0, 20.0, 60.0);
    const struct {
        double v;
        int expected;
    } clipped[] = {{1.0, 0}, {2.0, 0}, {4.0, 50}, {6.0, 100}, {7.0, 100}, {3.0, 25}};
    for (const auto& c : clipped) EXPECT_EQ(table.ColorOf(c.v), table.GetColor(c.expected)) << c.v;

    // Equal clips: a step from colour 0 to the top at the clip, no division by zero.
    table.SetRange(101, 0.0, 10.0, false, 0.0, 30.0, 40.0, 40.0);
    EXPECT_EQ(table.ColorOf(3.9), table.GetColor(0));
    EXPECT_EQ(table.ColorOf(4.0), table.GetColor(100));
    EXPECT_EQ(table.ColorOf(4.1), table.GetColor(100));

    // min = max: the value itself and smaller ones give colour 0, larger ones the top.
    table.SetRange(101, 2.0, 2.0, false, 0.0, 30.0, 0.0, 100.0);
    EXPECT_EQ(table.ColorOf(2.0), table.GetColor(0));
    EXPECT_EQ(table.ColorOf(1.0), table.GetColor(0));
    EXPECT_EQ(table.ColorOf(2.5), table.GetColor(100));
}

TEST(ColorTableTest, DecibelScaleBelowTheReferenceLevel) {
    CColorTable table(31);
    table.SetColorMap(7);
    // Range 0..1, reference 0 dB, 30 dB: a value 10^(−d/10) lies d dB down, colour 30 − d.
    table.SetRange(31, 0.0, 1.0, true, 0.0, 30.0, 0.0, 100.0);
    const struct {
        double v;
        int expected;
    } cases[] = {
        {1.0, 30},
        {0.1, 20},
        {1e-3, 0},
        {1e-5, 0},                    // at max the top, 30 dB down and lower colour 0
        {0.0, 30},                    // exactly at min: an infinite level counts as 0 dB
        {2.0, 30},                    // above the reference
        {std::pow(10.0, -0.55), 25},  // 5.5 dB down: 24.5 rounds away from zero
    };
    for (const auto& c : cases) EXPECT_EQ(table.ColorOf(c.v), table.GetColor(c.expected)) << c.v;

    // A reference 10 dB below the range's span moves every colour down by 10.
    table.SetRange(31, 0.0, 1.0, true, 10.0, 30.0, 0.0, 100.0);
    EXPECT_EQ(table.ColorOf(1.0), table.GetColor(20));
    EXPECT_EQ(table.ColorOf(0.01), table.GetColor(0));

    // min = max (or a span lost in rounding): colour 0 whatever the value.
    for (double m : {0.0, 5.0, 1e300}) {
        table.SetRange(31, m, m, true, 0.0, 30.0, 0.0, 100.0);
        EXPECT_EQ(table.ColorOf(m), table.GetColor(0)) << m;
        EXPECT_EQ(table.ColorOf(kInf), table.GetColor(0)) << m;
    }
    table.SetRange(31, 1.0, 1.0 + 4.4e-16, true, 0.0, 30.0, 0.0, 100.0);
    EXPECT_EQ(table.ColorOf(1.0), table.GetColor(0));
}
