/*
 * Adapts the document to the interface that the command map works against, reading counts and
 * flags live on each call, so the referenced document must outlive this object.
 */
#include "CDocumentCommandHost.h"

#include "CLumivoDoc.h"
#include "IDocumentPanes.h"

namespace lumivo {

CDocumentCommandHost::CDocumentCommandHost(CLumivoDoc& document, std::function<void()> openHomepage)
    : m_document(document), m_openHomepage(std::move(openHomepage)) {}

std::size_t CDocumentCommandHost::GetUndoCount() { return m_document.UndoStack.size(); }
std::size_t CDocumentCommandHost::GetRedoCount() { return m_document.RedoStack.size(); }
bool CDocumentCommandHost::GetUseSecondField() { return m_document.IsSecondFieldUsed(); }
bool CDocumentCommandHost::GetExtendedMeasurement() { return m_document.bExtendedMeasurement != 0; }
void CDocumentCommandHost::ToggleExtendedMeasurement() {
    m_document.bExtendedMeasurement = m_document.bExtendedMeasurement ? 0 : 1;
}

int CDocumentCommandHost::GetParameterPaneElementKind() {
    IDocumentPanes* panes = m_document.GetPanes();
    // HasParameterPane is called through the same pointer, so the null test comes first; ApplyRule
    // takes the -1 as a reason to leave the menu item alone.
    if (panes == nullptr || !panes->HasParameterPane()) return -1;
    return m_document.Parameter.NLSE_TYPE_OF_PROPAGATION;
}

void CDocumentCommandHost::Undo() { m_document.OnUndo(); }
void CDocumentCommandHost::Redo() { m_document.OnRestore(); }
void CDocumentCommandHost::ToggleUseSecondField() { m_document.OnUseSecondField(); }
void CDocumentCommandHost::OpenHomepage() {
    // Calling an empty std::function throws std::bad_function_call, so a host built without an
    // opener ignores the command.
    if (m_openHomepage) m_openHomepage();
}

}  // namespace lumivo
