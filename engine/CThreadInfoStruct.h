#pragma once
// The context of one element propagation: the worker's own copies of the fields, links to the
// parameter set, the position record and the measured-value tables of the run, the output file name,
// and the flags that the caller, the worker and the progress dialog exchange. The caller creates it,
// fills it, hands it to the worker for one run and deletes it afterwards; never reused.

#include <atomic>
#include <string>

#include "CDataArrayComplex.h"
#include "CFormulaParser.h"
#include "CMeasuredValueTable.h"

namespace lumivo {

class CIntSeries;
class CNLSEParameter;
class CPropagationFile;
class CPropagationPosition;
class CValueSeries;
class IMeasurementHost;
class IRunDocument;
class IRunHost;

class CThreadInfoStruct {
public:
    // Pointers null, flags false, numbers 0, fields empty.
    CThreadInfoStruct() = default;
    CThreadInfoStruct(const CThreadInfoStruct&) = delete;
    CThreadInfoStruct& operator=(const CThreadInfoStruct&) = delete;
    virtual ~CThreadInfoStruct() = default;

    // Drops the links to the host, the recorded series and the start-value table.
    void Clear();

    // Fills the context for one run on the caller's thread, before the run starts: clears the stop
    // request and the finished flag, copies the fields, computes the input spectrum, links the
    // measurement pane's tables (pane may be null), attaches the context's parser to the set and sizes
    // the recorded series when the set records. An open file is used only with keepFileOpen.
    void Prepare(CNLSEParameter* set, const CDataArrayComplex* first, bool useSecondField,
                 const CDataArrayComplex* second, std::string outputFile, CPropagationPosition* position,
                 int framesToWrite, bool forceFile, IMeasurementHost* pane, bool keepFileOpen,
                 CPropagationFile* openFile, int statusLine, bool keepSubElements);
    // Takes the results back after the run: gives the set its parser link back, forgets the open file,
    // and with a document copies the result fields (the second only when the document uses one) and
    // the run's measured values into the measurement pane's current table.
    void Finish(CNLSEParameter* set, IRunDocument* document);

    // The live display's snapshot of the running fields. The worker publishes it once per nominal step
    // while the parameter set asks for live display; both sides take the progress mutex, so the user
    // interface never reads a field the worker is writing. Copying needs a snapshot (false otherwise);
    // second may be null.
    void PublishLiveFields();
    bool CopyLiveFields(CDataArrayComplex& first, CDataArrayComplex* second);

    // A second start while a run was active refused this context; it was not run.
    bool WasRefused() const { return m_refused.load(); }
    void SetRefused() { m_refused.exchange(true); }

    // Flags shared with other threads; a write is one atomic exchange, so it is seen whole.
    void SetStatusLine(int line) { m_statusLine.exchange(line); }
    int GetStatusLine() const { return m_statusLine.load(); }
    void SetUseSecondField(bool use) { m_useSecondField.exchange(use); }
    bool GetUseSecondField() const { return m_useSecondField.load(); }
    void SetKeepSubElements(bool keep) { m_keepSubElements.exchange(keep); }
    bool GetKeepSubElements() const { return m_keepSubElements.load(); }
    void SetStarted(bool started) { m_started.exchange(started); }
    bool IsStarted() const { return m_started.load(); }
    void SetForceFile(bool force) { m_forceFile.exchange(force); }
    bool GetForceFile() const { return m_forceFile.load(); }
    void SetKeepFileOpen(bool keep) { m_keepFileOpen.exchange(keep); }
    bool GetKeepFileOpen() const { return m_keepFileOpen.load(); }
    void SetFramesToWrite(int frames) { m_framesToWrite.exchange(frames); }
    int GetFramesToWrite() const { return m_framesToWrite.load(); }
    void SetProgressReport(bool report) { m_progressReport.exchange(report); }
    bool GetProgressReport() const { return m_progressReport.load(); }

    // Ends the element run because it cannot go on (for instance a field that is no longer finite):
    // stores the text as the run's error text and makes every later solver call of this run return at
    // once. Worker thread only.
    void FailElement(const std::string& text);
    bool HasElementFailed() const { return m_elementFailed; }

    // A stop request ended the element before its end: the solver left a nominal step unfinished or
    // the element loop left nominal steps out. Set by the worker, read after the run.
    void NoteStoppedShort() { m_stoppedShort.exchange(true); }
    bool WasStoppedShort() const { return m_stoppedShort.load(); }

    // Where the run is; the worker writes frames with it and the solver advances it. May be null.
    CPropagationPosition* position = nullptr;
    // The element to propagate; not owned.
    CNLSEParameter* parameters = nullptr;
    // The field the run propagates: the input on entry, the result on return.
    CDataArrayComplex field;
    // The spectrum of the input field, for the spectral functions of the worker's parser.
    CDataArrayComplex input_spectrum;
    // The run's second field; empty when there is none.
    CDataArrayComplex second_field;
    // The process-wide recorded series (one per measured-value row) and their marks.
    CValueSeries* recorded_series = nullptr;
    CIntSeries* mark_series = nullptr;
    // The measurement pane's tables of start values (M<n>_0, P<n>_0) and current values; not owned.
    CMeasuredValueTable* start_values = nullptr;
    CMeasuredValueTable* current_values = nullptr;
    // The propagation file to create.
    std::string output_file_name;
    // With the keep-file-open flag: the caller's open propagation file that receives the frames.
    CPropagationFile* open_file = nullptr;
    // Where the window side of the run lives (progress dialog, finished notice); null when headless
    // without one. Set by the thread start before the worker exists.
    IRunHost* host = nullptr;
    // The worker's own measured-value table: a copy of the pane's current table taken by Prepare, filled
    // during the run and copied back by Finish, so the pane is never written from the worker.
    CMeasuredValueTable run_values;
    // The worker's own expression evaluator, attached to the run's set during the run.
    CFormulaParser parser;
    // The set's own parser link, put back by Finish.
    IFormulaEvaluator* saved_parser = nullptr;

private:
    std::atomic<int> m_statusLine{0};
    std::atomic<bool> m_useSecondField{false};
    std::atomic<bool> m_keepSubElements{false};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_forceFile{false};
    std::atomic<bool> m_keepFileOpen{false};
    std::atomic<int> m_framesToWrite{0};
    std::atomic<bool> m_progressReport{false};
    std::atomic<bool> m_refused{false};
    std::atomic<bool> m_stoppedShort{false};
    bool m_elementFailed = false;
    // Guarded by the progress mutex.
    CDataArrayComplex m_liveField;
    CDataArrayComplex m_liveSecondField;
    bool m_liveValid = false;
};

}  // namespace lumivo
