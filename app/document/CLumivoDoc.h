#pragma once
// The one document of the program: the element being edited, the current field pair with its
// position, the undo and restore stacks, the arrays derived from the fields for display and
// measurement, the memory field, the loop-element table, the view and plotter settings, the stores of
// the propagation maps and spectrograms, a formula parser bound to the document and the records of
// the tool dialogs. Commands change it and then call the central update (UpdateContents), which
// recomputes what became stale and tells the view and the panes. It knows no window: the main view
// and the main frame reach it through IDocumentView and IDocumentPanes. UI thread only.

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "CDataArrayComplex.h"
#include "CDataAxisTimeFrequency.h"
#include "CDocumentData.h"
#include "CFileListStore.h"
#include "CFormulaParser.h"
#include "CMapBuffer.h"
#include "CNLSEParameter.h"
#include "CParameterVariationSettings.h"
#include "CPlotterSettings.h"
#include "CPropagationPosition.h"
#include "CValueSeries.h"
#include "CViewSettings.h"
#include "CViewUpdateRequest.h"
#include "DocumentRecords.h"
#include "IFormulaDocument.h"
#include "IRunDocument.h"
#include "PropagationMaps.h"
#include "Spectrograms.h"
#include "ToolDialogSettings.h"
#include "UnappliedSettings.h"

namespace lumivo {

class CArchive;
class CPropagationFile;
class CXmlArchive;
class IElementButtons;
class IRunHost;
class IDocumentPanes;
class IDocumentView;

inline constexpr int kFieldBankSize = 256;
inline constexpr int kDerivedArraySize = 256;

// Command ids of the undo commands.
inline constexpr int kCommandUndo = 32805;
inline constexpr int kCommandRestore = 32806;
inline constexpr int kCommandUseSecondField = 234;

class CLumivoDoc : public IRunDocument, public IFormulaDocument {
public:
    // Every member at its default, then SetDefaults.
    CLumivoDoc();
    CLumivoDoc(const CLumivoDoc&) = delete;
    CLumivoDoc& operator=(const CLumivoDoc&) = delete;
    // Unregisters itself when it is the active document.
    ~CLumivoDoc() override;

    // ---- Life cycle ----
    // Restores the defaults of a new document: cleared stacks, the default field grid with zero
    // samples, an empty loop table, no linked view, the view settings of a new document. Keeps the
    // other view settings, the plotter settings and the current parameter set.
    void SetDefaults();
    // Bank index 0; every used bank entry becomes a zeroed copy of the first field, in the field and
    // in the spectrum bank.
    void ResetBanks();
    // What "New" and "Open" do before they fill the document: SetDefaults.
    void DeleteContents();
    // "New": sets the reload flag, clears the contents and the modified flag. Always true.
    bool OnNewDocument();

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // ---- Windows ----
    // The main view links itself at its first activation (null unlinks); the central update does
    // nothing before.
    void LinkView(IDocumentView* view) { View = view; }
    // The main frame's panes; null while there is no main window.
    void SetPanes(IDocumentPanes* panes) { m_panes = panes; }
    IDocumentPanes* GetPanes() const { return m_panes; }

    // ---- The element being edited ----
    // The current parameter set, or null without a main window or element-parameter pane. With
    // bindParser the document parser is attached to the set and bound to the document; pending pane
    // edits are stored into the set first (takeEdits is passed on to the pane).
    CNLSEParameter* GetCurrentParameter(bool takeEdits, bool bindParser) override;

    // ---- Central update ----
    // Recomputes what the request names as stale, in a fixed order, and tells the view and the panes.
    // parameters (may be null) is a set to prepare and measure with instead of the current one.
    // Nothing happens while no view is linked.
    virtual void UpdateContents(const CViewUpdateRequest* request, CNLSEParameter* parameters);

