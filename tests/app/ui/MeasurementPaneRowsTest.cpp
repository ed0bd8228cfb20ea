// The rows of the measured-values pane: groups from the names, captions, and the value texts.

#include <gtest/gtest.h>

#include "CMeasurementPaneRows.h"

namespace lumivo {
namespace {

// The value row of a table row.
const CMeasurementPaneRows::Row& ValueRow(const CMeasurementPaneRows& rows, int tableRow) {
    for (const CMeasurementPaneRows::Row& row : rows.Rows())
        if (!row.caption && row.tableRow == tableRow) return row;
    static const CMeasurementPaneRows::Row none;
    return none;
}

TEST(MeasurementPaneRows, GroupsByTheTextBeforeTheFirstDot) {
    CMeasuredValueTable table;
    // Three groups for the measured rows, the first one without a dot.
    for (int r = 0; r < kMeasuredRowCount; ++r) table.name[r] = "Field.width " + std::to_string(r);
    table.name[0] = "index";
    table.name[5] = "Spectrum.peak.left";
    table.name[6] = "field.energy";  // another group: letter case counts
    CMeasurementPaneRows rows;
    rows.Build(table);

    const std::vector<std::string>& groups = rows.Groups();
    ASSERT_GE(groups.size(), 5u);
    EXPECT_EQ(groups[0], "General");
    EXPECT_EQ(groups[1], "Field");
    EXPECT_EQ(groups[2], "Spectrum");
    EXPECT_EQ(groups[3], "field");
    EXPECT_EQ(groups[4].rfind("Propagation - ", 0), 0u);
    EXPECT_EQ(rows.Label(0), "index");
    EXPECT_EQ(rows.Label(5), "peak.left");
    EXPECT_EQ(ValueRow(rows, 6).group, 3);

    // Each group: its caption, then its rows in table order; every table row once.
    int valueRows = 0, lastGroup = -1, lastRow = -1;
    for (const CMeasurementPaneRows::Row& row : rows.Rows()) {
        if (row.caption) {
            EXPECT_EQ(row.text, groups[row.group]);
            EXPECT_EQ(row.group, lastGroup + 1);
            lastGroup = row.group;
            lastRow = -1;
            continue;
        }
        ++valueRows;
        EXPECT_EQ(row.group, lastGroup);
        EXPECT_GT(row.tableRow, lastRow);
        lastRow = row.tableRow;
    }
    EXPECT_EQ(valueRows, kMeasuredValueRowCount);
}

TEST(MeasurementPaneRows, TextsNameTheIdLabelAndShownValue) {
    CMeasuredValueTable table;
    table.name[92] = "user.defined.9";
    table.display_text[92] = "2.5 mW";
    CMeasurementPaneRows rows;
    rows.Build(table);
    EXPECT_EQ(rows.UpdateTexts(table).size(), 205u);
    EXPECT_EQ(ValueRow(rows, 92).text, "(M92) defined.9 = 2.5 mW");
    EXPECT_EQ(ValueRow(rows, 93).text.rfind("(P0) ", 0), 0u);
    EXPECT_EQ(ValueRow(rows, 204).text.rfind("(P111) ", 0), 0u);
    // Only the rows whose text changed are drawn again.
    EXPECT_TRUE(rows.UpdateTexts(table).empty());
    table.display_text[92] = "3 mW";
    ASSERT_EQ(rows.UpdateTexts(table).size(), 1u);
    EXPECT_EQ(ValueRow(rows, 92).text, "(M92) defined.9 = 3 mW");
}

}  // namespace
}  // namespace lumivo
