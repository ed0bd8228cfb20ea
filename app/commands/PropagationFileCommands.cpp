/*
 * Runs the commands that evaluate a propagation file and binds their ids to the document's command
 * map. A handler typically asks for a file, opens it, lets an evaluation function fill a result
 * array, and then copies that array to the clipboard or makes it the new first field. Cancel or a
 * failed step ends the command early without a message from here. The registration also binds
 * handlers that come from the other evaluation headers.
 */
#include "PropagationFileCommands.h"

#include "CDocumentCommands.h"
#include "CLumivoDoc.h"
#include "CPropagationFile.h"
#include "CommonUtilities.h"
#include "EnergyNoiseEnsemble.h"
#include "EvaluationSupport.h"
#include "IEvaluationHost.h"
#include "NumberText.h"
#include "ParameterVariationEvaluations.h"
#include "PropagationFileStatistics.h"
#include "PropagationMovie.h"
#include "PropagationPlayback.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// Asks for a propagation file and opens it; false on Cancel or when it cannot be read.
bool OpenAskedFile(CLumivoDoc& doc, CPropagationFile& file, bool remember = true) {
    std::string path;
    if (!AskPropagationFile(doc, path, remember)) return false;
    file.SetFileName(path);
    return file.OpenForReading();
}

// Copies an array on the grid of its samples: raw columns, all samples.
void CopyColumns(CDataArrayComplex& array, int axisKind, bool decimalPoint, bool imaginary,
                 const std::string& header) {
    // The last index is inclusive, so an array of 1024 samples is copied from 0 to 1023.
    array.CopyToClipboard(axisKind, false, false, 0, array.GetSize() - 1, true, false, decimalPoint, true, imaginary,
                          header, false);
}

// The averages: the undo step comes before the file is opened; the first field is replaced only
// when the file gave a result.
void ReplaceFirstField(CLumivoDoc& doc, bool (*average)(CPropagationFile&, CDataArrayComplex&),
                       std::initializer_list<bool CViewUpdateRequest::*> flags) {
    // OpenAskedFile is not used here because the undo step has to go between the question and the
    // opening. Cancel returns before that step.
    std::string path;
    if (!AskPropagationFile(doc, path)) return;
    doc.PushUndo();
    CPropagationFile file;
    file.SetFileName(path);
    CDataArrayComplex result;
    // The average goes into a separate array, so a file that cannot be read or evaluated leaves
    // the first field as it was.
    if (!file.OpenForReading() || !average(file, result)) return;
    doc.CurrentData.FirstField = std::move(result);
    RunCentralUpdate(doc, flags);
}

}  // namespace

void OnExportMatrixFromFile(CLumivoDoc& doc) {
    std::string path;
    if (!AskPropagationFile(doc, path)) return;
    // The index range follows the document's first field and not the file, so a first field of 512
    // samples exports indices 0 to 511.
    doc.ExportPropagationMatrix(path, 0, doc.CurrentData.FirstField.GetSize() - 1);
}

void OnAverageSpectralAmplitude(CLumivoDoc& doc) {
    ReplaceFirstField(doc, AverageSpectralAmplitude,
                      {&CViewUpdateRequest::bNewField, &CViewUpdateRequest::bParameterSet,
                       &CViewUpdateRequest::bPrepareParameterSet, &CViewUpdateRequest::bStatistics,
                       &CViewUpdateRequest::bMeasure, &CViewUpdateRequest::bRedraw,
                       &CViewUpdateRequest::bResetFieldRanges});
}

void OnFileCoherence(CLumivoDoc& doc) {
    CPropagationFile file;
    CDataArrayComplex g12;
    // The tests run from left to right, so the evaluation sees only a file that was opened, and
    // the decimal point is asked for only once there is a result to copy.
    if (!OpenAskedFile(doc, file) || !SpectralCoherence(file, g12)) return;
    bool decimalPoint = true;
    if (!AskDecimalPointChoice(decimalPoint)) return;
    CopyColumns(g12, 2, decimalPoint, false, "?");
}