    // ---- Undo and restore ----
    // Puts a copy of the current data at the front of the undo stack and clears the restore stack.
    // When the stored snapshots pass the memory budget, the oldest ones are dropped; the newest is
    // always kept.
    void PushUndo() override;
    // Puts before, the data as they were before a command that has changed them since, at the front
    // of the undo stack, as PushUndo would have done then.
    void PushUndoOf(CDocumentData before);
    // A dialog that edits the fields while it is open shows each edit through the central update,
    // which marks the document modified, also when the dialog then ends with nothing changed. The
    // mark keeps the modified flag and the element's settings as such a command found them;
    // GiveBackIfUnchanged sets the flag back when the settings are as they were (whether the fields
    // are is for the command to tell).
    class CModifiedMark {
    public:
        explicit CModifiedMark(CLumivoDoc& doc)
            : m_doc(doc), m_modified(doc.IsModified()), m_settings(doc.Parameter) {}
        void GiveBackIfUnchanged() const {
            if (CNLSEParameterEdits(m_doc.Parameter) == m_settings) m_doc.SetModifiedFlag(m_modified);
        }

    private:
        CLumivoDoc& m_doc;
        bool m_modified;
        CNLSEParameterEdits m_settings;
    };
    // Runs change, the work of a command that may leave the fields as they were (a dialog that edits
    // them while it is open and may be cancelled), and keeps one snapshot of the data before it only
    // when it changed them: every change can be undone, and no Undo steps over nothing. Without a
    // change the modified flag stays as it was.
    template <typename Change>
    void ChangeUndoably(Change change) {
        const CModifiedMark mark(*this);
        CDocumentData before(CurrentData);
        change();
        if (!CurrentData.HoldsSameAs(before))
            PushUndoOf(std::move(before));
        else
            mark.GiveBackIfUnchanged();
    }
    // Takes back the newest snapshot of the undo stack unused (a command cancelled after PushUndo).
    void DiscardNewestUndo();
    // "Undo" (32805) and its enable rule.
    void OnUndo();
    bool CanUndo() const { return !UndoStack.empty(); }
    // "Restore" (32806) and its enable rule.
    void OnRestore();
    bool CanRestore() const { return !RedoStack.empty(); }
    // "Use second field" (234) and its check mark.
    void OnUseSecondField();
    bool IsSecondFieldUsed() const { return CurrentData.bUseSecondField != 0; }
    // The bytes the snapshots of both stacks may take together; by default a quarter of the
    // physical memory.
    void SetUndoMemoryBudget(size_t bytes);
    size_t GetUndoMemoryBudget() const { return m_undoBudget; }
    size_t GetStoredSnapshotBytes() const { return m_snapshotBytes; }

    // ---- Propagation maps and spectrograms ----
    // Reads the last propagation file into the map store, resets the map panels' ranges and cuts
    // the panel maps, each on request. False without a view; otherwise whether the file was read.
    bool BuildPropagationMaps(bool readFile, bool buildMaps, bool resetRanges) override;
    // Computes the spectrograms of the first field and cuts the panel maps, each on request. False
    // without a view.
    bool BuildSpectrogramMaps(bool compute, bool buildMaps, bool resetRanges);
    // The steps of the two above (CLumivoDocMaps.cpp, PropagationMaps.h, Spectrograms.h): the whole
    // propagation file at path into the map store; the maps of the listed map panels from the
    // store; the raw spectrograms of field for the listed panels; their panel maps of at most
    // maxWidth × maxHeight values.
    void ReadPropagationFrames(const std::string& path);
    void FillPropagationPanels(const std::vector<PropagationPanelEntry>& temporal,
                               const std::vector<PropagationPanelEntry>& spectral);
    // A spectrogram beyond SpectrogramMemoryBudget stays empty and says so in the message pane: once
    // per run (its live updates and its closing update recompute it again and again), else each time.
    double ComputeSpectrogram(const CDataArrayComplex* field,
                              const std::vector<SpectrogramPanelEntry>& panels);
    void FillSpectrogramPanels(const std::vector<SpectrogramPanelEntry>& panels, int maxWidth, int maxHeight);

