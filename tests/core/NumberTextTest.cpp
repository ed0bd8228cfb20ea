/*
 * Checks that numbers keep their decimal point when written and read, whatever C locale the
 * process runs under, and that doubles turned into int saturate. One fixture switches the
 * process-wide locale to a decimal comma and sets it to "C" afterwards; the other tests leave the
 * locale alone. The text tests compare finished strings, or feed FormatShortestDouble back into
 * ParseDoubleC where only the value counts.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "NumberText.h"
#include "SafeConvert.h"

using namespace lumivo;

namespace {

// Runs the body under a locale with a decimal comma, when the machine has one.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // setlocale returns null and changes nothing for a name the machine does not have, so the
        // loop goes on to the next spelling.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                m_active = true;
                return;
            }
        }
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    void TearDown() override {
        // The locale belongs to the whole process and would carry over into later tests. After a
        // skip m_active is still false, as nothing was switched.
        if (m_active) std::setlocale(LC_ALL, "C");
    }
    bool m_active = false;
};

}  // namespace

TEST_F(DecimalCommaLocale, FormattingAndParsingKeepTheDecimalPoint) {
    char native[32];
    // The plain C library call is the control: if the locale wrote a point, the expectations below
    // would hold without proving anything.
    std::snprintf(native, sizeof native, "%.1f", 1.5);
    ASSERT_STREQ(native, "1,5") << "the locale really uses a decimal comma";

    EXPECT_EQ(FormatC("%g", 1.5), "1.5");
    EXPECT_EQ(FormatC("%.3f %s", 2.0, "ps"), "2.000 ps");
    EXPECT_EQ(FormatShortestDouble(0.1), "0.1");
    size_t used = 0;
    // The six characters of 2.5e-3 are consumed; the blank after them ends the number.
    EXPECT_EQ(ParseDoubleC("2.5e-3 rest", &used), 2.5e-3);
    EXPECT_EQ(used, 6u);
    EXPECT_EQ(ParseDoubleC("2,5"), 2.0);  // a comma ends the number
}

TEST(NumberText, ShortestDoubleReadsBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case c : {Case{299792458.0, "2.99792458e+08"}, Case{1.5e-05, "1.5e-05"}, Case{-0.0, "0"},
                         Case{1.0, "1"}, Case{0.1, "0.1"}}) {
        EXPECT_EQ(FormatShortestDouble(c.value), c.text);
    }
    EXPECT_EQ(FormatShortestDouble(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(FormatShortestDouble(std::nan("")), "nan");
    // Exact equality asks for enough digits to name one double only. 5e-324 is the smallest
    // positive double, a subnormal.
    for (double v : {1.0 / 3.0, 2.0 / 3.0 * 1e-300, 6.02214076e23, 5e-324}) {
        EXPECT_EQ(ParseDoubleC(FormatShortestDouble(v)), v);
    }
}

// The walk over the format hands every argument to the C library with its own conversion, so each
// kind of argument must come out as printf writes it; only a zero loses its sign.
TEST(NumberText, FormatWritesEveryConversionAsPrintfAndZeroWithoutSign) {
    struct Case {
        std::string text;
        const char* expected;
    };
    const double negativeZero = -0.0;
    const char* const words = "ab";
    // The calls run while the table is filled, so the loop compares finished strings. The sign
    // goes only when the digits written are all zero: -0.001 with two decimals becomes 0.00, while
    // -0.005001 rounds to -0.01 and keeps it.
    const Case cases[] = {
        {FormatC("%g", negativeZero), "0"},
        {FormatC("%.3f", negativeZero), "0.000"},
        {FormatC("%e", negativeZero), "0.000000e+00"},
        {FormatC("%.15g", negativeZero), "0"},
        {FormatC("%+g", negativeZero), "+0"},
        {FormatC("%6.1f|", negativeZero), "   0.0|"},
        {FormatC("%-6.1f|", negativeZero), "0.0   |"},
        {FormatC("%.*f", 2, -0.001), "0.00"},  // rounds to zero
        {FormatC("%05.1f", -0.01), "000.0"},
        {FormatC("%Lg", -0.0L), "0"},
        {FormatC("%.2f", -0.005001), "-0.01"},
        {FormatC("%g", -1e-300), "-1e-300"},
        {FormatC("%g", -0.5), "-0.5"},
        {FormatC("%g %g", -1.5e-05, 1.5e-05), "-1.5e-05 1.5e-05"},
        {FormatC("%.3f to %.3f", -0.0004, -0.25), "0.000 to -0.250"},
        {FormatC("from -0 to %g", -0.0), "from -0 to 0"},  // the format's own text stays
        {FormatC("%g\t%g\n", -0.0, -2.5), "0\t-2.5\n"},
        {FormatC("%.16g", 1.0 / 3.0), "0.3333333333333333"},
        {FormatC("%*.*f", 8, 3, -1.5), "  -1.500"},
        {FormatC("%d|%5d|%-3d|%03d", -7, 42, 1, 5), "-7|   42|1  |005"},
        {FormatC("%u %x %X %o", 4000000000u, 255u, 255u, 8u), "4000000000 ff FF 10"},
        {FormatC("%ld %lld %llu", -5L, -9000000000LL, 18000000000000000000ULL),
         "-5 -9000000000 18000000000000000000"},
        {FormatC("%zu %c %s %.1s", size_t{12}, 'Q', words, words), "12 Q ab a"},
        {FormatC("100%% of %s", "it"), "100% of it"},
        {FormatC("%c%lld", 'M', 12LL), "M12"},
        {FormatC("no conversion"), "no conversion"},
        {FormatC("%s", std::string(300, 'x').c_str()), nullptr},  // longer than any buffer
        {FormatC("%g", std::numeric_limits<double>::infinity()), "inf"},
        {FormatC("%g", -std::numeric_limits<double>::infinity()), "-inf"},
        {FormatC("0x%06x", 0xabcu), "0x000abc"},
        {FormatC("%.1f px", 0.5), "0.5 px"},
    };
    for (const Case& c : cases) {
        // A null text marks the 300-character case, whose expected value is built here.
        if (c.expected == nullptr)
            EXPECT_EQ(c.text, std::string(300, 'x'));
        else
            EXPECT_EQ(c.text, c.expected);
    }
}

TEST(NumberText, ParseWithoutNumberGivesZeroAndNothingConsumed) {
    // Starting at 99 shows that a parse without a number really writes 0.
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
    // Flooring goes down where the plain conversion drops the fraction: -0.5 gives -1, not 0.
    EXPECT_EQ(SaturatingFloorToInt(-0.5), -1);
}

// A field that shows a number in the width it has: the most significant digits whose text fits,
// rounded, never cut; a field too narrow for any keeps one digit.
TEST(NumberText, FormatToFitRoundsToTheDigitsThatFit) {
    const struct {
        double value;
        size_t width;  // characters
        const char* text;
    } cases[] = {
        {0.0024150943396226415, 40, "0.00241509433962264"},
        {0.0024150943396226415, 12, "0.0024150943"},
        {0.0024150943396226415, 9, "0.0024151"},
        {2.5e-13, 8, "2.5e-13"},
        {1.0 / 3.0, 3, "0.3"},
        {123456.0, 2, "1e+05"},
    };
    // The callback decides whether a text fits. At 9 characters 0.00241509 is one too long, so one
    // digit less is taken and rounds to 0.0024151; 1e+05 is wider than its 2 characters but is
    // already down to a single digit.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDoubleToFit(c.value, [&](const std::string& text) { return text.size() <= c.width; }),
                  c.text)
            << c.width;
    }
}
