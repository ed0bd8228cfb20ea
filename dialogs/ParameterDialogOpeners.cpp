#include "ParameterDialogOpeners.h"

#include <wx/defs.h>

#include "CDialogCustomFilter.h"
#include "CDialogFreeParameters.h"
#include "CDialogGain.h"
#include "CDialogMFD.h"
#include "CDialogModeCoupling.h"
#include "CDialogNOLM.h"
#include "CDialogPolarizationManipulation.h"
#include "CDialogPulseInjection.h"
#include "CDialogSaturableLoss.h"
#include "CDialogSaturationFluence.h"
#include "CDialogTermLLE.h"
#include "CDialogTermRamanResponse.h"
#include "CDialogTermSPM.h"
#include "CDialogTermSelfSteepening.h"
#include "CDialogZDependence.h"
#include "CDlgManipulation.h"
#include "CNLSEParameter.h"
#include "CPropertySheetRateEquation.h"
#include "DialogLayout.h"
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
    p.SetExpression(kRowN2Saturation, dialog.m_strSaturation, DocumentFirstField(doc));
    return result;
}

int OpenSelfSteepening(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    CDialogTermSelfSteepening dialog(parent);
    dialog.m_strShockTime = p.GetExpression(kRowTauShock);
    const int result = RunOn(dialog, nullptr, nullptr);
    p.NLSE_SELF_STEEPENING = result == wxID_OK;
    p.SetExpression(kRowTauShock, dialog.m_strShockTime, DocumentFirstField(doc));
    return result;
}

int OpenSaturationFluence(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    CDialogSaturationFluence dialog(parent);
    dialog.m_dFluence = p.NLSE_GAIN_EPS_SAT;
    const int result = RunOn(dialog, nullptr, nullptr);
    p.NLSE_TEMP_GAIN_SATURATION = result == wxID_OK;
    if (result == wxID_OK) {
        p.NLSE_GAIN_EPS_SAT = dialog.m_dFluence;
        if (const CDataArrayComplex* field = DocumentFirstField(doc)) UpdateSaturationEnergyForField(p, *field);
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

int OpenModeField(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    CDialogMFD dialog(parent);
    return RunOn(dialog, doc, &p);
}

int OpenLle(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    CDialogTermLLE dialog(parent);
    const int result = RunOn(dialog, doc, &p);
    p.NLSE_LLE = result == wxID_OK;
    return result;
}

int OpenRaman(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    CDialogTermRamanResponse dialog(parent);
    const int result = RunOn(dialog, doc, &p);
    p.NLSE_RAMAN_RESPONSE = result == wxID_OK;
    return result;
}

int OpenGain(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    CDialogGain dialog(parent);
    dialog.LoadSettings(p);
    dialog.m_pGainParameter = &p;
    const int result = RunOn(dialog, doc, nullptr);
    if (result == wxID_OK) {
        dialog.StoreSettings(p);
        p.PreparePropagation(DocumentFirstField(doc), DocumentSecondField(doc), true, true, true, false, false);
    }
    return result;
}

// An element dialog whose typed settings go in before the run and come back only after OK.
template <class Dialog>
int OpenElement(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter* edited, CNLSEParameter& p) {
    Dialog dialog(parent);
    dialog.LoadSettings(p);
    const int result = RunOn(dialog, doc, edited);
    if (result == wxID_OK) dialog.StoreSettings(p);
    return result;
}

int OpenLoopMirror(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    return OpenElement<CDialogNOLM>(parent, doc, &p, p);
}

int OpenPolarization(wxWindow* parent, CLumivoDoc*, CNLSEParameter& p) {
    return OpenElement<CDialogPolarizationManipulation>(parent, nullptr, nullptr, p);
}

int OpenManipulation(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& p) {
    return OpenElement<CDlgManipulation>(parent, doc, &p, p);
}

int OpenSaturableAbsorber(wxWindow* parent, CLumivoDoc*, CNLSEParameter& p) {
    return OpenElement<CDialogSaturableLoss>(parent, nullptr, &p, p);
}

int OpenInjection(wxWindow* parent, CLumivoDoc*, CNLSEParameter& p) {
    return OpenElement<CDialogPulseInjection>(parent, nullptr, &p, p);
}

int OpenZDependence(wxWindow* parent, CLumivoDoc*, CNLSEParameter& p) {
    CDialogZDependence dialog(parent);
    dialog.m_strFile1 = p.NLSE_Z_DEPENDENCE_FILE1;
    dialog.m_strFile2 = p.NLSE_Z_DEPENDENCE_FILE2;
    const int result = RunOn(dialog, nullptr, nullptr);
    if (result == wxID_OK) {
        p.NLSE_Z_DEPENDENCE_FILE1 = dialog.m_strFile1;
        p.NLSE_Z_DEPENDENCE_FILE2 = dialog.m_strFile2;
    }
    return result;
}

int OpenCustomFilter(wxWindow* parent, CLumivoDoc*, CNLSEParameter& p) {
    CDialogCustomFilter dialog(parent);
    dialog.m_strFileName = p.NLSE_CUSTOM_FILTER_FILENAME;
    const int result = RunOn(dialog, nullptr, nullptr);
    if (result == wxID_OK) p.NLSE_CUSTOM_FILTER_FILENAME = dialog.m_strFileName;
    return result;
}

}  // namespace

ParameterDialogOpener FindTermDialogOpener(int buttonId) {
    switch (buttonId) {
        case 1826:
            return OpenModeField;
        case 1807:
            return OpenLle;
        case 1994:
            return OpenRaman;
        case 1766:
            return OpenGain;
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
    switch (elementType) {
        case 1:
            return OpenSaturableAbsorber;
        case 2:
            return OpenInjection;
        case 3:
            return OpenCustomFilter;
        case 4:
            return RunRateEquationSetup;
        case 5:
            return OpenManipulation;
        case 6:
            return OpenPolarization;
        case 7:
            return OpenLoopMirror;
        case 8:
            return OpenZDependence;
        default:
            return nullptr;
    }
}

}  // namespace lumivo
