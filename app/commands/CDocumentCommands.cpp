/*
 * Binds command ids to handlers and to the state rules of the command table. The constructor wires
 * the five commands that the host carries out, and further ones can be added through Register.
 * ApplyRule later turns a rule into an enabled or checked state by asking the host, which must
 * outlive this map.
 */
#include "CDocumentCommands.h"

#include "DocumentCommandTable.h"

namespace lumivo {

CDocumentCommands::CDocumentCommands(IDocumentCommandHost& host) : m_host(host) {
    Register(kIdUndo, [this](unsigned) { m_host.Undo(); });
    Register(kIdRedo, [this](unsigned) { m_host.Redo(); });
    Register(kIdUseSecondField, [this](unsigned) { m_host.ToggleUseSecondField(); });
    Register(kIdExtendedMeasurement, [this](unsigned) { m_host.ToggleExtendedMeasurement(); });
    Register(kIdSeeHomepage, [this](unsigned) { m_host.OpenHomepage(); });
}

// Any id inside a range registers the whole range: 34005 expands to 34000 through 34019, so one
// handler serves 20 ids.
void CDocumentCommands::Register(unsigned id, Handler handler) {
    const DocumentCommand* command = FindDocumentCommand(id);
    const unsigned first = command ? command->id : id;
    const unsigned last = command ? command->lastId : id;
    OnRange(first, last, std::move(handler));
    if (command && command->rule != DocumentUpdateRule::None && command->rule != DocumentUpdateRule::ElementTable)
        OnUpdateRange(first, last, [this](unsigned which, CCmdUI& ui) { ApplyRule(which, ui); });
}

void CDocumentCommands::ApplyRule(unsigned id, CCmdUI& ui) {
    // The lookup cannot return null here, because Register attaches this method just for ids that
    // a table entry covers.
    switch (FindDocumentCommand(id)->rule) {
        case DocumentUpdateRule::UndoStack:
            ui.Enable(m_host.GetUndoCount() > 0);
            break;
        case DocumentUpdateRule::RedoStack:
            ui.Enable(m_host.GetRedoCount() > 0);
            break;
        case DocumentUpdateRule::CheckUseSecondField:
            ui.SetCheck(m_host.GetUseSecondField());
            break;
        case DocumentUpdateRule::EnableWithSecondField:
            ui.Enable(m_host.GetUseSecondField());
            break;
        case DocumentUpdateRule::CheckExtendedMeasurement:
            ui.SetCheck(m_host.GetExtendedMeasurement());
            break;
        case DocumentUpdateRule::ElementKindRateEquation: {
            const int kind = m_host.GetParameterPaneElementKind();
            // A negative kind means there is no parameter pane, and the item's state is then left
            // untouched.
            if (kind >= 0) ui.Enable(kind == 4);
            break;
        }
        case DocumentUpdateRule::None:
        case DocumentUpdateRule::ElementTable:
            break;
    }
}

}  // namespace lumivo