    // ---- Files (CLumivoDocFiles.cpp) ----
    // The path the document was opened from or saved to; empty for a new document.
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }
    // Writes or reads the XML project at path, each section only when its flag is set. Reading
    // parses the file once for both of its passes. False when writing failed (the previous file then
    // stays) or the file did not load.
    bool SerializeProject(const std::string& path, bool write, bool fields, bool plotter, bool view,
                          bool parameter, bool lastPropagationFile, bool multiElement, bool userDefined);
    // Saves every section to path. False, after the message "Error writing file: " with the reason,
    // when the file could not be written; the previous file is then untouched. A successful save
    // clears the modified flag and takes path as the document's path.
    bool OnSaveDocument(const std::string& path);
    // Opens a project: a ".qox" archive (extension compared exactly), else the XML project after
    // asking which sections to take. The document stays as it was when the file cannot be read (with
    // a message) or the question is cancelled; then false.
    bool OnOpenDocument(const std::string& path);
    // "Open" (57601), "Save" (57603), "Save As" (57604): the file dialogs, then the above. A ".qox"
    // project is never written over: its Save asks for a new name, proposing the stem + ".lvprx".
    bool OnFileOpen();
    bool OnFileSave();
    bool OnFileSaveAs();
    // Reads an older archive project into the document. Throws CArchiveException when the file ends
    // where the format needs data; the document is then unchanged. False, after the message pane's
    // note, for a file that is no older project (the document is then unchanged too). Storing does
    // nothing.
    bool Serialize(CArchive& archive, const std::string& path);
    // Resolves a stored element-file name against the project folder (ending in a separator).
    void LocateElementFile(std::string& name, const std::string& folder, bool quiet);
    // Gives a loop-element slot its parameter file; the slot shows the file's name.
    void AssignElementFile(int slot, const std::string& name);

    // The nine files of the settings bundle: read (true) or write (false).
    void SerializeSettingsBundle(bool read);
    // The document's close: takes pending pane edits into the set and writes the bundle, creating
    // its folder when missing.
    void OnCloseDocument();
    // The main view's activation: at the first one, or when the reload flag is set, reads the bundle
    // (after an Open without the rows a project sets itself), runs the full central update and clears
    // the flag. True when it read the bundle.
    bool ReadSettingsOnActivation(bool firstActivation);

    // Definition files; an empty name asks with a file dialog first.
    void SavePVDefinition(std::string name);
    void LoadPVDefinition(std::string name);
    void SavePlotDefinition(std::string name);
    void LoadPlotDefinition(std::string name);
    void SaveViewDefinition(std::string name);
    void LoadViewDefinition(std::string name);
    void ExportParameterFile(std::string name);
    void ImportParameterFile(std::string name);
    void OnSavePVDefinition() { SavePVDefinition(std::string()); }
    void OnLoadPVDefinition() { LoadPVDefinition(std::string()); }
    void OnSavePlotDefinition() { SavePlotDefinition(std::string()); }
    void OnLoadPlotDefinition() { LoadPlotDefinition(std::string()); }
    void OnSaveViewDefinition() { SaveViewDefinition(std::string()); }
    void OnLoadViewDefinition() { LoadViewDefinition(std::string()); }
    void OnExportParameter() { ExportParameterFile(std::string()); }  // 204
    void OnImportParameter() { ImportParameterFile(std::string()); }  // 205

