#include "FirstLayout.h"

#include <algorithm>

namespace lumivo {

FirstLayout PlanFirstLayout(const LayoutRect& workArea, const FirstLayoutNeeds& needs) {
    FirstLayout layout;
    layout.frame = workArea;
    const int width = std::max(workArea.width, 0);
    const int docks = std::max(workArea.height - needs.chromeHeight, 0);

    // The parameter pane takes the whole height of the docks: it scrolls only when its contents
    // are higher than that.
    const bool parameterScrolls = needs.parameterHeight + needs.captionHeight > docks;
    layout.parameterWidth = needs.parameterWidth + (parameterScrolls ? needs.scrollBarWidth : 0);

    // The view keeps at least 40 % of the width; the side column gives way first.
    const int sideWanted = std::max(needs.measurementWidth, needs.viewPropertiesWidth) + needs.scrollBarWidth;
    const int sideRoom = std::max(width * 6 / 10 - layout.parameterWidth, 0);
    layout.sideWidth = std::min({sideWanted, width / 4, sideRoom});
    layout.parameterWidth = std::min(layout.parameterWidth, width * 6 / 10 - layout.sideWidth);
    layout.measurementShare = 55;

    // The view's four panels come first: on a low screen the bottom row leaves the view its height,
    // down to a third of the docks.
    const int bottomWanted = needs.captionHeight + needs.graphFrameHeight + kFirstGraphPlotHeight;
    const int bottomRoom = std::max(docks - needs.viewHeight, docks / 3);
    layout.bottomHeight = std::min({bottomWanted, docks / 2, bottomRoom});
    // The bottom row lies beside the two left columns and their sashes.
    const int centre = std::max(width - layout.parameterWidth - layout.sideWidth - 3 * needs.sashWidth, 1);
    const int messageWidth = std::max(needs.messageWidth, 100);
    if (centre - needs.graphWidth < messageWidth && layout.sideWidth >= messageWidth) {
        layout.messagesInSideColumn = true;
        layout.measurementShare = 45;
        layout.messageShare = 25;
        return layout;
    }
    const int graphWidth =
        std::clamp(needs.graphWidth, centre * 6 / 10, std::max(centre - messageWidth, centre * 6 / 10));
    layout.messageShare = std::clamp(100 - (graphWidth * 100 + centre - 1) / centre, 0, 40);
    return layout;
}

}  // namespace lumivo