void OnRadioFrequencySpectrum(CLumivoDoc& doc) {
    CPropagationFile file;
    CDataArrayComplex rf;
    if (!OpenAskedFile(doc, file) || !RadioFrequencySpectrum(file, rf)) return;
    // The set as the user left it in the element-parameter pane, the parser bound to it.
    if (doc.GetPanes() != nullptr) doc.GetCurrentParameter(true, true);
    bool decimalPoint = true;
    if (!AskDecimalPointChoice(decimalPoint)) return;
    CopyColumns(rf, 1, decimalPoint, false,
                "\n RF spectrum [frequency,intensity], with frequency in Hz taken from rep rate, intensity is in dB.");
}

void OnAverageField(CLumivoDoc& doc) {
    // This asks for fewer updates than the spectral average, which also refreshes the parameter
    // set and the statistics and resets the field ranges.
    ReplaceFirstField(doc, AverageField,
                      {&CViewUpdateRequest::bNewField, &CViewUpdateRequest::bMeasure, &CViewUpdateRequest::bRedraw});
}

void OnLastFieldsChange(CLumivoDoc& doc) {
    std::string path;
    if (!AskPropagationFile(doc, path, false)) return;
    IEvaluationHost* host = GetEvaluationHost();
    // Without an evaluation host there is nobody to ask for the settings, so the command ends just
    // as it does on Cancel.
    if (host == nullptr || !host->EditRMSChange(doc.RMSChangeSettings)) return;
    CPropagationFile file;
    file.SetFileName(path);
    if (!file.OpenForReading()) return;
    // Read after the dialog, which edits the document's record in place, so the count is the one
    // just entered.
    const int count = doc.RMSChangeSettings.count;
    const double change = LastFieldsChange(file, count);
    AppendOutputText(FormatC("last %d fields average rms to last field: %g", count, change));
}

void OnIntensityExtremes(CLumivoDoc& doc) {
    const int answer = Ui().MessageBox("Use spectral instead of temporal information ?", "lumivo", kMbYesNoCancel);
    if (answer == kIdCancel) return;
    // This choice selects both the evaluation and the axis kind of the copy below, which must
    // agree.
    const bool spectral = answer == kIdYes;
    CPropagationFile file;
    CDataArrayComplex extremes;
    if (!OpenAskedFile(doc, file) || !IntensityExtremes(file, spectral, extremes)) return;
    // Always with decimal commas, whatever the copy set-up holds.
    CopyColumns(extremes, spectral ? 2 : 0, false, true, "?");
}

void RegisterEvaluationCommands(CDocumentCommands& commands, CLumivoDoc& doc,
                                std::function<CHomepageSetting()> homepage) {
    // The registered handlers keep this pointer, so the document must outlive the command map's
    // use of them.
    CLumivoDoc* d = &doc;
    // Wraps a plain function taking the document as a handler that ignores the id it is called
    // with. The inner lambda captures by value because it lives on after this function returns.
    const auto on = [&commands, d](unsigned id, void (*command)(CLumivoDoc&)) {
        commands.Register(id, [d, command](unsigned) { command(*d); });
    };
    on(217, OnExportMatrixFromFile);
    on(32845, OnAverageSpectralAmplitude);
    on(265, OnFileCoherence);
    on(267, OnRadioFrequencySpectrum);
    on(33022, OnAverageField);
    on(32922, OnLastFieldsChange);
    on(32843, OnIntensityExtremes);
    // The setting is fetched each time the command runs, not at registration, so a later change is
    // seen. An empty function yields an empty address, which leads to the message that none is
    // set.
    commands.Register(33023, [homepage = std::move(homepage)](unsigned) {
        OnPythonCopy(homepage ? homepage() : CHomepageSetting{});
    });
    on(218, OnLoadSlice);
    on(32965, OnPlayback);
    on(276, OnRerecordMeasurements);
    on(32782, OnCreateMovie);
    on(274, OnAverageRin);
    on(272, OnSpectrumMatrix);
    on(271, OnCoherenceMatrix);
    on(263, OnEnergyNoiseEnsemble);
}

}  // namespace lumivo