    // ---- Loop elements (CLumivoDocLoop.cpp) ----
    using ElementSets = std::array<CNLSEParameter, kLoopElementCount>;
    using SlotFlags = std::array<bool, kLoopElementCount>;
    // The windows' side of a run (title, main window, progress dialog, message loop); null runs wait
    // without one.
    void SetRunHost(IRunHost* host) { m_runHost = host; }
    IRunHost* GetRunHost() const { return m_runHost; }
    // The ribbon's element buttons; null while there is no ribbon.
    void SetElementButtons(IElementButtons* buttons) { m_elementButtons = buttons; }
    // Refreshes the picture and text of element button slot, or of all ten for -1.
    void UpdateElementButtons(int slot);
    // The multi-element loop: round trips of a forward pass through the used slots in ascending and a
    // backward pass in descending order, slices of the field written into one file per slot and
    // direction, a convergence test after each round trip. An empty baseName asks for the base file
    // when one is needed, makes the run undoable and says in the message pane which settings of the
    // used elements the propagation leaves out (with a base name the loop runs a point of a parameter
    // variation, which says that once for all its points). ownProgressDialog: the loop shows its own;
    // disableMainWindow: the main window stays disabled for the whole loop. Returns whether the last
    // element run was stopped.
    bool RunMultiElementLoop(ElementSets& elements, const SlotFlags& loaded, const SlotFlags& useForward,
                             const SlotFlags& useBackward, const SlotFlags& saveForward,
                             const SlotFlags& saveBackward, const std::string& baseName, bool ownProgressDialog,
                             bool disableMainWindow, int statusLine, bool keepSubElements);
    // After one element run of the loop: appends the field to the slot's writer in a slice round trip
    // when the slot saves, and updates the views when the slot asks for it.
    void WriteLoopSlice(CPropagationFile* writer, bool slice, bool save, bool update);
    // "Loop assigned files ..." (32894) and "Save roundtrip (loop) to bpf file ..." (32910).
    void OnLoopAssignedFiles();
    void OnSaveRoundtripToFile();
    // One element pass of the round trip into one file: count frames of element into the open writer.
    void PropagateElementIntoFile(bool run, int count, const CNLSEParameter& element, CPropagationFile* writer);
    // "Propagate through this element": the current field through the slot's file, the current
    // parameter set unchanged.
    void PropagateThroughElement(int slot);

    // ---- Evaluations of propagation files (CLumivoDocEvaluate.cpp; the other ones: PropagationFileCommands.h) ----
    // Copies the propagation file at path to the clipboard as a text matrix, after "Matrix Properties"
    // was confirmed; the samples first .. last of the first field preset its ranges.
    void ExportPropagationMatrix(const std::string& path, int first, int last);

    // ---- What the propagation driver and the parser use ----
    CDataArrayComplex& GetFirstField() override { return CurrentData.FirstField; }
    CDataArrayComplex& GetSecondField() override { return CurrentData.SecondField; }
    bool GetUseSecondField() override { return CurrentData.bUseSecondField != 0; }
    CPropagationPosition& GetPosition() override { return CurrentData.Position; }
    void RefreshParameterPane() override;
    void SetLastPropagationFile(const std::string& path) override { last_bpf_filename_used = path; }
    void UpdateAfterPropagation(bool mapRanges) override;
    // The spectrum bank's entry at the bank index.
    CDataArrayComplex* GetCurrentSpectrum() override { return &SpectrumBank[BankIndex]; }

