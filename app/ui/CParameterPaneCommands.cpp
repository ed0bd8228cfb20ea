/*
 * Turns events of the parameter pane's controls into changes of the active document's set, then
 * brings the pane and the views in line. A handler usually takes the pane's pending edits into the
 * set with DoDataExchange(true), changes the set directly or through a dialog, and shows the
 * result with DoDataExchange(false) or Refresh. SendUpdate follows where the document's contents
 * depend on the change. The order matters: an exchange that came after the change could put the
 * controls' old contents back over it.
 */
#include "CParameterPaneCommands.h"

#include <initializer_list>

#include "CCommandRouter.h"
#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "CParameterPaneModel.h"
#include "IMeasurementHost.h"
#include "ParameterOpeners.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

using RequestFlag = bool CViewUpdateRequest::*;

// The central update with a request built all clear and the named flags set, without a set.
void SendUpdate(CLumivoDoc& doc, std::initializer_list<RequestFlag> flags) {
    CViewUpdateRequest request(false);
    for (RequestFlag flag : flags) request.*flag = true;
    doc.UpdateContents(&request, nullptr);
}

// The buttons whose dialog RunTermOpener runs.
constexpr int kTermButtons[] = {kIdModeDiameterButton, kIdDispersion, kIdLle, kIdCoupling,
                                kIdFreeParameters,     kIdRaman,      kIdSpm, kIdSelfSteepening,
                                kIdGainSaturation,     kIdGainButton};

}  // namespace

// The dialogs are held by reference and must outlive this object. The pane function is called anew
// in each handler, so the pane may come and go between events. The function may return null but
// must not itself be empty, since calling an empty std::function throws.
CParameterPaneCommands::CParameterPaneCommands(IParameterDialogs& dialogs,
                                               std::function<CParameterPaneModel*()> pane)
    : m_dialogs(dialogs), m_pane(std::move(pane)) {}

void CParameterPaneCommands::Register(CCommandMap& commands) {
    // The handlers capture this, so the object has to live as long as the command map can call
    // them.
    auto button = [this](unsigned id) { OnButton(static_cast<int>(id)); };
    for (int id : kTermButtons) commands.On(id, button);
    for (int id : {kIdSetup, kIdGainUnit, kIdEditFrames, kIdMeasureAndParse, kIdWriteFile,
                   kIdUserDefinedMeasurements, kIdTakePaneEdits})
        commands.On(id, button);
    // An empty handler gives this id an entry in the map although nothing is to happen.
    commands.On(kIdPaneNoOp, [](unsigned) {});
}

// ---- edits and lists -----------------------------------------------------------------------------

void CParameterPaneCommands::OnEditKillFocus(int controlId) {
    CLumivoDoc* doc = GetActiveDoc();
    CParameterPaneModel* pane = m_pane();
    if (doc == nullptr || pane == nullptr) return;
    CNLSEParameter& set = doc->Parameter;
    switch (controlId) {
        case kIdLoss:
        case kIdGain: {
            const int row = controlId == kIdLoss ? kRowLoss : kRowGain;
            // A copy, taken before the exchange writes the field into the set. The comparison is
            // by text, so changing "1.0" to "1.00" counts as a change and asks for the update,
            // while leaving the field untouched does not.
            const std::string before = set.GetExpression(row);
            pane->DoDataExchange(true);
            if (set.GetExpression(row) != before)
                SendUpdate(*doc, {&CViewUpdateRequest::bRedraw, &CViewUpdateRequest::bPrepareParameterSet});
            pane->DoDataExchange(false);
            break;
        }
        case kIdDistance:
        case kIdSteps:
        case kIdStepSize:
        case kIdModeDiameter:
            pane->Refresh(true, false);
            break;
        case kIdLocalError:
            // The exchange fills m_strAdaptiveError from the field first; the second exchange then
            // shows what the set made of the expression.
            pane->DoDataExchange(true);
            set.SetExpression(kRowLocalError, pane->m_strAdaptiveError);
            pane->DoDataExchange(false);
            break;
        default:
            break;
    }
}

void CParameterPaneCommands::OnPresetChosen(int item) {
    CLumivoDoc* doc = GetActiveDoc();
    CParameterPaneModel* pane = m_pane();
    if (doc == nullptr || pane == nullptr) return;
    pane->DoDataExchange(true);
    // Item 0 and items past the end of the presets leave the local error alone, but the list still
    // returns to item 0 and the pane is refreshed.
    if (item >= 1 && item < static_cast<int>(kAccuracyPresets.size())) {
        doc->Parameter.SetValue(kRowLocalError, kAccuracyPresets[item].localError);
        // Keeps the pane's own text equal to the set's, which SetValue has just changed.
        pane->m_strAdaptiveError = doc->Parameter.GetExpression(kRowLocalError);
    }
    pane->SelectPreset(0);
    pane->Refresh(false, false);
}

