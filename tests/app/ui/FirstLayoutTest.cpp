// The sizes of the main window and its panes at a first start.
#include <gtest/gtest.h>

#include "FirstLayout.h"

namespace lumivo {
namespace {

// Needs as the GTK theme gives them: chrome of quick-access bar, ribbon and status bar, and panes'
// contents.
FirstLayoutNeeds TypicalNeeds() {
    FirstLayoutNeeds needs;
    needs.chromeHeight = 200;
    needs.captionHeight = 22;
    needs.sashWidth = 5;
    needs.scrollBarWidth = 15;
    needs.parameterWidth = 241;
    needs.parameterHeight = 833;
    needs.measurementWidth = 300;
    needs.viewPropertiesWidth = 204;
    needs.graphFrameHeight = 120;
    needs.graphWidth = 560;
    needs.viewHeight = kFirstViewHeight;
    return needs;
}

TEST(FirstLayout, TheWindowFillsTheWorkAreaAndThePanesGetWhatTheirContentsNeed) {
    const struct {
        LayoutRect workArea;
        int parameterWidth, sideWidth, bottomHeight;
        bool messagesInSideColumn;
    } cases[] = {
        // Room for everything: the parameter pane needs no scroll bar, the graph its full plot.
        {{0, 0, 1920, 1080}, 241, 315, 292, false},
        // Beside the panels of a window manager: 27 px less leaves the parameter pane too little
        // height, and it gets room for its scroll bar.
        {{64, 27, 1856, 1053}, 256, 315, 292, false},
        // 800 px high: the bottom row leaves the view its height.
        {{0, 0, 1280, 800}, 256, 315, 600 - kFirstViewHeight, false},
        // Small screens: the side column gives way to the view, the bottom row to a third of the
        // docks, and the graphs keep that row for themselves.
        {{0, 0, 1024, 600}, 256, 256, 133, true},
        {{0, 0, 800, 600}, 256, 200, 133, true},
    };
    for (const auto& c : cases) {
        const FirstLayout layout = PlanFirstLayout(c.workArea, TypicalNeeds());
        const std::string at = std::to_string(c.workArea.width) + "x" + std::to_string(c.workArea.height);
        EXPECT_EQ(layout.frame, c.workArea) << at;
        EXPECT_EQ(layout.parameterWidth, c.parameterWidth) << at;
        EXPECT_EQ(layout.sideWidth, c.sideWidth) << at;
        EXPECT_EQ(layout.bottomHeight, c.bottomHeight) << at;
        // The view keeps at least 40 % of the width.
        EXPECT_LE(layout.parameterWidth + layout.sideWidth, c.workArea.width * 6 / 10) << at;
        EXPECT_GT(layout.measurementShare, 0) << at;
        EXPECT_LT(layout.measurementShare, 100) << at;
        // The graphs get the width of their buttons in one row while the messages keep 100 px, and
        // never less than 60 % (the shares are whole per cents).
        EXPECT_EQ(layout.messagesInSideColumn, c.messagesInSideColumn) << at;
        if (layout.messagesInSideColumn) continue;
        const int centre = c.workArea.width - layout.parameterWidth - layout.sideWidth - 15;
        const int graphs = centre * (100 - layout.messageShare) / 100;
        EXPECT_GE(graphs, std::min(560, centre - 100 - centre / 100)) << at;
        EXPECT_GE(graphs, centre * 6 / 10) << at;
        EXPECT_GE(centre - graphs, std::min(100, centre * 4 / 10) - centre / 100) << at;
    }
}

// The message pane as the GTK theme measures it: caption "Message Output" and thirty characters of
// the log. Where the row below the view cannot give it that width beside the graphs' buttons, it
// goes below the view properties, which are wide enough; the graphs keep the row.
TEST(FirstLayout, TheMessagesGetTheWidthOfTheirCaptionAndALine) {
    FirstLayoutNeeds needs = TypicalNeeds();
    needs.graphWidth = 600;
    needs.messageWidth = 290;
    const struct {
        LayoutRect workArea;
        bool inSideColumn;
    } cases[] = {
        {{0, 0, 1920, 1080}, false},
        {{0, 0, 1280, 800}, true},
        {{0, 0, 1200, 800}, true},
    };
    for (const auto& c : cases) {
        const FirstLayout layout = PlanFirstLayout(c.workArea, needs);
        const std::string at = std::to_string(c.workArea.width) + "x" + std::to_string(c.workArea.height);
        EXPECT_EQ(layout.messagesInSideColumn, c.inSideColumn) << at;
        const int centre = c.workArea.width - layout.parameterWidth - layout.sideWidth - 15;
        if (layout.messagesInSideColumn) {
            EXPECT_GE(layout.sideWidth, needs.messageWidth) << at;
            EXPECT_GT(layout.messageShare, 0) << at;
            EXPECT_LT(layout.measurementShare + layout.messageShare, 100) << at;
        } else {
            EXPECT_GE(centre * layout.messageShare / 100, needs.messageWidth - centre / 100) << at;
            EXPECT_GE(centre * (100 - layout.messageShare) / 100, needs.graphWidth - centre / 100) << at;
        }
    }
    // A side column narrower than the messages need keeps them below the view.
    needs.messageWidth = 400;
    EXPECT_FALSE(PlanFirstLayout({0, 0, 1280, 800}, needs).messagesInSideColumn);
}

TEST(FirstLayout, TheGraphPlotGetsItsHeightWhereTheDocksHaveRoom) {
    FirstLayoutNeeds needs = TypicalNeeds();
    for (int height : {1000, 1080, 1440}) {
        const FirstLayout layout = PlanFirstLayout({0, 0, 1920, height}, needs);
        EXPECT_EQ(layout.bottomHeight - needs.captionHeight - needs.graphFrameHeight, kFirstGraphPlotHeight)
            << height;
    }
    // Lower screens: the view keeps the height its four panels need, the graph takes the rest, and
    // the row keeps at least a third of the docks when the view would want more.
    const struct {
        int height, viewHeight, bottomHeight;
    } low[] = {
        {800, kFirstViewHeight, 600 - kFirstViewHeight},
        {900, kFirstViewHeight, 292},
        {800, 0, 292},
        {800, 500, 200},
        {700, kFirstViewHeight, 166},
    };
    for (const auto& c : low) {
        needs.viewHeight = c.viewHeight;
        EXPECT_EQ(PlanFirstLayout({0, 0, 1920, c.height}, needs).bottomHeight, c.bottomHeight)
            << c.height << " " << c.viewHeight;
    }
    needs = TypicalNeeds();
    // A parameter pane that fits the docks' height needs no scroll bar beside it.
    needs.parameterHeight = 500;
    EXPECT_EQ(PlanFirstLayout({0, 0, 1280, 800}, needs).parameterWidth, 241);
    // An empty work area gives no negative sizes.
    const FirstLayout empty = PlanFirstLayout({0, 0, 0, 0}, needs);
    EXPECT_GE(empty.parameterWidth, 0);
    EXPECT_GE(empty.sideWidth, 0);
    EXPECT_GE(empty.bottomHeight, 0);
}

}  // namespace
}  // namespace lumivo
