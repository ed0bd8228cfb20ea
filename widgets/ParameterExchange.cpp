/*
 * Moves expression text between a dialog control and one row of a parameter set, and evaluates a
 * control's text without storing it.
 */
#include "ParameterExchange.h"

#include <wx/window.h>

#include "CNLSEParameter.h"
#include "DataExchange.h"
#include "DocumentAccess.h"
#include "NumberText.h"

namespace lumivo {

void DDX_ParameterText(CDataExchange* pDX, int controlId, int rowIndex, wxWindow* edit,
                       CNLSEParameter* parameter, CLumivoDoc* doc) {
    if (parameter == nullptr) return;
    wxASSERT_MSG(edit == nullptr || pDX->m_pDlgWnd->FindWindow(controlId) == edit,
                 wxString::Format("parameter edit %d is not the control with its id", controlId));
    // Read in both directions: loading shows this text, while saving replaces it with the
    // control's before SetExpression takes it.
    std::string text = parameter->GetExpression(rowIndex);
    DDX_Text(pDX, controlId, text);
    if (pDX->m_bSaveAndValidate) parameter->SetExpression(rowIndex, std::move(text), CurrentFieldOf(doc));
}

double PeekExpressionValue(CDataExchange* pDX, int controlId, const CNLSEParameter& parameter) {
    const std::string text = PeekText(pDX, controlId);
    // A set without a parser can still be checked, but then only as a plain number.
    return parameter.parser != nullptr ? parameter.parser->EvaluateExpression(text) : ParseDoubleC(text);
}

}  // namespace lumivo
