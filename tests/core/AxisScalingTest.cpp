/*
 * Checks how an axis turns a physical range into display values, and how a window is divided into
 * plot areas. AutoScale takes physical ends and leaves scaled ends, a power-of-ten exponent, tick
 * spacings and a decimal count in the axis; Rescale starts from that stored state, so it needs an
 * axis that has been filled before. RescaleAndStoreOptions does the same for an axis with a time
 * and a frequency mode and copies part of the result into an options entry. The layout tests use
 * plain rectangles and no axis, and each test builds its own objects, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "AxisScaling.h"
#include "CDataAxis.h"
#include "CDataAxisTimeFrequency.h"
#include "PlotLayout.h"

using namespace lumivo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One AutoScale call and its expected result. The inputs min and max are physical values, while
// dMin and dMax are in display units, so the physical end is dMin times 10^pow: -4e-12 is expected
// as -4.0 with pow -12.
struct ScaleCase {
    double min;
    double max;
    bool ignorePow;
    int pow;
    double dMin;
    double dMax;
    double major;
    int decimal;
};

// Expects the fallback axis for ranges that cannot be scaled. Title and unit are checked too,
// because the fallback replaces even the ones the caller passed in.
void ExpectNeutralAxis(const CDataAxis& a) {
    EXPECT_EQ(a.title, "none");
    EXPECT_EQ(a.unit_str, "a.u.");
    EXPECT_EQ(a.dMin, 0.0);
    EXPECT_EQ(a.dMax, 1.0);
    EXPECT_EQ(a.pow, 0);
    EXPECT_EQ(a.MajorTicks, 0.25);
    EXPECT_EQ(a.MinorTicks, 0.05);
    EXPECT_EQ(a.decimal, 2);
}

}  // namespace

// The exponent moves in steps of three: a largest magnitude of 0.5 stays at 0, while 0.1 becomes
// 100 with exponent -3. The major spacing is a tenth of twice the span, cut to its leading digit:
// -4..3 spans 7, doubled 14, cut to 10, giving 1.0.
TEST(AxisScaling, AutoScaleChoosesExponentTicksAndDecimals) {
    const ScaleCase cases[] = {
        {-4e-12, 3e-12, false, -12, -4.0, 3.0, 1.0, 1},
        {0.0, 1.0, false, 0, 0.0, 1.0, 0.2, 2},
        {0.0, 50.0, false, 0, 0.0, 50.0, 10.0, 1},
        {0.0, 1e-3, false, -6, 0.0, 1000.0, 200.0, 0},  // 10^-3 exactly drops two groups
        {0.0, 0.5, false, 0, 0.0, 0.5, 0.1, 2},
        {0.0, 0.1, false, -3, 0.0, 100.0, 20.0, 1},
        {0.0, 1023.0, true, 0, 0.0, 1023.0, 200.0, 0},
        {0.0, 1023.0, false, 3, 0.0, 1.023, 0.2, 2},
        {-2500.0, 10.0, false, 3, -2.5, 0.01, 0.5, 2},   // the larger magnitude sets the exponent
        {3e-12, -4e-12, false, -12, 3.0, -4.0, 1.0, 1},  // a descending range keeps its order
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.ignorePow ? " ignorePow" : ""));
        CDataAxis a;
        a.AutoScale(64, c.min, c.max, "Time", "s", true, c.ignorePow);
        EXPECT_EQ(a.datapoints, 64);
        EXPECT_EQ(a.title, "Time");
        EXPECT_EQ(a.unit_str, "s");
        EXPECT_EQ(a.reverse, 1);
        EXPECT_EQ(a.bIgnorePow, c.ignorePow);
        EXPECT_EQ(a.pow, c.pow);
        EXPECT_DOUBLE_EQ(a.dMin, c.dMin);
        EXPECT_DOUBLE_EQ(a.dMax, c.dMax);
        EXPECT_DOUBLE_EQ(a.MajorTicks, c.major);
        EXPECT_DOUBLE_EQ(a.MinorTicks, 0.1 * c.major);
        EXPECT_EQ(a.decimal, c.decimal);
    }
}

TEST(AxisScaling, RangesWithoutTicksGiveTheNeutralAxis) {
    const double cases[][2] = {
        {0.0, 0.0},  {-0.0, 0.0},   {kNaN, kNaN}, {kNaN, 5.0},  {5.0, kNaN},
        {0.0, kInf}, {-kInf, kInf}, {kInf, kInf}, {-kInf, 1.0}, {1e-320, 0.0},  // 10^-e overflows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c[0] << ".." << c[1]);
        CDataAxis a;
        a.AutoScale(16, c[0], c[1], "Power", "W", false, false);
        ExpectNeutralAxis(a);
    }
    // A span whose double is not finite either.
    CDataAxis wide;
    wide.AutoScale(16, -1e308, 1e308, "x", "m", false, true);
    ExpectNeutralAxis(wide);
}

// With equal ends there is no span to derive a spacing from, yet the value is not zero, so the
// exponent, ends and title are updated while spacings and decimals keep what Set stored. The odd
// values 7.0, 0.7 and 3 make any recalculation visible.
TEST(AxisScaling, EqualNonZeroEndsKeepThePreviousTicks) {
    CDataAxis a;
    a.Set(16, 0.0, 1.0, "t", "s", 0, 3, 7.0, 0.7, 0);
    a.AutoScale(32, 5e-9, 5e-9, "Delay", "s", false, false);
    EXPECT_EQ(a.pow, -9);
    EXPECT_DOUBLE_EQ(a.dMin, 5.0);
    EXPECT_DOUBLE_EQ(a.dMax, 5.0);
    EXPECT_EQ(a.MajorTicks, 7.0);
    EXPECT_EQ(a.MinorTicks, 0.7);
    EXPECT_EQ(a.decimal, 3);
    EXPECT_EQ(a.title, "Delay");
}

TEST(AxisScaling, TickSearchAtTheEndsOfItsRange) {
    // Without the exponent a span of 10^25 would overflow the integer candidate; the spacing
    // still follows the leading digit of twice the span.
    CDataAxis wide;
    wide.AutoScale(16, 0.0, 1e25, "", "", false, true);
    EXPECT_DOUBLE_EQ(wide.MajorTicks, 2e24);
    EXPECT_EQ(wide.pow, 0);

    // A span far below the search's 20 decades ends with spacings of 0 (no ticks), not a hang.
    CDataAxis tiny;
    tiny.AutoScale(16, 0.0, 1e-60, "", "", false, true);
    EXPECT_EQ(tiny.MajorTicks, 0.0);
    EXPECT_EQ(tiny.MinorTicks, 0.0);

    // A narrow span on a large value is resolved within the search.
    CDataAxis narrow;
    narrow.AutoScale(16, 1000.0, 1000.0 + 1e-7, "", "", false, false);
    EXPECT_EQ(narrow.pow, 3);
    // Only bounds are checked, since adding 1e-7 to 1000 and subtracting again leaves a rounding
    // error in the span.
    EXPECT_GT(narrow.MajorTicks, 0.0);
    EXPECT_LE(narrow.MajorTicks, (narrow.dMax - narrow.dMin));
}

TEST(AxisScaling, RescaleReproducesTheScaledAxis) {
    CDataAxis a;
    a.AutoScale(128, -4e-12, 3e-12, "Time", "s", false, false);
    a.show_title = 0;
    // The stored ends are already scaled, so Rescale has to apply pow before scaling again; taking
    // -4..3 as physical values would give exponent 0 instead of -12. The hidden title must survive
    // the call.
    a.Rescale(false);
    EXPECT_EQ(a.pow, -12);
    EXPECT_DOUBLE_EQ(a.dMin, -4.0);
    EXPECT_DOUBLE_EQ(a.dMax, 3.0);
    EXPECT_DOUBLE_EQ(a.MajorTicks, 1.0);
    EXPECT_DOUBLE_EQ(a.MinorTicks, 0.1);
    EXPECT_EQ(a.decimal, 1);
    EXPECT_EQ(a.title, "Time");
    EXPECT_EQ(a.unit_str, "s");
    EXPECT_EQ(a.datapoints, 128);
    EXPECT_EQ(a.show_title, 0);

    a.Rescale(true);  // back to the physical range in plain units
    EXPECT_EQ(a.pow, 0);
    EXPECT_DOUBLE_EQ(a.dMin, -4e-12);
    EXPECT_TRUE(a.bIgnorePow);
}

TEST(AxisScaling, RescaleAndStoreOptionsKeepsTheResultForTheTimeMode) {
    CDataAxisTimeFrequency axis;
    // Eight points over 7 ps are 1 ps apart, which makes the frequency step 1/(8 · 1 ps) = 0.125
    // THz. Four steps below 200 THz and three above give the range noted below.
    axis.SetTimeWindow(8, 7e-12, 2e14);
    axis.options[CDataAxisTimeFrequency::modeFrequency].title = "Frequency";
    axis.options[CDataAxisTimeFrequency::modeFrequency].unit_str = "Hz";
    axis.options[CDataAxisTimeFrequency::modeFrequency].reverse = 1;
    // A value the scaling would not choose for this range, so that copying the decimals along with
    // the spacings would be noticed.
    axis.options[CDataAxisTimeFrequency::modeTime].decimal = 5;
    axis.SwitchToFrequency();  // 199.5 THz .. 200.375 THz shown in Hz
    const CAxisOptions before = axis.options[CDataAxisTimeFrequency::modeTime];

    RescaleAndStoreOptions(axis);

    EXPECT_EQ(axis.pow, 12);
    // The result lands in the time entry although the axis is in frequency mode. Exponent,
    // spacings, direction, title and unit are copied; decimals and ends are not.
    const CAxisOptions& time = axis.options[CDataAxisTimeFrequency::modeTime];
    EXPECT_EQ(time.pow, 12);
    EXPECT_EQ(time.MajorTicks, axis.MajorTicks);
    EXPECT_EQ(time.MinorTicks, axis.MinorTicks);
    EXPECT_EQ(time.reverse, 1);
    EXPECT_EQ(time.title, "Frequency");
    EXPECT_EQ(time.unit_str, "Hz");
    EXPECT_EQ(time.decimal, before.decimal);
    EXPECT_EQ(time.dMin, before.dMin);
    EXPECT_EQ(time.dMax, before.dMax);
    EXPECT_EQ(axis.current_option, CDataAxisTimeFrequency::modeFrequency);
}

// The result is a - b · floor(a / b): for -7 and 3 the quotient floors to -3, which leaves 2,
// where std::fmod would give -1.
TEST(AxisScaling, FloorModuloTakesTheSignOfTheDivisor) {
    const double cases[][3] = {
        {7.0, 3.0, 1.0},  {-7.0, 3.0, 2.0}, {7.0, -3.0, -2.0},  {-7.0, -3.0, -1.0},
        {-4.0, 1.0, 0.0}, {2.5, 0.5, 0.0},  {-0.25, 1.0, 0.75},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(CDataAxis::FloorModulo(c[0], c[1]), c[2]) << c[0] << " mod " << c[1];
    }
    // A spacing of 0 or an infinite start gives no first tick.
    EXPECT_TRUE(std::isnan(CDataAxis::FloorModulo(1.0, 0.0)));
    EXPECT_TRUE(std::isnan(CDataAxis::FloorModulo(0.0, 0.0)));
    EXPECT_TRUE(std::isnan(CDataAxis::FloorModulo(kInf, 1.0)));
}

TEST(PlotLayout, CalcPlotRectsSplitsTheWindow) {
    const DeviceRect untouched{1, 2, 3, 4};
    for (bool withYAxis : {true, false}) {
        SCOPED_TRACE(withYAxis);
        DeviceRect outer{0, 0, 1000, 500};
        DeviceRect shrunk, xAxis, plot, title, frame;
        // Preset to a recognisable value, because without a y axis the call must not write this
        // rectangle.
        DeviceRect yAxis = untouched;
        CalcPlotRects(outer, shrunk, xAxis, yAxis, plot, title, frame, withYAxis);
        // The first argument is also an output: the caller's window comes back shrunk by the
        // margin.
        EXPECT_EQ(outer, (DeviceRect{10, 10, 990, 490}));
        EXPECT_EQ(shrunk, outer);
        EXPECT_EQ(title, (DeviceRect{10, 10, 990, 85}));
        EXPECT_EQ(frame, (DeviceRect{11, 86, 989, 489}));
        if (withYAxis) {
            // Neighbouring areas share their edges: the plot's left is the y axis's right (151)
            // and its bottom is the x axis's top (384), so ticks line up with the curve area.
            EXPECT_EQ(xAxis, (DeviceRect{151, 384, 978, 484}));
            EXPECT_EQ(yAxis, (DeviceRect{16, 85, 151, 384}));
            EXPECT_EQ(plot, (DeviceRect{151, 85, 978, 384}));
        } else {
            EXPECT_EQ(xAxis, (DeviceRect{10, 390, 984, 490}));
            EXPECT_EQ(yAxis, untouched);
            EXPECT_EQ(plot, (DeviceRect{10, 85, 984, 390}));
        }
    }
}

TEST(PlotLayout, CalcPlotRectsNormalisesTheAxisAndPlotAreas) {
    // A window too small for its proportions: the areas cross over and are put back in order.
    DeviceRect outer{0, 0, 60, 40};
    DeviceRect shrunk, xAxis, yAxis, plot, title, frame;
    CalcPlotRects(outer, shrunk, xAxis, yAxis, plot, title, frame, true);
    for (const DeviceRect& r : {xAxis, yAxis, plot}) {
        EXPECT_LE(r.left, r.right);
        EXPECT_LE(r.top, r.bottom);
    }
    // Edges near the int limits do not overflow.
    DeviceRect huge{-2000000000, -2000000000, 2000000000, 2000000000};
    // The width here is 4000000000, beyond the largest 32-bit int of 2147483647, so the
    // proportions cannot be worked out in plain int arithmetic.
    CalcPlotRects(huge, shrunk, xAxis, yAxis, plot, title, frame, true);
    EXPECT_LT(huge.left, huge.right);
    EXPECT_LE(plot.left, plot.right);
}
