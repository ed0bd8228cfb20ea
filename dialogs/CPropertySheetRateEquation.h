#pragma once
// "Rate Equation Setup": the sheet of a rate-equation gain element. Its five pages (numerics, pump,
// signal, doping, mirrors) bind their controls straight to the element's parameter set, so every
// page that is left or closed with OK has stored its values; the sheet holds none itself, shows no
// Cancel and undoes nothing when it is closed otherwise. It also carries the results dialog.

#include <memory>

#include "CMyPropertySheet.h"

namespace lumivo {

class CDialogRateEquationAccess;
class CLumivoDoc;
class CNLSEParameter;
class CPropertyPageREdoping;
class CPropertyPageREmirrors;
class CPropertyPageREnumerics;
class CPropertyPageREpump;
class CPropertyPageREsignal;

class CPropertySheetRateEquation : public CMyPropertySheet {
public:
    explicit CPropertySheetRateEquation(wxWindow* parent = nullptr);
    ~CPropertySheetRateEquation() override;

    // Hands the parameter set and the document to the pages and creates them; DoModal does it
    // first, and only once.
    void PreparePages();
    // Prepares the pages and runs the sheet modally; the result does not matter to the caller.
    int DoModal();

    // The results dialog, created (without parent) at the first call and destroyed with the sheet.
    CDialogRateEquationAccess& GetResultsDialog();

    CNLSEParameter* m_pParameter = nullptr;  // not owned, set before DoModal
    CLumivoDoc* m_pDoc = nullptr;            // not owned, set before DoModal

    // Owned by the sheet: its windows once created, the sheet's destructor before that.
    CPropertyPageREnumerics* m_pageNumerics;
    CPropertyPageREpump* m_pagePump;
    CPropertyPageREsignal* m_pageSignal;
    CPropertyPageREdoping* m_pageDoping;
    CPropertyPageREmirrors* m_pageMirrors;

private:
    bool m_prepared = false;
    CDialogRateEquationAccess* m_results = nullptr;
};

// The opener of "Setup >" for a rate-equation element: runs the sheet on the set, the fibre
// length's expression text shown on the numerics page. The pages have written into the set
// whatever the sheet's result, which callers need not look at; nothing is recomputed afterwards.
int RunRateEquationSetup(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& parameter);

}  // namespace lumivo
