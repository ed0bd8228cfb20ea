#pragma once
// The element-parameter pane without its window: the values its controls show, its data exchange
// with the active document's current parameter set (both directions) and its refresh. The docked
// window derives from it and only moves the values to and from its controls; tests use it as it is.
// Every exchange works on the set the document holds, so the pane keeps no element state besides
// the shown step size and the local-error text.

#include <string>

namespace lumivo {

class CFileListStore;
class IFormulaEvaluator;

// What the controls of the pane hold, one member per exchanged control.
struct ParameterPaneValues {
    std::string loss;          // 1043, row 10
    std::string steps;         // 1040, row 4
    std::string modeDiameter;  // 1022, row 7
    double stepSize = 0.0;     // 1058, read-only
    std::string gain;          // 1038, row 11
    int elementType = -1;      // 1753, list index; -1 is no selection
    std::string length;        // 1061, row 3
    std::string localError;    // 1502, row 24
    double gamma = 0.0;        // 1037, read-only
    int framesToWrite = 0;     // 1985
    bool recordWatch = false;  // 1292
    bool writeFile = false;    // 1452
};

class CParameterPaneModel {
public:
    virtual ~CParameterPaneModel() = default;

    // The pane's data exchange: true reads the controls into the document's current set, false
    // shows the set. Without an active document the expression fields show empty texts and nothing
    // is read. An element type without a list entry (8, 9) shows no selection, and no selection
    // leaves the set's type as it is.
    void DoDataExchange(bool read);
    // Shows the document's set, after taking the pending edits into it when takeEdits. The help
    // of the expression fields is switched on with addHelp and whenever the set's parser changed.
    void Refresh(bool takeEdits, bool addHelp);
    // At start-up, once the frame and the document exist.
    virtual void SetupLayout() { Refresh(false, false); }
    // Called when the element type or a term changed and when the view becomes active; no effect.
    virtual void OnParameterSetChanged() {}
    // The icons of the term buttons.
    virtual void UpdateTermButtons() {}
    // Shows the item of the accuracy-presets list.
    virtual void SelectPreset(int item) { m_nPreset = item; }
    // The user is typing into "distance" or "steps": both rows take their fields' texts at once and
    // the shown step size follows, so it never shows the step of values that are no longer there.
    // Nothing else is read; no central update (as when the fields lose the focus).
    void OnNumericsEdited();

    ParameterPaneValues m_values;
    // Length / steps as last computed by Refresh.
    double m_dStepSize = 0.0;
    // A copy of row 24's expression, renewed at every exchange.
    std::string m_strAdaptiveError;
    // The selected accuracy preset.
    int m_nPreset = 0;
    // Set at the end of the window's initialisation; until then the document takes no pending edits.
    bool m_bInitialised = false;

protected:
    // Moves the values from the controls (read) or into them; the headless pane has none.
    virtual void TransferControls(bool read) { (void)read; }
    // Shows m_values.stepSize in its field.
    virtual void ShowStepSize() {}
    // Hands the document's list of element parameter files to "Load" and "Save".
    virtual void BindFileLists(CFileListStore* store) { (void)store; }
    // Gives the set's parser to the six expression fields, with help when withHelp.
    virtual void SetParsers(IFormulaEvaluator* parser, bool withHelp) { (void)parser, (void)withHelp; }

private:
    IFormulaEvaluator* m_pLastParser = nullptr;
};

}  // namespace lumivo
