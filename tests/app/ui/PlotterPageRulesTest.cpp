// The plotter pages' rules: the window buttons and the plotter's ordering of a window, which data
// page controls show, the font corrections, the legend boxes and the lists' texts.
#include <gtest/gtest.h>

#include <set>

#include "PlotterPageRules.h"

namespace lumivo {
namespace {

// Checks the free functions behind the plotter pages by handing them plain CPlotterDataSet and
// CPlotterSettings values, without opening a dialog. The setters change the struct in place and
// the tests read its fields back, while the query functions and list builders are compared with
// fixed results. Window handling takes two steps: SetPlotterWindow stores what a button asks for,
// then OrderPlotterWindow turns that into indices the plotter can draw. Control ids and legend
// values are tested as numbers, so renumbering either one shows up here.
TEST(PlotterPageRulesTest, WindowButtonsSplitTheSamplesIntoTwoEqualHalves) {
    const struct {
        int n;
        PlotterWindow window;
        int from, to;        // as the button sets them
        int drawnFrom, drawnTo;  // after the plotter's ordering
    } cases[] = {
        {11, PlotterWindow::kForward, 0, 4, 0, 4},   {11, PlotterWindow::kBackward, 5, 9, 5, 9},
        {10, PlotterWindow::kForward, 0, 3, 0, 3},   {10, PlotterWindow::kBackward, 4, 7, 4, 7},
        {10, PlotterWindow::kAll, 0, 9, 0, 9},       {1, PlotterWindow::kForward, 0, -1, 0, 0},
        {1, PlotterWindow::kBackward, 0, -1, 0, 0},  {1, PlotterWindow::kAll, 0, 0, 0, 0},
    };
    // The expected halves follow (n - 1) / 2 in integer division. For n = 11 that is 5, giving
    // 0..4 and 5..9; for n = 10 it is 4, giving 0..3 and 4..7, so the samples left over at the end
    // belong to neither half. With n = 1 the half is 0 and the button stores 0..-1, which the
    // ordering swaps to -1..0 and clamps to 0..0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n " << c.n << " button " << static_cast<int>(c.window));
        CPlotterDataSet set;
        // A start value that no case expects, so a button that failed to write data_from would be
        // noticed even where 0 is expected.
        set.data_from = 77;
        SetPlotterWindow(set, c.window, c.n);
        EXPECT_EQ(set.data_from, c.from);
        EXPECT_EQ(set.data_to, c.to);
        OrderPlotterWindow(set, c.n);
        EXPECT_EQ(set.data_from, c.drawnFrom);
        EXPECT_EQ(set.data_to, c.drawnTo);
    }
}

TEST(PlotterPageRulesTest, TheOrderingSwapsAndClampsTheWindow) {
    const struct {
        int from, to, n, orderedFrom, orderedTo;
    } cases[] = {
        {12, 5, 300, 5, 12}, {0, 10000, 300, 0, 299}, {-4, 3, 300, 0, 3}, {400, -2, 300, 0, 299},
        {5, 9, 0, -1, -1},  // no samples: below 0 first, then above n - 1; the plotter draws nothing
    };
    // Swapping has to come before clamping: 400..-2 of 300 becomes -2..400 and then 0..299.
    for (const auto& c : cases) {
        CPlotterDataSet set;
        set.data_from = c.from;
        set.data_to = c.to;
        OrderPlotterWindow(set, c.n);
        EXPECT_EQ(set.data_from, c.orderedFrom) << c.from << ".." << c.to << " of " << c.n;
        EXPECT_EQ(set.data_to, c.orderedTo) << c.from << ".." << c.to << " of " << c.n;
    }
}

TEST(PlotterPageRulesTest, ADataPageShowsItsControlsOnlyWhileTheSetIsOn) {
    CPlotterDataSet set;
    const int others[] = {kIdPlotterY, kIdPlotterLabel, kIdPlotterIds, kIdPlotterFrom, kIdPlotterAll,
                          kIdPlotterIsRight, kIdPlotterLineStyle, kIdPlotterMarkerSize};
    for (bool on : {true, false}) {
        set.bShowData = on;
        EXPECT_TRUE(IsPlotterDataControlShown(kIdPlotterShowData, set));
        // This text is the counterpart of the other controls: it shows while the set is off and
        // disappears when it is on.
        EXPECT_EQ(IsPlotterDataControlShown(kIdPlotterShowDataText, set), !on);
        for (int id : others) EXPECT_EQ(IsPlotterDataControlShown(id, set), on) << id;
    }

    set.bIsLeft = true;
    EXPECT_FALSE(IsPlotterRightAxisChecked(set));
    SwitchPlotterAxis(set);  // "is right axis" on a left set
    EXPECT_FALSE(set.bIsLeft);
    EXPECT_TRUE(IsPlotterRightAxisChecked(set));

    EXPECT_TRUE(IsPlotterRangeEditable(0));
    EXPECT_FALSE(IsPlotterRangeEditable(1));
}

// A weight outside the range goes back to 400 rather than to the nearest limit, so 900 does not
// become 800. A size that is too small is raised to the minimum instead, 2.0 to 4.0. The second
// pass shows that 100 and 800 are still accepted.
TEST(PlotterPageRulesTest, FontsOutOfRangeAreCorrectedAndOneLegendBoxShowsTheType) {
    CPlotterSettings settings;
    settings.fontweight_of_labels = 50;
    settings.fontweight_of_names = 900;
    settings.fontsize_of_axis_labels = 2.0;
    settings.fontsize_of_axis_name = 36.0;
    CorrectPlotterFonts(settings);
    EXPECT_EQ(settings.fontweight_of_labels, 400);
    EXPECT_EQ(settings.fontweight_of_names, 400);
    EXPECT_EQ(settings.fontsize_of_axis_labels, 4.0);
    EXPECT_EQ(settings.fontsize_of_axis_name, 36.0);
    settings.fontweight_of_labels = 800;
    settings.fontweight_of_names = 100;
    CorrectPlotterFonts(settings);
    EXPECT_EQ(settings.fontweight_of_labels, 800);
    EXPECT_EQ(settings.fontweight_of_names, 100);

    // Round trip: the box chosen for a type must map back to the same type, which ties the two
    // functions' tables together.
    for (int type = 0; type <= 5; ++type) {
        settings.LegendType = type;
        EXPECT_EQ(PlotterLegendValueOf(PlotterLegendBoxChecked(settings)), type);
    }
    settings.LegendType = 9;  // from a damaged file
    EXPECT_EQ(PlotterLegendBoxChecked(settings), 2120);
    EXPECT_EQ(PlotterLegendValueOf(1694), 5);  // "topright"
    EXPECT_EQ(PlotterLegendValueOf(1696), -1);  // "overlay" is no legend place
}

TEST(PlotterPageRulesTest, ListsAndPalette) {
    EXPECT_EQ(PlotterLineWidthItems().front(), "0.5 px");
    EXPECT_EQ(PlotterLineWidthItems().back(), "5.0 px");
    EXPECT_EQ(PlotterLineWidthItems().size(), 10u);
    // The argument is a list index, not a width: entry i stands for (i + 1) * 0.5 px, so index 3
    // gives 2.0.
    EXPECT_EQ(PlotterLineWidthPixels(3), 2.0);
    EXPECT_EQ(PlotterMarkerSizeItems().front(), "1px");
    EXPECT_EQ(PlotterMarkerSizeItems().back(), "10px");
    EXPECT_EQ(PlotterLineStyleItems().at(3), "Spline Hermite");

    const std::vector<std::string> ids = MeasuredValueReferenceItems();
    ASSERT_EQ(ids.size(), 205u);
    // rfind with position 0 can match only at the start of the string, so a result of 0 means the
    // entry begins with this prefix.
    EXPECT_EQ(ids[0].rfind("M0 - ", 0), 0u);
    EXPECT_EQ(ids[93].rfind("P0 - ", 0), 0u);

    const std::vector<uint32_t>& palette = PlotterLinePalette();
    // Fatal on failure, because the loop below indexes up to 14 * 8 + 7 = 119.
    ASSERT_EQ(palette.size(), 120u);
    EXPECT_EQ(std::set<uint32_t>(palette.begin(), palette.end()).size(), 120u);
    for (size_t row = 0; row < 15; ++row) {  // each row runs from dark to light
        const uint32_t dark = palette[row * 8];
        const uint32_t light = palette[row * 8 + 7];
        // Adds the three colour bytes as a rough brightness. Only the two ends of a row are
        // compared, not the steps between them.
        auto sum = [](uint32_t c) { return (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF); };
        EXPECT_LT(sum(dark), sum(light)) << row;
    }
}

}  // namespace
}  // namespace lumivo