void CParameterPaneCommands::OnElementTypeChosen() {
    CLumivoDoc* doc = GetActiveDoc();
    CParameterPaneModel* pane = m_pane();
    if (doc == nullptr || pane == nullptr) return;
    const int before = doc->Parameter.NLSE_TYPE_OF_PROPAGATION;
    pane->DoDataExchange(true);
    // Choosing the same type again ends here without an update; other edits the exchange took stay
    // in the set.
    if (doc->Parameter.NLSE_TYPE_OF_PROPAGATION == before) return;
    pane->OnParameterSetChanged();
    SendUpdate(*doc, {&CViewUpdateRequest::bMeasure, &CViewUpdateRequest::bRedraw,
                      &CViewUpdateRequest::bPrepareParameterSet});
}

// ---- buttons -----------------------------------------------------------------------------------

void CParameterPaneCommands::OnButton(int controlId) {
    CLumivoDoc* doc = GetActiveDoc();
    if (doc == nullptr) return;
    CParameterPaneModel* pane = m_pane();
    CNLSEParameter& set = doc->Parameter;
    // The pane may be missing here, unlike in the edit and list handlers: the buttons still work
    // on the set alone.
    auto takeEdits = [pane] {
        if (pane != nullptr) pane->DoDataExchange(true);
    };
    switch (controlId) {
        case kIdSetup:
            OpenSetupDialog(*doc);
            break;
        case kIdGainUnit:
            // Pending edits are taken while the old unit is still in force, before the flag flips.
            takeEdits();
            set.NLSE_GAIN_USE_DB_SCALE = !set.NLSE_GAIN_USE_DB_SCALE;
            if (pane != nullptr) {
                pane->OnParameterSetChanged();
                pane->DoDataExchange(false);
            }
            break;
        case kIdEditFrames:
            EditFramesToWrite();
            break;
        case kIdMeasureAndParse:
            takeEdits();
            // Tested after the exchange, so the state the pane shows now decides: the frames
            // dialog opens when the flag is set and stays closed when it is clear.
            if (set.NLSE_RECORD_WATCH) EditFramesToWrite();
            break;
        case kIdWriteFile:
            takeEdits();
            if (set.NLSE_WRITE_FILE) EditFramesToWrite();
            break;
        case kIdUserDefinedMeasurements:
            OpenUserDefinedMeasures(*doc);
            break;
        case kIdTakePaneEdits:
            takeEdits();
            break;
        // The ids of kTermButtons arrive here; the other ids bound to OnButton in Register have
        // their own case above.
        default:
            OpenTermDialog(*doc, controlId);
            break;
    }
}

// The context points into the document and its bindSet captures the document by reference, so it
// must not outlive it. The second field is null while the document does not use one, and receivers
// have to allow for that.
ParameterOpenerContext CParameterPaneCommands::ContextOf(CLumivoDoc& doc) {
    ParameterOpenerContext context;
    context.doc = &doc;
    context.firstField = &doc.CurrentData.FirstField;
    context.secondField = doc.IsSecondFieldUsed() ? &doc.CurrentData.SecondField : nullptr;
    context.bindSet = [&doc] { return doc.GetCurrentParameter(true, true); };
    return context;
}

void CParameterPaneCommands::OpenTermDialog(CLumivoDoc& doc, int buttonId) {
    CParameterPaneModel* pane = m_pane();
    CNLSEParameter& set = doc.Parameter;
    // The LLE, coupling, free-parameter and SPM dialogs evaluate their own fields; the others see
    // the pane's pending edits.
    const bool takesEditsFirst =
        buttonId != kIdLle && buttonId != kIdCoupling && buttonId != kIdFreeParameters && buttonId != kIdSpm;
    if (takesEditsFirst && pane != nullptr) pane->DoDataExchange(true);
    // Checked after the exchange, so it sees the current type. For a type other than 0 the edits
    // are taken but no dialog opens.
    if (buttonId == kIdModeDiameterButton && set.NLSE_TYPE_OF_PROPAGATION != 0) return;

    const int result = RunTermOpener(buttonId, m_dialogs, set, ContextOf(doc));
    // A result of -1 skips all that follows, the renewal of the term buttons included. Other
    // results run the follow-up of their button, and only the gain button also asks for OK.
    if (result == -1) return;
    auto showData = [pane] {
        if (pane != nullptr) pane->DoDataExchange(false);
    };
    switch (buttonId) {
        case kIdModeDiameterButton:
            if (pane != nullptr) pane->OnParameterSetChanged();
            showData();
            break;
        case kIdDispersion:
            showData();
            SendUpdate(doc, {&CViewUpdateRequest::bPrepareParameterSet, &CViewUpdateRequest::bRedraw});
            break;
        case kIdCoupling:
            if (pane != nullptr) pane->Refresh(false, false);
            break;
        case kIdRaman:
            showData();
            SendUpdate(doc, {&CViewUpdateRequest::bPrepareParameterSet, &CViewUpdateRequest::bMeasure,
                             &CViewUpdateRequest::bRedraw});
            break;
        case kIdSpm:
        case kIdSelfSteepening:
        case kIdGainSaturation:
            showData();
            break;
        case kIdGainButton:
            if (result != kDialogResultOk) return;
            if (pane != nullptr) pane->Refresh(false, false);
            SendUpdate(doc, {&CViewUpdateRequest::bPrepareParameterSet, &CViewUpdateRequest::bRedraw});
            break;
        // The LLE and free-parameter buttons need nothing beyond the renewed flags below.
        default:
            break;
    }
    // The term buttons show the flags as the dialog left them.
    if (pane != nullptr) pane->UpdateTermButtons();
}

