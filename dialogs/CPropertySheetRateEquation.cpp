/*
 * Builds, runs and disposes of the modal set-up sheet for a rate-equation element.
 * RunRateEquationSetup creates the sheet, fills in its two pointers and calls DoModal, which has
 * PreparePages pass them on to the pages before the window is shown. The pointers must therefore
 * be set before the first DoModal; changing them in the sheet later does not reach the pages.
 */
#include "CPropertySheetRateEquation.h"

#include "CDialogRateEquationAccess.h"
#include "CNLSEParameter.h"
#include "CPropertyPageREdoping.h"
#include "CPropertyPageREmirrors.h"
#include "CPropertyPageREnumerics.h"
#include "CPropertyPageREpump.h"
#include "CPropertyPageREsignal.h"
#include "ParameterRows.h"

namespace lumivo {

CPropertySheetRateEquation::CPropertySheetRateEquation(wxWindow* parent)
    : CMyPropertySheet(parent, "Rate Equation Setup", kSheetLookTabs),
      m_pageNumerics(new CPropertyPageREnumerics),
      m_pagePump(new CPropertyPageREpump),
      m_pageSignal(new CPropertyPageREsignal),
      m_pageDoping(new CPropertyPageREdoping),
      m_pageMirrors(new CPropertyPageREmirrors) {
    // Only OK closes with the active page stored; the close box and Esc close without it and
    // undo nothing the pages stored before.
    if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->Hide();
    // By default wxWidgets maps Esc to a usable Cancel button or, failing that, to OK, which would
    // store the active page. wxID_NONE turns this mapping off, and the hook below closes the sheet
    // instead.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
            Close();
        else
            event.Skip();
    });
}

CPropertySheetRateEquation::~CPropertySheetRateEquation() {
    // Until PreparePages has run, the pages belong to no window and are deleted here; afterwards a
    // delete would free them twice.
    if (!m_prepared) {
        delete m_pageNumerics;
        delete m_pagePump;
        delete m_pageSignal;
        delete m_pageDoping;
        delete m_pageMirrors;
    }
    if (m_results != nullptr) m_results->Destroy();
}

void CPropertySheetRateEquation::PreparePages() {
    if (m_prepared) return;
    m_prepared = true;
    for (CMyPropertyPage* page :
         {static_cast<CMyPropertyPage*>(m_pageNumerics), static_cast<CMyPropertyPage*>(m_pagePump),
          static_cast<CMyPropertyPage*>(m_pageSignal), static_cast<CMyPropertyPage*>(m_pageDoping),
          static_cast<CMyPropertyPage*>(m_pageMirrors)}) {
        page->m_pParameter = m_pParameter;
        page->m_pDoc = m_pDoc;
        AddPage(page);
    }
    Finish();
}

int CPropertySheetRateEquation::DoModal() {
    PreparePages();
    const int result = ShowModal();
    m_pagePump->m_pDoc = nullptr;
    return result;
}

CDialogRateEquationAccess& CPropertySheetRateEquation::GetResultsDialog() {
    if (m_results == nullptr) m_results = new CDialogRateEquationAccess(nullptr);
    return *m_results;
}

int RunRateEquationSetup(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& parameter) {
    auto* sheet = new CPropertySheetRateEquation(parent);
    sheet->m_pageNumerics->m_strFiberLength = parameter.GetExpression(kRowFiberLength);
    sheet->m_pDoc = doc;
    sheet->m_pParameter = &parameter;
    const int result = sheet->DoModal();
    // Destroy rather than delete: wxWidgets puts off freeing a top-level window until its pending
    // events are handled.
    sheet->Destroy();
    return result;
}

}  // namespace lumivo
