/*
 * Checks helpers for user interface text, rounding, number formatting, colours and unit conversion
 * against fixed expected results. The user interface calls take no window or recorder as argument;
 * their effects are read back from a recorder that the fixture holds. The other tests call free
 * functions directly, several of them from tables of inputs that mix ordinary values with NaN,
 * infinity, zero and overflow. Standard error and the numeric locale are process-wide, so the
 * tests that touch them put them back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CommonUtilities.h"
#include "RecordingUi.h"
#include "UiServices.h"

using namespace lumivo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// GoogleTest builds a new fixture for each test, so the recorded lists start empty and the exact
// counts and lists compared below hold whatever ran before.
class UiTextTest : public ::testing::Test {
protected:
    test::CRecordingUi m_ui;
};

}  // namespace

TEST_F(UiTextTest, ClipboardWithDecimalCommaChangesTheCallersText) {
    std::string text = "1.5\t2.25\n";
    CopyTextToClipboard(text, true);
    EXPECT_EQ(text, "1,5\t2,25\n");
    ASSERT_EQ(m_ui.clipboard.size(), 1u);
    EXPECT_EQ(m_ui.clipboard[0], "1,5\t2,25\n");

    std::string plain = "3.75";
    CopyTextToClipboard(plain, false);
    EXPECT_EQ(plain, "3.75");
    // The list still holds the first copy, so the newest entry is read from the back.
    EXPECT_EQ(m_ui.clipboard.back(), "3.75");
}

TEST_F(UiTextTest, MessagesAndStatusReachTheUserInterface) {
    AppendOutputText("duration of last propagation");
    AppendOutputTextToFrame("second line");
    SetStatusBarText("thread started");
    EXPECT_EQ(m_ui.output, (std::vector<std::string>{"duration of last propagation", "second line"}));
    EXPECT_EQ(m_ui.status, std::vector<std::string>{"thread started"});
}

TEST(CommonUtilitiesTest, WriteToParentConsoleWritesOneLine) {
    testing::internal::CaptureStderr();
    WriteToParentConsole("InitInstance ends");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "InitInstance ends\n");
}

TEST(CommonUtilitiesTest, RoundToIntRoundsHalvesAwayFromZero) {
    // 0.49999999999999994 is the largest double below 0.5: adding 0.5 to it gives exactly 1.0, so
    // a plain floor(x + 0.5) would return 1. Values beyond int saturate at its limits and NaN
    // gives 0.
    const struct {
        double x;
        int expected;
    } cases[] = {
        {0.49, 0},  {0.5, 1},         {-0.5, -1},       {2.5, 3},
        {-2.5, -3}, {-2.7, -3},       {1.4, 1},         {0.49999999999999994, 0},
        {kNaN, 0},  {1e300, INT_MAX}, {-kInf, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToInt(c.x), c.expected) << c.x;
}

TEST(CommonUtilitiesTest, MulDivRoundsHalvesAwayFromZeroAndFlagsZeroDivisorAndOverflow) {
    // INT_MAX * INT_MAX / INT_MAX must come back as INT_MAX, so the product needs more than 32
    // bits; only the quotient has to fit. The flag value -1 is also a possible quotient, so a
    // caller cannot tell the two apart by the result alone.
    const struct {
        int number, numerator, denominator, expected;
    } cases[] = {
        {5, 1, 2, 3},       {-5, 1, 2, -3},     {5, 1, -2, -3},      {-5, -1, -2, -3},
        {4, 1, 3, 1},       {5, 1, 3, 2},       {0, 7, 3, 0},        {499, 16383, 499, 16383},
        {100, 255, 100, 255}, {7, 3, 0, -1},    {INT_MAX, INT_MAX, 1, -1},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},   {-INT_MAX, 3, 3, -INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(CommonUtilitiesTest, TruncateToSignificantDigitsRoundsTheMantissaDown) {
    double v = 123.456;
    // The return value is the power of ten, the argument is changed in place. 123.456 is 1.23456 *
    // 100; the mantissa keeps two decimals, 1.23, which leaves 123.
    EXPECT_DOUBLE_EQ(TruncateToSignificantDigits(v, 2), 100.0);
    EXPECT_DOUBLE_EQ(v, 123.0);

    v = -1.234;  // rounding down makes negative values larger in magnitude
    EXPECT_DOUBLE_EQ(TruncateToSignificantDigits(v, 2), 1.0);
    EXPECT_DOUBLE_EQ(v, -1.24);

    v = 0.0123;  // the exponent is truncated toward zero: -1, not -2
    EXPECT_DOUBLE_EQ(TruncateToSignificantDigits(v, 2), 0.1);
    EXPECT_DOUBLE_EQ(v, 0.012);

    v = 0.0;
    // Zero, NaN and infinity have no usable exponent: the returned power is 0 and the value stays
    // as it was.
    EXPECT_EQ(TruncateToSignificantDigits(v, 3), 0.0);
    EXPECT_EQ(v, 0.0);

    v = kNaN;
    EXPECT_EQ(TruncateToSignificantDigits(v, 3), 0.0);
    EXPECT_TRUE(std::isnan(v));
    v = -kInf;
    EXPECT_EQ(TruncateToSignificantDigits(v, 3), 0.0);
    EXPECT_EQ(v, -kInf);
}

TEST(CommonUtilitiesTest, FormatEngineeringPrefixesAndPowers) {
    // A unit such as "ps" already has a prefix, so it gets a power of ten instead of a second one.
    // The spacing is part of the result: 0.5 m has two blanks where a prefix would stand, 0.0 m
    // has one.
    const struct {
        double x;
        const char* unit;
        const char* expected;
    } cases[] = {
        {1500.0, "m", "1.500 km"},
        {0.5, "m", "0.500  m"},
        {0.002, "m", "2.000 mm"},
        {0.001, "m", "1000.000 µm"},
        {-3e-9, "s", "-3.000 ns"},
        {1e15, "Hz", "1.000 PHz"},
        {1e-19, "J", "0.100 aJ"},
        {2e18, "W", "out of range"},
        {kInf, "W", "inf W"},
        {kInf, "solitons", "inf solitons"},
        {-kInf, "ps", "-inf ps"},
        {-kNaN, "", "nan "},
        {5e-22, "s", "0"},
        {0.0, "m", "0.000 m"},
        {kNaN, "m", "nan m"},
        {12345.0, "ps", "12.345 x 10^3 ps"},
        {0.00123, "ps", "0.00123 ps"},
        {-2.5e7, "", "-25.000 x 10^6 "},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatEngineering(c.x, c.unit), c.expected) << c.x << " " << c.unit;
}

TEST(CommonUtilitiesTest, FormatEngineeringKeepsLongUnitsAndTheDecimalPoint) {
    const std::string unit(300, 'u');
    EXPECT_EQ(FormatEngineering(12345.0, unit), "12.345 x 10^3 " + unit);

    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the returned string, so the name is copied before the
    // locale changes.
    const std::string saved = previous ? previous : "C";
    bool commaLocale = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    }
    // Where none of these locales is installed the checks are skipped and the test still passes.
    if (commaLocale) {
        EXPECT_EQ(FormatEngineering(1500.0, "m"), "1.500 km");
        EXPECT_EQ(FormatEngineering(0.00123, "ps"), "0.00123 ps");
        std::setlocale(LC_NUMERIC, saved.c_str());
    }
}

TEST(CommonUtilitiesTest, JetScaleAnchors) {
    // Red is the low byte, green the next, blue the third. Half intensity is 127.5, cut to 127.
    EXPECT_EQ(JetColor(0.0), 127u << 16);
    EXPECT_EQ(JetColor(0.5), 127u | (255u << 8) | (127u << 16));
    EXPECT_EQ(JetColor(1.0), 127u);

    EXPECT_DOUBLE_EQ(JetRamp(-0.75), 0.0);
    EXPECT_DOUBLE_EQ(JetRamp(-0.5), 0.5);
    EXPECT_DOUBLE_EQ(JetRamp(-0.25), 1.0);
    EXPECT_DOUBLE_EQ(JetRamp(0.25), 1.0);
    EXPECT_DOUBLE_EQ(JetRamp(0.75), 0.0);
    EXPECT_DOUBLE_EQ(JetRamp(kNaN), 0.0);
    EXPECT_DOUBLE_EQ(JetRamp(kInf), 0.0);
    // Continuity at the corners.
    for (double corner : {-0.75, -0.25, 0.25, 0.75}) {
        // The ramp's slope is 2, so a step of 2e-9 changes it by at most 4e-9; a jump at a corner
        // would exceed the tolerance.
        EXPECT_NEAR(JetRamp(corner - 1e-9), JetRamp(corner + 1e-9), 1e-8) << corner;
    }
    EXPECT_DOUBLE_EQ(JetRed(0.5), 1.0);
    EXPECT_DOUBLE_EQ(JetGreen(-0.5), 0.5);
    EXPECT_DOUBLE_EQ(JetBlue(-0.5), 1.0);
}

TEST(CommonUtilitiesTest, WavelengthAndFrequencyUseTheSpeedOfLight) {
    EXPECT_DOUBLE_EQ(WavelengthToFrequency(1550e-9), 299792458.0 / 1550e-9);  // about 193.4 THz
    // 1e-21 is about five units in the last place of 1030e-9, enough for the rounding of two
    // divisions.
    EXPECT_NEAR(FrequencyToWavelength(WavelengthToFrequency(1030e-9)), 1030e-9, 1e-21);
    EXPECT_EQ(WavelengthToFrequency(0.0), kInf);
}

TEST(CommonUtilitiesTest, CharArraysAreZeroTerminatedCopies) {
    const std::string text = "Temporal Field.FWHM width µs";
    const auto utf8 = WideToUtf8(text);
    EXPECT_STREQ(utf8.get(), text.c_str());
    const auto copy = CopyToCharArray("");
    // Empty text still yields an array with room for the terminator.
    EXPECT_EQ(copy[0], '\0');
}