void CParameterPaneCommands::OpenSetupDialog(CLumivoDoc& doc) {
    CParameterPaneModel* pane = m_pane();
    CNLSEParameter& set = doc.Parameter;
    if (pane != nullptr) pane->DoDataExchange(true);
    // Read after the pane's edits are in and before the dialog runs, so it is the type the dialog
    // was opened for.
    const int type = set.NLSE_TYPE_OF_PROPAGATION;
    const int result = RunSetupOpener(m_dialogs, set, ContextOf(doc));
    // Only this refresh depends on OK and on the type; the notice to the pane and the central
    // update below follow whatever the result.
    if (result == kDialogResultOk && (type == 5 || type == 1) && pane != nullptr) pane->Refresh(false, false);
    if (pane != nullptr) pane->OnParameterSetChanged();
    SendUpdate(doc, {&CViewUpdateRequest::bPrepareParameterSet, &CViewUpdateRequest::bMeasure,
                     &CViewUpdateRequest::bRedraw});
}

void CParameterPaneCommands::EditFramesToWrite() {
    CLumivoDoc* doc = GetActiveDoc();
    if (doc == nullptr) return;
    CNLSEParameter& set = doc->Parameter;
    if (std::unique_ptr<IParameterDialog> dialog = m_dialogs.CreateFramesDialog()) {
        dialog->LoadFields(set);
        // The fields go back to the set only on OK; otherwise it keeps its values.
        if (dialog->Run(doc, &set) == kDialogResultOk) dialog->StoreFields(set, nullptr);
    }
    // Applies even when there is no dialog or it was not confirmed: a count of 0 or -3 becomes 1.
    if (set.NLSE_NUMBER_OF_FRAMES_TO_WRITE < 1) set.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 1;
    if (CParameterPaneModel* pane = m_pane()) pane->Refresh(false, false);
}

void CParameterPaneCommands::OpenUserDefinedMeasures(CLumivoDoc& doc) {
    IMeasurementHost* host = GetDockedMeasurementPane();
    if (host == nullptr) return;
    // The dialog's fields evaluate with the document's parser bound to the set.
    doc.GetCurrentParameter(true, true);
    CMeasuredValueTable& table = host->GetCurrentTable();
    // The dialog edits copies, so the table's expressions stay as they were unless it ends with
    // OK. Only the first kUserDefinedMeasuresShown expressions are copied out and back.
    UserDefinedTexts texts;
    for (int k = 0; k < kUserDefinedMeasuresShown; ++k) texts[k] = table.user_expression[k];
    if (m_dialogs.RunUserDefinedMeasures(&doc, texts) != kDialogResultOk) return;
    for (int k = 0; k < kUserDefinedMeasuresShown; ++k) table.user_expression[k] = texts[k];
    // A new measurement is requested because the expressions have changed.
    SendUpdate(doc, {&CViewUpdateRequest::bMeasure, &CViewUpdateRequest::bRedraw});
}

// ---- rules ---------------------------------------------------------------------------------------

std::vector<PaneControlState> CParameterPaneCommands::ControlStates() const {
    CLumivoDoc* doc = GetActiveDoc();
    if (doc == nullptr) return {};
    std::vector<PaneControlState> states =
        ParameterPaneControlStates(doc->Parameter, doc->IsSecondFieldUsed());
    for (PaneControlState& state : states) {
        // A missing dialog can only disable the button; one that the rules have disabled stays so.
        if (state.id == kIdSetup)
            state.enabled =
                state.enabled && m_dialogs.HasSetupDialog(doc->Parameter.NLSE_TYPE_OF_PROPAGATION);
    }
    for (int id : kTermButtons) {
        const bool available = m_dialogs.HasTermDialog(id);
        bool found = false;
        for (PaneControlState& state : states)
            if (state.id == id) {
                state.enabled = state.enabled && available;
                found = true;
            }
        // A term button the rules do not mention gets an entry of its own that depends only on
        // whether its dialog exists.
        if (!found) states.push_back({id, true, available, {}});
    }
    // Added without a search, so the rules must not list this id too, or it would appear twice.
    states.push_back({kIdEditFrames, true, m_dialogs.HasFramesDialog(), {}});
    return states;
}

}  // namespace lumivo
