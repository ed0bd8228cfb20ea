#include "CParameterPaneModel.h"

#include "CLumivoDoc.h"
#include "ElementSetup.h"
#include "ParameterPaneRules.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

// One expression field: the row's expression shown (empty without a document), the field's text
// stored back with the first field as the reference for dependent values.
void ExchangeRow(CLumivoDoc* doc, bool read, int row, std::string& text) {
    if (read) {
        if (doc != nullptr) doc->Parameter.SetExpression(row, text, &doc->CurrentData.FirstField);
    } else {
        text = doc != nullptr ? doc->Parameter.GetExpression(row) : std::string();
    }
}

template <typename T, typename U>
void Exchange(bool read, T& control, U& member) {
    if (read)
        member = control;
    else
        control = member;
}

}  // namespace

void CParameterPaneModel::DoDataExchange(bool read) {
    if (read) TransferControls(true);
    CLumivoDoc* doc = GetActiveDoc();
    ParameterPaneValues& v = m_values;
    if (doc != nullptr) doc->Parameter.parser = &doc->Parser;

    ExchangeRow(doc, read, kRowLoss, v.loss);
    ExchangeRow(doc, read, kRowSteps, v.steps);
    ExchangeRow(doc, read, kRowModeFieldDiameter, v.modeDiameter);
    Exchange(read, v.stepSize, m_dStepSize);
    ExchangeRow(doc, read, kRowGain, v.gain);
    if (doc != nullptr) {
        CNLSEParameter& p = doc->Parameter;
        if (read) {
            // No selection: a type without a list entry stays.
            if (v.elementType >= 0) p.NLSE_TYPE_OF_PROPAGATION = v.elementType;
        } else {
            v.elementType = p.NLSE_TYPE_OF_PROPAGATION;
        }
        if (!p.NLSE_USE_BPM) ExchangeRow(doc, read, kRowFiberLength, v.length);
        ExchangeRow(doc, read, kRowLocalError, v.localError);
        if (!read) v.gamma = p.GetGamma(doc->CurrentData.FirstField);
        m_strAdaptiveError = p.GetExpression(kRowLocalError);
        Exchange(read, v.framesToWrite, p.NLSE_NUMBER_OF_FRAMES_TO_WRITE);
        Exchange(read, v.recordWatch, p.NLSE_RECORD_WATCH);
        Exchange(read, v.writeFile, p.NLSE_WRITE_FILE);
    }
    if (!read) TransferControls(false);
    UpdateTermButtons();
}

void CParameterPaneModel::OnNumericsEdited() {
    CLumivoDoc* doc = GetActiveDoc();
    if (doc == nullptr) return;
    TransferControls(true);
    CNLSEParameter& p = doc->Parameter;
    ExchangeRow(doc, true, kRowSteps, m_values.steps);
    if (!p.NLSE_USE_BPM) ExchangeRow(doc, true, kRowFiberLength, m_values.length);
    m_dStepSize = ShownStepSize(p);
    m_values.stepSize = m_dStepSize;
    ShowStepSize();
}

void CParameterPaneModel::Refresh(bool takeEdits, bool addHelp) {
    CLumivoDoc* doc = GetActiveDoc();
    if (doc != nullptr) BindFileLists(&doc->ParameterFileList);
    if (takeEdits) DoDataExchange(true);
    if (doc != nullptr) {
        CNLSEParameter& p = doc->Parameter;
        m_dStepSize = ShownStepSize(p);
        UpdateSaturationEnergyForField(p, doc->CurrentData.FirstField);
        // The help is switched on at the first refresh and whenever the set got another parser; a
        // field that has it keeps it.
        SetParsers(p.parser, addHelp || p.parser != m_pLastParser);
        m_pLastParser = p.parser;
    }
    DoDataExchange(false);
}

}  // namespace lumivo
