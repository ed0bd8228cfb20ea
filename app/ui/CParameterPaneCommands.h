#pragma once
// The main frame's handlers of the element-parameter pane's controls and of the measured-values
// pane's button: the edits that leave a field, the two lists, the term and element buttons with
// the dialogs they open, the frames to write. Each works on the active document's current set and
// does nothing without a document; what follows a change (pane exchange, refresh, central update)
// is decided here. The frame forwards the controls' events; the dialogs come through
// IParameterDialogs.

#include <functional>
#include <vector>

#include "IParameterDialogs.h"
#include "ParameterPaneRules.h"

namespace lumivo {

class CCommandMap;
class CLumivoDoc;
class CParameterPaneModel;
struct ParameterOpenerContext;

class CParameterPaneCommands {
public:
    // pane gives the element-parameter pane or null.
    CParameterPaneCommands(IParameterDialogs& dialogs, std::function<CParameterPaneModel*()> pane);

    // Puts the button handlers (term and element buttons, "Setup >", "..", the two check boxes,
    // 1405, 1210 and 1320) into the frame's command map.
    void Register(CCommandMap& commands);

    // An expression field lost the focus: 1043 and 1038 ask for a redraw when their text changed,
    // 1061, 1040, 1058 and 1022 refresh the step size, 1502 stores the local error.
    void OnEditKillFocus(int controlId);
    // An accuracy preset was chosen (item 1..9 sets the local error; the list returns to item 0).
    void OnPresetChosen(int item);
    // The element type was confirmed in its list.
    void OnElementTypeChosen();
    // A button of the panes: the term dialogs, "Setup >", "1/m", "..", the two check boxes, 1405.
    void OnButton(int controlId);
    // Runs the frames-to-write dialog on the set; afterwards at least one frame.
    void EditFramesToWrite();

    // The pane's controls with a rule, for the active document's set; a button whose dialog the
    // program does not have is disabled. Empty without a document.
    std::vector<PaneControlState> ControlStates() const;

private:
    static ParameterOpenerContext ContextOf(CLumivoDoc& doc);
    void OpenTermDialog(CLumivoDoc& doc, int buttonId);
    void OpenSetupDialog(CLumivoDoc& doc);
    void OpenUserDefinedMeasures(CLumivoDoc& doc);

    IParameterDialogs& m_dialogs;
    std::function<CParameterPaneModel*()> m_pane;
};

}  // namespace lumivo
