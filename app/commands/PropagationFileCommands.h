#pragma once
// The document's commands that evaluate propagation files and parameter-variation result files: each
// asks for its file, reads it synchronously and reports on the clipboard, in a message box or in the
// message pane; the averages replace the first field (undoable). The dialogs come through the
// evaluation host (IEvaluationHost.h).

#include <functional>
#include <string>

#include "Homepage.h"

namespace lumivo {

class CDocumentCommands;
class CLumivoDoc;

// 217 "Create ASCII Clipboard copy (wavelength) from file (*.bpfx) ...".
void OnExportMatrixFromFile(CLumivoDoc& doc);
// 32845 "average intensity and variance from file (*.bpfx) ...".
void OnAverageSpectralAmplitude(CLumivoDoc& doc);
// 265 "Calculate coherence [correlation function g12(lambda)] from file (*.bpfx) ...".
void OnFileCoherence(CLumivoDoc& doc);
// 267 "Create RF Spectrum from file *.bpfx".
void OnRadioFrequencySpectrum(CLumivoDoc& doc);
// 33022 "intensity from field averaging from file (*.bpfx) ...".
void OnAverageField(CLumivoDoc& doc);
// 32922 "Get RMS from file".
void OnLastFieldsChange(CLumivoDoc& doc);
// 32843 "Get Min/Max Intensity from file (*.bpfx) ...".
void OnIntensityExtremes(CLumivoDoc& doc);

// Registers every evaluation command of propagation and parameter-variation files with the
// document's command map; homepage gives the setting that 33023 names (Homepage.h).
void RegisterEvaluationCommands(CDocumentCommands& commands, CLumivoDoc& doc,
                                std::function<CHomepageSetting()> homepage);

}  // namespace lumivo
