#pragma once
// What the document needs of the main frame's docking panes: the element-parameter pane, the graph
// pane of recorded values, the measured-values pane's display and the view-properties pane. The main
// frame implements it and registers it with the document (CLumivoDoc::SetPanes); without it there is
// no main window. The measured-value tables themselves are reached through GetDockedMeasurementPane.

#include <string>

namespace lumivo {

class IDocumentPanes {
public:
    virtual ~IDocumentPanes() = default;

    // Element-parameter pane.
    virtual bool HasParameterPane() = 0;
    // Whether the pane holds edits not yet stored into the document's current parameter set.
    virtual bool HasPendingParameterEdits() = 0;
    // Points the pane at the document's current set: first stores the pending edits into it when
    // takeEdits, rebuilds the property lists when rebuildLists, then shows the set's values. The
    // third flag is passed on as callers give it; the pane does not read it.
    virtual void RefreshParameterPane(bool takeEdits, bool rebuildLists, bool reserved) = 0;

    // Graph pane of recorded measured values.
    virtual bool HasGraphPane() = 0;
    // Rebuilds the graph from the recorded series (called with true).
    virtual void UpdateGraph(bool rebuild) = 0;
    // Lets the chart recalculate and repaints the pane at once.
    virtual void RecalculateGraph() = 0;

    // The measured-values pane shows its current table's values.
    virtual void UpdateValues(bool changed) = 0;

    // View-properties pane.
    virtual bool HasViewPropertiesPane() = 0;
    // Rebuilds the property grid for the linked view's selected panel.
    virtual void InitPropList(const std::string& reason) = 0;
};

}  // namespace lumivo