    // ---- Data, in this order ----
    // 1: the element being edited; its parser link is the document parser whenever it is bound.
    CNLSEParameter Parameter;
    // 2
    CGratingCompressorSettings GratingCompressorSettings;
    // 3: state of the generator of the pulse-energy ensemble; negative starts it afresh.
    int NoiseSeed = -10;
    // 4, 5: used entries of the banks and the current entry (always 1 and 0).
    int BankCount = 1;
    int BankIndex = 0;
    // 6: the total field (first plus second) per entry.
    std::vector<CDataArrayComplex> FieldBank;
    // 7: the spectrum of the first field alone, per entry.
    std::vector<CDataArrayComplex> SpectrumBank;
    // 8: S0 .. S3, handed to the measured values.
    std::array<double, 4> StokesParameters{};
    // 9 .. 17: derived from the fields by the central update. The phases are in the real parts.
    CDataArrayComplex TemporalPhase;
    CDataArrayComplex SpectralPhase;
    CDataArrayComplex Autocorrelation;
    CDataArrayComplex AutocorrelationFirst;
    CDataArrayComplex AutocorrelationSecond;
    CDataArrayComplex FirstFieldShown;
    CDataArrayComplex SecondFieldShown;
    CDataArrayComplex FirstSpectrum;
    CDataArrayComplex SecondSpectrum;
    // 18 .. 23: the multi-element loop.
    int ME_number_of_loops = 100;
    int ME_slices_to_write = 100;
    int ME_consider = 0;
    int StopIfConverged = 1;
    double ME_ConvergencyLevel = 1e-6;
    int ME_ConvergenceMinimumAverage = 100;
    // 24
    CElementFileTable ElementFileTable;
    // 25, 26: newest at the front. A deque, so that inserting at the front moves no snapshot.
    std::deque<CDocumentData> UndoStack;
    std::deque<CDocumentData> RedoStack;
    // 27
    CDocumentData CurrentData;
    // 28 .. 30: the memory field, and its field and spectrum sampled onto the current grids.
    CDataArrayComplex MemoryField;
    CDataArrayComplex MemoryShown;
    CDataArrayComplex MemorySpectrumShown;
    // 31: set while the parabolic-fit curve (ParabolicFit) is shown.
    int bShowParabolicFit = 0;
    CDataArrayComplex ParabolicFit;
    // 32: the main view once linked.
    IDocumentView* View = nullptr;
    // 33: tells the view to link itself and reload at its next activation.
    bool bReload = false;
    // 34: the propagation file of the last propagation, the source of the propagation maps.
    std::string last_bpf_filename_used;
    // 35 .. 37: the propagation-map store: the sample axis of field 1 of the file's first frame, the
    // frame positions and the four n × F matrices (real and imaginary part of the field, then of its
    // spectrum).
    CDataAxisTimeFrequency MapAxis;
    std::vector<CPropagationPosition> MapPositions;
    PropagationMatrices PropagationMaps;
    // 38, 39: per panel the raw spectrogram and the panel map cut from it (whose m_min and m_max the
    // central update keeps at its smallest positive and largest value), and their axis.
    std::array<CMapBuffer, kPanelCount> SpectrogramRawMaps;
    std::array<CMapBuffer, kPanelCount> SpectrogramMaps;
    CDataAxisTimeFrequency SpectrogramAxis;
    // The memory the raw spectrograms of all panels may take together (bytes).
    uint64_t SpectrogramMemoryBudget = DefaultSpectrogramBudget();
    // 40: toggled by command 245.
    int bExtendedMeasurement = 0;
    // 41
    CPropagationBitmapSettings PropagationBitmapSettings;
    CAVIOptionsSettings AVIOptions;
    // 42: the last file of the propagation-file evaluations, loop and round-trip files.
    std::string LastEvaluationFile;
    // 43
    CRecompressSettings RecompressSettings;
    CCommentSettings CommentSettings;
    CPropagationFocusSettings PropagationFocusSettings;
    // 44
    CFitParabolicSettings FitParabolicSettings;
    CEnergyNoiseSettings EnergyNoiseSettings;
    CNumberOfSlicesSettings NumberOfSlicesSettings;
    CSPMCompressionSettings SPMCompressionSettings;
    CCopySpectrumSettings CopySpectrumSettings;
    CSellmeierSettings SellmeierSettings;
    CViewSetupSettings ViewSetupSettings;
    // 45
    CRoundtripFrameCounts RoundtripFrameCounts;
    // 46
    CRMSChangeSettings RMSChangeSettings;
    CPostProcessingSurfaceSettings PostProcessingSurfaceSettings;
    // 47: bound to the fields and measured values by GetCurrentParameter and the central update.
    CFormulaParser Parser;
    // 48
    CPlotterSettings PlotterSettings;
    // 49: set by the view after every drawing; the live copy of a run waits for it.
    int bLiveCopyDrawn = 0;
    // 50
    CViewSettings ViewSettings;
    // 51: the parameter-variation definition and the results of its last run; survives "New".
    CParameterVariationSettings ParameterVariationSettings;
    // 52: the recent and pinned definition files of each kind.
    CFileListStore ParameterFileList;
    CFileListStore ViewFileList;
    CFileListStore PlotFileList;
    CFileListStore PVFileList;
    // 53, 54: handed to the parser test.
    std::array<CValueSeries, 2> EvaluationSeries;
    CMapBuffer EvaluationMap;

private:
    // The steps of the central update (CLumivoDocUpdate.cpp).
    void UpdateStatistics(bool secondReplaced);
    // Whether a new field keeps the second field: it is in use and on the first field's grid.
    bool KeepsSecondField() const;
    // Whether the bank is the first field as it was derived from: its spectrum bank, temporal phase and
    // autocorrelation are then those of the bank.
    bool DeriveFromNewField();
    void SetFirstSpectrum(const CDataArrayComplex& first, const CDataArrayComplex& swappedSpectrum);
    void SampleMemoryField();
    void ResetFieldRanges();
    void ResetMapRanges();
    void SetCurveDecibelRanges();
    void SetSpectrogramDecibelRanges();
    void SetMapColourScales();
    void PrepareParameterSet(CNLSEParameter* parameters);
    void UpdateGraphPane(const CViewUpdateRequest& request);
    // bankDerived: DeriveFromNewField has just derived from the bank (and said so).
    void MeasureValues(CNLSEParameter* parameters, bool bankDerived = false);

