#include "DockedPaneTable.h"

#include <array>

namespace lumivo {
namespace {

constexpr std::array<DockedPaneSpec, 5> kPanes = {{
    // 250 wide rather than 210, and its controls never narrower: with the GTK theme's fonts and
    // margins the expression fields would show only a few characters.
    {99, "Propagation parameter", 250, 500, DockEdge::Left, 151, "Propagation Parameter",
     "Propagation parameter", PaneHint::Parameter,
     "You can show the NLSE Parameter again by clicking the check Button in the Ribbon tab \"Windows\".", 0},
    {104, "Message Output", 180, 300, DockEdge::Bottom, 236, "Message Output", "Output", PaneHint::Message},
    {105, "Measurements", 180, 500, DockEdge::Left, 32925, "Watch", "Measurements", PaneHint::Measurement,
     "You can show the Measurement again by clicking the check Button in the Ribbon tab \"Windows\".", 1},
    // Beside the messages: in a column of the left edge it would leave the element parameters no room.
    {103, "Measured Graphs", 400, 200, DockEdge::Bottom, 152, "Measurements", "Measured Graphs",
     PaneHint::GraphAndView},
    {107, "View Properties", 200, 500, DockEdge::Left, 485, "View Properties", "View Properties",
     PaneHint::GraphAndView,
     "You can show the View Properties again by clicking the check Button in the Ribbon tab \"Windows\".", 1},
}};

}  // namespace

std::span<const DockedPaneSpec> DockedPaneTable() { return kPanes; }

const DockedPaneSpec* FindDockedPane(unsigned paneId) {
    for (const DockedPaneSpec& pane : kPanes)
        if (pane.id == paneId) return &pane;
    return nullptr;
}

const DockedPaneSpec* FindDockedPaneByToggle(unsigned toggleId) {
    for (const DockedPaneSpec& pane : kPanes)
        if (pane.toggleId == toggleId) return &pane;
    return nullptr;
}

std::string PaneCloseHint(const DockedPaneSpec& pane) {
    if (pane.closeHint != nullptr) return pane.closeHint;
    return std::string("You can show the ") + pane.hintName + " pane again by checking \"" +
           pane.checkBoxCaption + "\" check box in the Ribbon tab \"Windows\".";
}

}  // namespace lumivo
