#pragma once
// The exchange routines that bind controls to a parameter set; CMyDialog and CMyPropertyPage offer
// them as members with their own set and document.

#include "CDataExchange.h"

class wxWindow;

namespace lumivo {

class CLumivoDoc;
class CNLSEParameter;

// Loading shows the expression of row rowIndex in the control; saving stores the control's text,
// unchecked, through SetExpression with the document's current field (an invalid expression is
// kept and evaluates to 0). Nothing happens without a parameter set. edit, when given, is the
// control itself (it must carry controlId).
void DDX_ParameterText(CDataExchange* pDX, int controlId, int rowIndex, wxWindow* edit,
                       CNLSEParameter* parameter, CLumivoDoc* doc);

// The value the control's text would have as an expression of the set: through the set's parser,
// else its leading number (a text that does not evaluate gives 0). Stores nothing; used to check a
// field before anything is stored.
double PeekExpressionValue(CDataExchange* pDX, int controlId, const CNLSEParameter& parameter);

}  // namespace lumivo