    // Drops the oldest undo entries while the stored snapshots and one more of `incoming` bytes
    // would pass the budget; returns one dropped snapshot for reuse, or an empty one.
    // Empties the restore stack, whose snapshots a new undo step makes unreachable.
    void DropRedoStack();
    CDocumentData DropOldestSnapshots(size_t incoming);

    // Reads the sections of a loaded project archive (the second pass of SerializeProject).
    void ReadProjectSections(CXmlArchive& archive, bool fields, bool plotter, bool view, bool parameter,
                             bool multiElement, bool userDefined);
    // Shared by the save and load operations of the definition files.
    bool AskForFile(bool open, std::string& name, const char* extension, const char* defaultName,
                    const char* filter);
    bool ConfirmOverwrite(const std::string& name);
    void ReportLoad(const std::string& label, const std::string& name);

    IDocumentPanes* m_panes = nullptr;
    IRunHost* m_runHost = nullptr;
    IElementButtons* m_elementButtons = nullptr;
    bool m_modified = false;
    std::string m_pathName;
    // Set by an Open: the next reload of the bundle leaves out the rows the project sets itself.
    bool m_reloadSkipsProjectRows = false;
    size_t m_undoBudget;
    size_t m_snapshotBytes = 0;
    // The update after a run belongs to that run; the run whose spectrogram refusal was shown (0: none).
    bool m_closingRun = false;
    uint64_t m_spectrogramRefusalRun = 0;
};

// The document the application registered, or null.
CLumivoDoc* GetActiveDoc();
// Registers the active document (null when it goes away) and returns the one registered before.
CLumivoDoc* SetActiveDoc(CLumivoDoc* document);

// The largest sum of |A|² (J) the central update shows a field with; the commands that make a field
// from outside refuse one of more rather than have it cleared.
inline constexpr double kLargestShownEnergy = 1e300;
// Whether the central update shows a field whose sum of |A|² is energy (its power_sum): not a
// number, negative and above kLargestShownEnergy are cleared instead.
bool IsShowableEnergy(double energy);

// The default undo budget: a quarter of the physical memory.
size_t GetDefaultUndoMemoryBudget();

// The elements a loop runs, in slot order: those loaded and used forward or backward.
std::vector<CRunElement> LoopRunElements(CLumivoDoc::ElementSets& elements,
                                         const CLumivoDoc::SlotFlags& loaded,
                                         const CLumivoDoc::SlotFlags& useForward,
                                         const CLumivoDoc::SlotFlags& useBackward);

}  // namespace lumivo
