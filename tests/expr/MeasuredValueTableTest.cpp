/*
 * Pins down a table with one row per quantity: M ids fill rows 0 to 92, and parameter i sits in
 * row 93 + i. The tests cover the fixed texts of a new table, lookup by id, formatting, copying
 * and taking over parameter values. Formatting carries state: FormatValues compares value with
 * previous_value, sets change_level and display_text, and leaves the current value as the previous
 * one. Tests of change levels therefore call it twice in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "CommonUtilities.h"

using namespace lumivo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- rows after construction --------------------------------------------------------------------

TEST(MeasuredValueTableTest, PinnedRowsKeepTheirIdsNamesAndUnitsTyposIncluded) {
    // A null name or unit leaves that text unchecked, while an empty string demands an empty text.
    struct Row {
        int k;
        const char* id;
        const char* name;
        const char* unit;
    };
    // Ids change from M to P at row 93, so row 101 is P8 because 101 - 93 = 8. Correcting a
    // misspelt text in the table makes this test fail.
    const Row rows[] = {
        {0, "M0", "Position.index", ""},
        {1, "M1", "Position.current position", "m"},
        {12, "M12", "Temporal Field.max-phase ", "rad"},  // trailing blank
        {16, "M16", "Temporal Field.peak power", "W"},
        {18, "M18", "Spectral.center.offest", "m"},
        {48, "M48", "Rate Equation.heat load", ""},
        {51, "M51", "Theory.N", "solitons"},
        {69, "M69", "adaptive.dz<dz_min", ""},
        {71, "M71", "adaptive.steps", "steps"},
        {76, "M76", "Field Changes.rms", "J"},
        {81, "M81", "Theroy.N'RMS", ""},
        {82, "M82", "Theroy.N'FWHM", ""},
        {84, "M84", "user.defined.1", ""},
        {92, "M92", "user.defined.9", ""},
        {93, "P0", "Free_Parameter.a", ""},
        {96, "P3", "NLSE.propagation_length", "m"},  // parameter names show blanks as underscores
        {101, "P8", "NLSE.beta2", "ps²/m"},
        {204, "P111", nullptr, nullptr},
    };
    const CMeasuredValueTable table;
    for (const Row& r : rows) {
        EXPECT_EQ(table.id[r.k], r.id) << r.k;
        if (r.name) {
            EXPECT_EQ(table.name[r.k], r.name) << r.k;
        }
        if (r.unit) {
            EXPECT_EQ(table.unit[r.k], r.unit) << r.k;
        }
    }
}

TEST(MeasuredValueTableTest, DescriptionsOfMeasuredRowsAreFixedAndParameterRowsHaveNone) {
    const CMeasuredValueTable table;
    EXPECT_EQ(table.description[12], "pulse.max-phase ");
    EXPECT_EQ(table.description[27], "width of autocorrelcation as rms value");
    EXPECT_EQ(table.description[15],
              "pulse.peakpower.(E/FWHM).Sech² measured by Energy over FWHM times 0.88, thus equals the "
              "peakpower.array.max for a sech²-shaped pulse");
    EXPECT_EQ(table.description[75],
              "deviation - relative change in intensity to previous measurement, "
              "SQRT((|A_current|²-|A_prev|²)/|A_current|²)");
    EXPECT_EQ(table.description[90], "user defined expression");

    for (int k = 0; k < kMeasuredValueRowCount; ++k) {
        // Rows 17, 29 to 48, 64 to 69 and everything from 93 up have no description. Comparing the
        // flag for equality catches both a text that appears in one of these rows and a text that
        // goes missing in another.
        const bool empty = k == 17 || (k >= 29 && k <= 48) || (k >= 64 && k <= 69) || k >= 93;
        EXPECT_EQ(table.description[k].empty(), empty) << k;
        EXPECT_FALSE(table.name[k].empty()) << k;
        EXPECT_NE(table.name[k], "-") << k;
    }
}

TEST(MeasuredValueTableTest, ParameterRowsTakeNamesAndUnitsOfANewParameterSet) {
    const CMeasuredValueTable table;
    const CNLSEParameter set;
    for (int i = 0; i < kParameterRowCount; ++i) {
        EXPECT_EQ(table.name[93 + i], set.GetName(i)) << i;
        EXPECT_EQ(table.unit[93 + i], set.GetUnit(i)) << i;
    }
}

TEST(MeasuredValueTableTest, NewTableIsZeroAndAlreadyFormatted) {
    const CMeasuredValueTable table;
    EXPECT_EQ(table.fwhm_to_t0, 1.7627471740390859);
    EXPECT_EQ(table.peak_power_factor, 1.1283791670955126);
    // A new table holds the measurement of an empty field: nothing but its repetition rate (M6) and
    // the centre wavelength of a zero centre frequency (M17, infinite) differs from 0.
    for (int k = 0; k < kMeasuredValueRowCount; ++k) {
        if (k != 6 && k != 17) {
            EXPECT_EQ(table.value[k], 0.0) << k;
        }
        EXPECT_EQ(table.previous_value[k], table.value[k]) << k;
        // M6 has the level of a full change because its 1e8 counts as a rise from 0, while the
        // infinite M17 stays at 0 like the unchanged rows.
        EXPECT_EQ(table.change_level[k], k == 6 ? 16 : 0) << k;
        EXPECT_NE(table.display_text[k], "-") << k;
    }
    EXPECT_EQ(table.value[6], 1e8);
    EXPECT_EQ(table.display_text[0], "0");
    EXPECT_EQ(table.display_text[51], "none");
    for (const std::string& e : table.user_expression) EXPECT_TRUE(e.empty());
    EXPECT_EQ(table.previous_field.GetSize(), 0);
    EXPECT_EQ(table.position.accumulated_distance, 0.0);
}

// ---- FindId --------------------------------------------------------------------------------------

TEST(MeasuredValueTableTest, FindIdMatchesExactlyAndMapsTheFreeParameters) {
    // Case and padding matter: m5, M05 and a leading blank all miss. M93 misses although row 93
    // exists, since that row's id is P0. Lower-case a, b and c are second names for rows 93 to 95;
    // neither A nor d is one.
    const struct {
        const char* id;
        int row;
    } cases[] = {
        {"M0", 0}, {"M92", 92},  {"P0", 93},  {"P111", 204}, {"M49", 49}, {"P8", 101},
        {"a", 93}, {"b", 94},    {"c", 95},   {"m5", -1},    {"M93", -1}, {"P112", -1},
        {"", -1},  {"M5_0", -1}, {" M5", -1}, {"M05", -1},   {"A", -1},   {"d", -1},
    };
    const CMeasuredValueTable table;
    for (const auto& c : cases) EXPECT_EQ(table.FindId(c.id), c.row) << '"' << c.id << '"';
}

TEST(MeasuredValueTableTest, FindIdGivesTheLastMatchingRowButKeepsAbcOnTheFreeParameters) {
    CMeasuredValueTable table;
    // Row 5 still carries M5, so the id now occurs twice and the higher row, 150, must win. The id
    // a in row 160 must not take that name away from row 93.
    table.id[150] = "M5";
    table.id[160] = "a";
    EXPECT_EQ(table.FindId("M5"), 150);
    EXPECT_EQ(table.FindId("a"), 93);
}

// ---- FormatValues ------------------------------------------------------------------------------

TEST(MeasuredValueTableTest, FormatValuesTexts) {
    struct Case {
        int row;
        double value;
        double m54;  // the nonlinear length, which decides whether M51 can be shown
        std::string expected;
    };
    // Rows 0 and 3 print as integers and hold 1e20 at the largest int. Row 51 prints none unless
    // M54 is above 0, so 3.0 gives none at M54 = 0 and -1 but a number at 2. An infinite M81 keeps
    // the blank in front of its empty unit, and a NaN loses its sign.
    const Case cases[] = {
        {0, 3.9, 0.0, "3"},  // truncated towards zero
        {3, -2.5, 0.0, "-2"},
        {0, kNaN, 0.0, "nan"},
        {3, kInf, 0.0, "inf"},
        {55, -kNaN, 0.0, "nan"},
        {55, -kInf, 0.0, "-inf"},
        {51, kInf, 2.0, "inf solitons"},
        {81, kInf, 0.0, "inf "},
        {3, 1e20, 0.0, "2147483647"},
        {55, 1.5e-7, 0.0, "1.5e-07"},
        {55, 0.000123, 0.0, "0.000123"},
        {51, 3.0, 0.0, "none"},
        {51, 3.0, -1.0, "none"},
        {51, 3.0, 2.0, FormatEngineering(3.0, "solitons")},
        {1, 1500.0, 0.0, "1.500 km"},
        {8, 2e-13, 0.0, "200.000 fs"},
        {101, 0.025, 0.0, FormatEngineering(0.025, "ps²/m")},
        {4, kNaN, 0.0, FormatEngineering(kNaN, "J")},
    };
    for (const Case& c : cases) {
        CMeasuredValueTable table;
        table.value[c.row] = c.value;
        // Written after the row's own value, so a case for row 54 would have its value replaced by
        // m54.
        table.value[54] = c.m54;
        table.FormatValues();
        EXPECT_EQ(table.display_text[c.row], c.expected) << "row " << c.row << " value " << c.value;
    }
}

TEST(MeasuredValueTableTest, ChangeLevelFollowsTheRelativeChangeSinceTheLastFormatting) {
    struct Case {
        double previous;
        double value;
        int level;
    };
    // A change of 1 % gives level 15, 0.1 % gives 12 and 0.01 % gives 0. Magnitude does not
    // matter: 1e-30 to 3e-30 reaches 16 just like 1 to 2. A zero on one side is a full change, two
    // zeros are none, and a change to NaN gives 0.
    const Case cases[] = {
        {1.0, 2.0, 16},    {1.0, 1.01, 15},  {1.0, 1.001, 12}, {1.0, 1.0001, 0},
        {1.0, 1.00001, 0}, {1.0, 1.0, 0},    {0.0, 0.0, 0},    {5.0, 0.0, 16},
        {0.0, 1.0, 16},    {-1.0, -2.0, 16}, {1.0, kNaN, 0},   {1e-30, 3e-30, 16},
    };
    for (const Case& c : cases) {
        CMeasuredValueTable table;
        table.value[20] = c.previous;
        // Turns c.previous into the value that the second call compares against; without it the
        // comparison would start from the new table's 0.
        table.FormatValues();
        table.value[20] = c.value;
        table.FormatValues();
        EXPECT_EQ(table.change_level[20], c.level) << c.previous << " -> " << c.value;
        // NaN is unequal to itself, so EXPECT_EQ could not confirm the stored copy.
        if (!std::isnan(c.value)) {
            EXPECT_EQ(table.previous_value[20], c.value);
        }
    }
}

TEST(MeasuredValueTableTest, FormattingTwiceWithoutChangeGivesLevelZeroEverywhere) {
    CMeasuredValueTable table;
    // Nonzero values give the first formatting changes to report: row 7 goes from 0 to 8 and
    // reaches 16. The second call must then find previous_value caught up in every row.
    for (int k = 0; k < kMeasuredValueRowCount; ++k) table.value[k] = 1.0 + k;
    table.FormatValues();
    EXPECT_EQ(table.change_level[7], 16);
    table.FormatValues();
    for (int k = 0; k < kMeasuredValueRowCount; ++k) EXPECT_EQ(table.change_level[k], 0) << k;
}

// ---- copying and parameter values ----------------------------------------------------------------

TEST(MeasuredValueTableTest, CopyTakesEveryMemberAndIsIndependent) {
    CMeasuredValueTable source;
    source.value[4] = 1e-9;
    source.FormatValues();
    // Changed after formatting and not formatted again, so value is 2e-9 while previous_value and
    // display_text still belong to 1e-9. A copy that formatted itself anew would differ from the
    // source.
    source.value[4] = 2e-9;
    source.name[83] = "renamed";
    source.unit[83] = "";
    source.description[83] = "M4*2";
    source.user_expression[0] = "M4*2";
    source.user_expression[9] = "P3";
    source.fwhm_to_t0 = 1.6651092223153956;
    source.peak_power_factor = 1.0;
    source.previous_field.SetSize(8);
    source.previous_field.Clear();
    source.position.accumulated_distance = 3.5;
    source.position.iterator_roundtrip = 2;

    const auto expectSameAsSource = [&](const CMeasuredValueTable& t) {
        EXPECT_EQ(t.value, source.value);
        EXPECT_EQ(t.previous_value, source.previous_value);
        EXPECT_EQ(t.change_level, source.change_level);
        EXPECT_EQ(t.display_text, source.display_text);
        EXPECT_EQ(t.name, source.name);
        EXPECT_EQ(t.unit, source.unit);
        EXPECT_EQ(t.id, source.id);
        EXPECT_EQ(t.description, source.description);
        EXPECT_EQ(t.user_expression, source.user_expression);
        EXPECT_EQ(t.fwhm_to_t0, source.fwhm_to_t0);
        EXPECT_EQ(t.peak_power_factor, source.peak_power_factor);
        EXPECT_EQ(t.previous_field.GetSize(), 8);
        EXPECT_EQ(t.position.accumulated_distance, 3.5);
        EXPECT_EQ(t.position.iterator_roundtrip, 2);
    };

    const CMeasuredValueTable constructed(source);
    expectSameAsSource(constructed);

    CMeasuredValueTable assigned;
    assigned = source;
    expectSameAsSource(assigned);
    EXPECT_NE(assigned.previous_field.GetSamples(), source.previous_field.GetSamples());

    assigned.value[4] = 7.0;
    assigned.user_expression[0] = "1";
    EXPECT_EQ(source.value[4], 2e-9);
    EXPECT_EQ(source.user_expression[0], "M4*2");

    const CMeasuredValueTable& alias = source;
    // Assigning a table to itself must leave it whole. The literals 8, 3.5 and 2 in the helper
    // reveal an assignment that empties its target before copying, since source is compared with
    // itself here.
    source = alias;
    expectSameAsSource(source);
}

TEST(MeasuredValueTableTest, SetParameterValuesTakesEveryRowOfTheSet) {
    CMeasuredValueTable table;
    table.value[93] = 42.0;
    table.SetParameterValues(nullptr);
    EXPECT_EQ(table.value[93], 42.0);

    CNLSEParameter set;
    // The set turns expression texts into numbers and the table takes the results: expression 0
    // arrives in row 93, expression 3 in row 96.
    set.SetExpression(0, "2.5");
    set.SetExpression(3, "12");
    table.SetParameterValues(&set);
    EXPECT_EQ(table.value[93], 2.5);
    EXPECT_EQ(table.value[96], 12.0);
    EXPECT_EQ(table.value[101], 0.025);  // NLSE.beta2 default
    for (int i = 0; i < kParameterRowCount; ++i) EXPECT_EQ(table.value[93 + i], set.GetValue(i)) << i;
    EXPECT_EQ(table.value[0], 0.0);
}

}  // namespace
