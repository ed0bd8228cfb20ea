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

}  // namespace lumivo
