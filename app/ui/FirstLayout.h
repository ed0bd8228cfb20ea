#pragma once
// The main window's sizes at a first start, when no layout is stored: the window fills the screen's
// work area, and each pane starts at a size where its contents can be read. The element parameters
// take the left edge over the whole height, the measured values and the view properties share a
// column beside them, and the messages and the measured graphs lie below the view; where the row
// below the view has no room for the messages beside the graphs, they join the column beside the
// element parameters. GUI-free: the
// frame measures what the panes need and applies the result.

namespace lumivo {

struct LayoutRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const LayoutRect&) const = default;
};

// What the panes' contents need, measured by the frame in pixels.
struct FirstLayoutNeeds {
    // The frame's rows outside the docks: quick-access bar, ribbon and status bar.
    int chromeHeight = 0;
    // A pane's caption bar, the sash between two docks and a scroll bar's width.
    int captionHeight = 0;
    int sashWidth = 0;
    int scrollBarWidth = 0;
    // The element-parameter pane's contents down to the end of its "numerics" group.
    int parameterWidth = 0;
    int parameterHeight = 0;
    // The widest name-and-value row of the measured values, and the view properties' grid.
    int measurementWidth = 0;
    int viewPropertiesWidth = 0;
    // The measured-graph pane without its plot: its lists and buttons, the chart's axes and title
    // bands around the plot.
    int graphFrameHeight = 0;
    // The measured-graph pane's width with its buttons in one row.
    int graphWidth = 0;
    // The message pane's width for its whole caption and a readable line of text.
    int messageWidth = 0;
    // The view's height, margins included, at which its four panels show plots that can be read
    // (kFirstViewHeight at the display's scale).
    int viewHeight = 0;
};

struct FirstLayout {
    LayoutRect frame;
    // The left edge's two columns.
    int parameterWidth = 0;
    int sideWidth = 0;
    // The side column's share of its height for the measured values, in per cent (the view
    // properties take the rest, or what the messages leave).
    int measurementShare = 0;
    // The row below the view, and the messages' share of its width in per cent (the graphs take
    // the rest); with messagesInSideColumn the messages' share of the side column's height instead.
    int bottomHeight = 0;
    int messageShare = 0;
    bool messagesInSideColumn = false;
};

// The measured graph's plot is at least this high at a first start, where the view keeps its height.
inline constexpr int kFirstGraphPlotHeight = 150;
// The view's height with its margins at which the first four panels show plots of about 60 pixels
// at 96 dpi, with their headers, tick labels and the text panel below them.
inline constexpr int kFirstViewHeight = 392;

// The sizes for a work area: the parameter pane as wide as its contents; the side column as wide as
// the widest measured-value row but no more than a quarter of the width, and together with the
// parameter pane leaving the view at least 40 % of it; the bottom row high enough for a graph plot
// of kFirstGraphPlotHeight but no more than half the docks' height, nor more than leaves the view
// needs.viewHeight (while the row keeps a third of the docks' height), and its graphs as wide as their
// buttons need in one row (at least 60 % of it) while the messages keep their width (at least 100 px).
// Where that row cannot hold both the graphs' row of buttons and the messages' width, the messages go
// below the view properties when the side column is as wide as they need, and the row is the graphs'.
FirstLayout PlanFirstLayout(const LayoutRect& workArea, const FirstLayoutNeeds& needs);

}  // namespace lumivo
