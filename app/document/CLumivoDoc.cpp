/*
 * Builds, resets and tears down the document, and gives the propagation driver its way back into
 * it. Construction, New and Open meet in SetDefaults, which empties stacks, banks and maps and
 * lays a zero field on the default grid. That reset also unlinks the view, so the central update
 * stays idle until the view links itself again. A pointer shared by the whole program names the
 * active document, and the destructor clears it.
 */
#include "CLumivoDoc.h"

#include "IDocumentPanes.h"
#include "MemoryBudget.h"
#include "PhysicalConstants.h"

namespace lumivo {

namespace {

CLumivoDoc* g_activeDocument = nullptr;

// The grid of a new document: 256 samples over 4 ps around 1060 nm.
constexpr int kDefaultPoints = 256;
constexpr double kDefaultWindow = 4e-12;
constexpr double kDefaultWavelength = 1060e-9;

// Statistics come last because they are computed from the samples, here the zeroed ones.
void ResizeAndClear(CDataArrayComplex& array, int n) {
    array.SetSize(n);
    array.Clear();
    array.UpdateStatistics();
}

}  // namespace

CLumivoDoc* GetActiveDoc() { return g_activeDocument; }

CLumivoDoc* SetActiveDoc(CLumivoDoc* document) {
    CLumivoDoc* previous = g_activeDocument;
    g_activeDocument = document;
    return previous;
}

size_t GetDefaultUndoMemoryBudget() { return static_cast<size_t>(MemoryBudget(0.25)); }

CLumivoDoc::CLumivoDoc()
    : FieldBank(kFieldBankSize), SpectrumBank(kFieldBankSize), m_undoBudget(GetDefaultUndoMemoryBudget()) {
    SetDefaults();
}

CLumivoDoc::~CLumivoDoc() {
    if (g_activeDocument == this) g_activeDocument = nullptr;
    // Parser is declared after Parameter and so is destroyed first; without this, Parameter would
    // briefly hold a pointer to a dead parser.
    if (Parameter.parser == &Parser) Parameter.parser = nullptr;
}

void CLumivoDoc::SetDefaults() {
    GratingCompressorSettings = CGratingCompressorSettings();
    last_bpf_filename_used.clear();
    MapAxis.AutoScale(MapAxis.datapoints, -1.0, 1.0, "none", "", false, false);
    MapPositions.clear();
    for (CMapBuffer& map : PropagationMaps) {
        map.Free();
        map.m_min = 0.0;
        map.m_max = 0.0;
    }
    NoiseSeed = -10;
    BankCount = 1;
    BankIndex = 0;
    for (CDataArrayComplex& entry : FieldBank) ResizeAndClear(entry, 1);
    ElementFileTable.Clear();
    RoundtripFrameCounts.Clear();
    LastEvaluationFile.clear();
    View = nullptr;
    bShowParabolicFit = 0;
    UndoStack.clear();
    RedoStack.clear();
    // Running total of the bytes in both stacks, so it has to return to zero together with them.
    m_snapshotBytes = 0;

    CDataArrayComplex& first = CurrentData.FirstField;
    CurrentData.bUseSecondField = 0;
    CurrentData.Position.Clear();
    first.repetition_rate = CDataArrayComplex().repetition_rate;
    first.SetSize(kDefaultPoints);
    // The third argument is the centre frequency: 299792458 / 1060e-9 is about 2.83e14 Hz.
    first.sample_axis.SetTimeWindow(kDefaultPoints, kDefaultWindow, kSpeedOfLight / kDefaultWavelength);
    first.sample_axis.SwitchToTime();
    first.Clear();
    first.UpdateStatistics();
    // Copied only once the first field is complete, so that all three fields share its grid and
    // zero samples.
    MemoryField = first;
    CurrentData.SecondField = first;

    for (CDataArrayComplex* array :
         {&TemporalPhase, &SpectralPhase, &Autocorrelation, &AutocorrelationFirst, &AutocorrelationSecond,
          &FirstFieldShown, &SecondFieldShown, &FirstSpectrum, &SecondSpectrum})
        ResizeAndClear(*array, kDerivedArraySize);
    bLiveCopyDrawn = 0;
    bExtendedMeasurement = 0;
    ViewSettings.SetDocumentDefaults();
}

// Copying the first field before clearing gives each entry its grid; entries from BankCount
// upwards keep what they held.
void CLumivoDoc::ResetBanks() {
    BankIndex = 0;
    const CDataArrayComplex& first = CurrentData.FirstField;
    for (int i = 0; i < BankCount && i < kFieldBankSize; ++i) {
        FieldBank[i] = first;
        FieldBank[i].Clear();
        SpectrumBank[i] = first;
        SpectrumBank[i].Clear();
    }
}

void CLumivoDoc::DeleteContents() { SetDefaults(); }

bool CLumivoDoc::OnNewDocument() {
    // SetDefaults leaves this flag alone; ReadSettingsOnActivation clears it after reloading.
    bReload = true;
    DeleteContents();
    // A new document has no file yet: "Save" must ask for one, not overwrite the project opened before.
    m_pathName.clear();
    SetModifiedFlag(false);
    return true;
}

CNLSEParameter* CLumivoDoc::GetCurrentParameter(bool takeEdits, bool bindParser) {
    if (m_panes == nullptr || !m_panes->HasParameterPane()) return nullptr;
    // Binding precedes the pane refresh, so edits are taken into a set that already has its
    // parser.
    if (bindParser) {
        Parameter.parser = &Parser;
        Parser.UpdateFromDocument(this, &Parameter);
    }
    if (m_panes->HasPendingParameterEdits()) m_panes->RefreshParameterPane(takeEdits, false, true);
    return &Parameter;
}

void CLumivoDoc::RefreshParameterPane() {
    if (m_panes != nullptr && m_panes->HasParameterPane()) m_panes->RefreshParameterPane(false, false, false);
}

void CLumivoDoc::UpdateAfterPropagation(bool mapRanges) {
    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bParameterSet = true;
    request.bDecibelRanges = true;
    request.bMeasure = true;
    request.bStatistics = true;
    request.bPropagationMaps = true;
    request.bRedraw = true;
    request.bGraph = true;
    request.bGraphRebuild = true;
    request.bPrepareParameterSet = true;
    request.bResetMapRanges = mapRanges;
    // The destructor lowers the flag even when the update throws, so a later update is not counted
    // as part of the run.
    struct ClosingRun {
        bool& flag;
        ~ClosingRun() { flag = false; }
    } closing{m_closingRun};
    m_closingRun = true;
    UpdateContents(&request, nullptr);
}

}  // namespace lumivo
