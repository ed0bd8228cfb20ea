/*
 * Runs the dialogs behind the field commands, each one modal and living only for its call. Values
 * are copied into the dialog before ShowModal and, where there is something to return, copied out
 * afterwards. Some methods hand settings back only after OK, others however the dialog was closed,
 * so check the method before relying on Cancel.
 */
#include "CFieldCommandDialogs.h"

#include "CDialogConstantPhase.h"
#include "CDialogConvolution.h"
#include "CDialogCopySpectrum.h"
#include "CDialogCreatePulse.h"
#include "CDialogFitParabolic.h"
#include "CDialogMultiPuls.h"
#include "CDialogPhaseShifts.h"
#include "CDialogPulsEnergy.h"
#include "CDialogRateEquationAccess.h"
#include "CDialogRecompressParameter.h"
#include "CDialogReplaceCommabyDot.h"
#include "CDialogSellmeier.h"
#include "CLumivoDoc.h"
#include "CreatePulsePresenter.h"

namespace lumivo {

bool CFieldCommandDialogs::RunCreatePulse(CCreatePulsePresenter& presenter) {
    CDialogCreatePulse dialog(Parent(), presenter);
    return dialog.ShowModal() == wxID_OK;
}

bool CFieldCommandDialogs::EditPulseTrain(CPulseTrainSettings& settings) {
    CDialogMultiPuls dialog(Parent());
    dialog.m_settings = settings;
    // Leaving here on Cancel keeps the caller's settings untouched.
    if (dialog.ShowModal() != wxID_OK) return false;
    settings = dialog.m_settings;
    return true;
}

bool CFieldCommandDialogs::EditPulseEnergy(double& energy) {
    CDialogPulsEnergy dialog(Parent());
    dialog.m_dEnergy = energy;
    // The result of ShowModal is not looked at: the energy is taken over and true returned
    // whichever way the dialog closes.
    dialog.ShowModal();
    energy = dialog.m_dEnergy;
    return true;
}

bool CFieldCommandDialogs::EditCopySpectrum(CCopySpectrumSettings& settings) {
    CDialogCopySpectrum dialog(Parent());
    dialog.m_settings = settings;
    if (dialog.ShowModal() != wxID_OK) return false;
    settings = dialog.m_settings;
    return true;
}

bool CFieldCommandDialogs::AskDecimalPoint(bool& decimalPoint) {
    return AskDecimalSeparator(Parent(), decimalPoint);
}

bool CFieldCommandDialogs::EditRecompressSettings(CLumivoDoc& doc, CRecompressSettings& settings) {
    CDialogRecompressParameter dialog(Parent());
    // Document and settings must be in place before ShowModal, which returns only when the dialog
    // has ended.
    dialog.m_pDoc = &doc;
    dialog.m_settings = settings;
    if (dialog.ShowModal() != wxID_OK) return false;
    settings = dialog.m_settings;
    return true;
}

void CFieldCommandDialogs::RunConvolution(CLumivoDoc& doc, const CDataArrayComplex& working) {
    CDialogConvolution dialog(Parent());
    dialog.m_pDoc = &doc;
    dialog.m_working = working;
    dialog.ShowModal();
}

void CFieldCommandDialogs::RunConstantPhase(CLumivoDoc& doc) {
    CDialogConstantPhase dialog(Parent());
    dialog.m_pDoc = &doc;
    // The dialog works on the first field of the document's current data through this pointer, so
    // doc must outlive the call.
    dialog.m_pTarget = &doc.CurrentData.FirstField;
    dialog.ShowModal();
}

void CFieldCommandDialogs::RunPhaseShifts(CLumivoDoc& doc) {
    CDialogPhaseShifts dialog(Parent(), &doc);
    dialog.ShowModal();
}

void CFieldCommandDialogs::RunFitParabolic(CLumivoDoc& doc) {
    CDialogFitParabolic dialog(Parent());
    dialog.m_pDoc = &doc;
    dialog.m_settings = doc.FitParabolicSettings;
    dialog.ShowModal();
    // Stored without regard to the button, so the next opening starts from the settings last left
    // in the dialog.
    doc.FitParabolicSettings = dialog.m_settings;
}

void CFieldCommandDialogs::RunDispersiveMedium(CLumivoDoc& doc) {
    CDialogSellmeier dialog(Parent());
    dialog.m_pDoc = &doc;
    dialog.TakeSettings(doc.SellmeierSettings);
    dialog.ShowModal();
    // As with the parabolic fit, the settings go back to the document after Cancel too.
    dialog.StoreSettings(doc.SellmeierSettings);
}

void CFieldCommandDialogs::RunRateEquationResults(CLumivoDoc&, CNLSEParameter& parameter) {
    // Only the parameter set is passed on.
    ShowRateEquationResults(Parent(), &parameter);
}

}  // namespace lumivo
