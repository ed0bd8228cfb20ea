#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "NumberText.h"
#include "SafeConvert.h"

using namespace lumivo;

namespace {

// Runs the body under a locale with a decimal comma, when the machine has one.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_active = true;
                return;
            }
        }
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override {
        if (m_active) std::setlocale(LC_ALL, "C");
    }
    bool m_active = false;
};

}  // namespace

TEST_F(DecimalCommaLocale, FormattingAndParsingKeepTheDecimalPoint) {
    char native[32];
    std::snprintf(native, sizeof native, "%.1f", 1.5);
    ASSERT_STREQ(native, "1,5") << "the locale really uses a decimal comma";

    EXPECT_EQ(FormatC("%g", 1.5), "1.5");
    EXPECT_EQ(FormatC("%.3f %s", 2.0, "ps"), "2.000 ps");
    EXPECT_EQ(FormatShortestDouble(0.1), "0.1");
    size_t used = 0;
    EXPECT_EQ(ParseDoubleC("2.5e-3 rest", &used), 2.5e-3);
    EXPECT_EQ(used, 6u);
    EXPECT_EQ(ParseDoubleC("2,5"), 2.0);  // a comma ends the number
}

TEST(NumberText, ShortestDoubleReadsBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case c : {Case{299792458.0, "2.99792458e+08"}, Case{1.5e-05, "1.5e-05"}, Case{-0.0, "-0"},
                         Case{1.0, "1"}, Case{0.1, "0.1"}}) {
        EXPECT_EQ(FormatShortestDouble(c.value), c.text);
    }
    EXPECT_EQ(FormatShortestDouble(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(FormatShortestDouble(std::nan("")), "nan");
    for (double v : {1.0 / 3.0, 2.0 / 3.0 * 1e-300, 6.02214076e23, 5e-324}) {
        EXPECT_EQ(ParseDoubleC(FormatShortestDouble(v)), v);
    }
}

TEST(NumberText, ParseWithoutNumberGivesZeroAndNothingConsumed) {
    size_t used = 99;
    EXPECT_EQ(ParseDoubleC("abc", &used), 0.0);
    EXPECT_EQ(used, 0u);
    EXPECT_EQ(ParseDoubleC("  2/3", &used), 2.0);
    EXPECT_EQ(ParseIntegerC("-42x"), -42);
}

TEST(SafeConvert, SaturatesAndMapsNaNToZero) {
    EXPECT_EQ(SaturatingToInt(2.9), 2);
    EXPECT_EQ(SaturatingToInt(-2.9), -2);
    EXPECT_EQ(SaturatingToInt(std::nan("")), 0);
    EXPECT_EQ(SaturatingToInt(1e300), INT_MAX);
    EXPECT_EQ(SaturatingToInt(-std::numeric_limits<double>::infinity()), INT_MIN);
    EXPECT_EQ(SaturatingFloorToInt(-0.5), -1);
}
