#pragma once
// The document as the command map's rules and core commands see it.

#include <functional>
#include <string>

#include "CDocumentCommands.h"

namespace lumivo {

class CLumivoDoc;

class CDocumentCommandHost : public IDocumentCommandHost {
public:
    // openHomepage opens the homepage setting in the browser.
    CDocumentCommandHost(CLumivoDoc& document, std::function<void()> openHomepage);

    std::size_t GetUndoCount() override;
    std::size_t GetRedoCount() override;
    bool GetUseSecondField() override;
    bool GetExtendedMeasurement() override;
    void ToggleExtendedMeasurement() override;
    int GetParameterPaneElementKind() override;
    void Undo() override;
    void Redo() override;
    void ToggleUseSecondField() override;
    void OpenHomepage() override;

private:
    CLumivoDoc& m_document;
    std::function<void()> m_openHomepage;
};

}  // namespace lumivo
