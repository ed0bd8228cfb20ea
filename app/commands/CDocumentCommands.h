#pragma once
// The document's command map, built from DocumentCommandTable: a command gets its handler when the
// code that carries it out registers it, and its state rule from the table at the same time, so an
// entry without a handler stays disabled. The undo stack, the second field, the extended
// measurement and the homepage are wired here.

#include <cstddef>
#include <string>

#include "CCommandRouter.h"

namespace lumivo {

// What the table's state rules and the commands wired here need of the document.
class IDocumentCommandHost {
public:
    virtual ~IDocumentCommandHost() = default;

    virtual std::size_t GetUndoCount() = 0;
    virtual std::size_t GetRedoCount() = 0;
    virtual bool GetUseSecondField() = 0;
    // The extended-measurement flag of command 245: toggled and shown as its check; nothing else reads it.
    virtual bool GetExtendedMeasurement() = 0;
    virtual void ToggleExtendedMeasurement() = 0;
    // The element kind of the current parameter set while the element-parameter pane exists;
    // -1 without the pane.
    virtual int GetParameterPaneElementKind() = 0;

    virtual void Undo() = 0;
    virtual void Redo() = 0;
    virtual void ToggleUseSecondField() = 0;
    // Opens the program's homepage (the "homepage" setting) in the browser.
    virtual void OpenHomepage() = 0;
};

class CDocumentCommands : public CCommandMap {
public:
    explicit CDocumentCommands(IDocumentCommandHost& host);

    // Registers the handler of a table entry (every id of a range) together with its state rule.
    // Ids outside the table are registered without a rule.
    void Register(unsigned id, Handler handler);

private:
    void ApplyRule(unsigned id, CCmdUI& ui);

    IDocumentCommandHost& m_host;
};

}  // namespace lumivo
