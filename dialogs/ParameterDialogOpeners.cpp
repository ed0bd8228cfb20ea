#include "ParameterDialogOpeners.h"

#include <wx/defs.h>

#include "CDialogFreeParameters.h"
#include "CDialogModeCoupling.h"
#include "CDialogSaturationFluence.h"
#include "CDialogTermSPM.h"
#include "CDialogTermSelfSteepening.h"
#include "CNLSEParameter.h"
#include "CPropertySheetRateEquation.h"
#include "DocumentAccess.h"
#include "ElementSetup.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

template <class Dialog>
int RunOn(Dialog& dialog, CLumivoDoc* doc, CNLSEParameter* parameter) {
    dialog.m_pDoc = doc;
    dialog.m_pParameter = parameter;
    return dialog.ShowModal();
}

int OpenSpm(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    CDialogTermSPM dialog(parent);
    dialog.m_nSaturate = p.NLSE_SATURATE_N2 ? 1 : 0;
    dialog.m_strSaturation = p.GetExpression(kRowN2Saturation);
    const int result = RunOn(dialog, doc, &p);
    p.NLSE_SPM = result == wxID_OK;
    p.NLSE_SATURATE_N2 = dialog.m_nSaturate != 0;
    p.SetExpression(kRowN2Saturation, dialog.m_strSaturation, CurrentFieldOf(doc));
    return result;
}

int OpenSelfSteepening(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    CDialogTermSelfSteepening dialog(parent);
    dialog.m_strShockTime = p.GetExpression(kRowTauShock);
    const int result = RunOn(dialog, nullptr, nullptr);
    p.NLSE_SELF_STEEPENING = result == wxID_OK;
    p.SetExpression(kRowTauShock, dialog.m_strShockTime, CurrentFieldOf(doc));
    return result;
}

int OpenSaturationFluence(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    CDialogSaturationFluence dialog(parent);
    dialog.m_dFluence = p.NLSE_GAIN_EPS_SAT;
    const int result = RunOn(dialog, nullptr, nullptr);
    p.NLSE_TEMP_GAIN_SATURATION = result == wxID_OK;
    if (result == wxID_OK) {
        p.NLSE_GAIN_EPS_SAT = dialog.m_dFluence;
        if (const CDataArrayComplex* field = CurrentFieldOf(doc)) UpdateSaturationEnergyForField(p, *field);
    }
    return result;
}

int OpenModeCoupling(wxWindow* parent, CLumivoDoc*, CNLSEParameter& p) {
    CDialogModeCoupling dialog(parent);
    const int result = RunOn(dialog, nullptr, &p);
    // Set after "Use Coupling": the pane shows the coupling term on while it is set.
    p.NLSE_NO_COUPLING = result == wxID_OK;
    return result;
}

int OpenFreeParameters(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    CDialogFreeParameters dialog(parent);
    return RunOn(dialog, doc, &p);
}

}  // namespace

ParameterDialogOpener FindTermDialogOpener(int buttonId) {
    switch (buttonId) {
        case 1451:
            return OpenModeCoupling;
        case 2004:
            return OpenFreeParameters;
        case 1464:
            return OpenSpm;
        case 1999:
            return OpenSelfSteepening;
        case 1996:
            return OpenSaturationFluence;
        default:
            return nullptr;
    }
}

ParameterDialogOpener FindElementSetupOpener(int elementType) {
    if (elementType == 4) return RunRateEquationSetup;
    return nullptr;
}

}  // namespace lumivo
