#pragma once
// The context of one element propagation: the worker's own copies of the fields, links to the
// parameter set, the position record and the measured-value tables of the run, the output file name,
// and the flags that the caller, the worker and the progress dialog exchange. The caller creates it,
// fills it, hands it to the worker for one run and deletes it afterwards; never reused.

#include <atomic>
#include <string>

#include "CDataArrayComplex.h"

namespace lumivo {

class CIntSeries;
class CMeasuredValueTable;
class CNLSEParameter;
class CPropagationPosition;
class CValueSeries;

class CThreadInfoStruct {
public:
    // Pointers null, flags false, numbers 0, fields empty.
    CThreadInfoStruct() = default;
    CThreadInfoStruct(const CThreadInfoStruct&) = delete;
    CThreadInfoStruct& operator=(const CThreadInfoStruct&) = delete;
    virtual ~CThreadInfoStruct() = default;

    // Drops the links to the recorded series and the start-value table.
    void Clear();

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

private:
    std::atomic<int> m_statusLine{0};
    std::atomic<bool> m_useSecondField{false};
    std::atomic<bool> m_keepSubElements{false};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_forceFile{false};
    std::atomic<bool> m_keepFileOpen{false};
    std::atomic<int> m_framesToWrite{0};
    std::atomic<bool> m_progressReport{false};
    bool m_elementFailed = false;
};

}  // namespace lumivo
