/*
 * Carries one element run from the caller to the worker and back. Prepare copies the input fields
 * and the pane's current table in and lends the set this context's parser. Finish copies the
 * results out and returns the set's own parser, so it must follow Prepare with the same set. In
 * between, PublishLiveFields and CopyLiveFields pass a snapshot of the fields across threads under
 * the progress mutex.
 */
#include "CThreadInfoStruct.h"

#include <mutex>
#include <utility>

#include "CNLSEParameter.h"
#include "CPropagationPosition.h"
#include "CProgressState.h"
#include "IMeasurementHost.h"
#include "IRunDocument.h"
#include "ProgressStateMutex.h"
#include "RecordedSeries.h"

namespace lumivo {

// Leaves current_values linked, so a Finish that comes later can still copy the measured values
// back.
void CThreadInfoStruct::Clear() {
    host = nullptr;
    recorded_series = nullptr;
    mark_series = nullptr;
    start_values = nullptr;
}

void CThreadInfoStruct::FailElement(const std::string& text) {
    // The first failure is the one worth reporting; what follows from it adds nothing.
    if (!m_elementFailed) GetProgressState().error_text = text;
    m_elementFailed = true;
}

void CThreadInfoStruct::Prepare(CNLSEParameter* set, const CDataArrayComplex* first, bool useSecondField,
                                const CDataArrayComplex* second, std::string outputFile,
                                CPropagationPosition* position, int framesToWrite, bool forceFile,
                                IMeasurementHost* pane, bool keepFileOpen, CPropagationFile* openFile,
                                int statusLine, bool keepSubElements) {
    SetKeepSubElements(keepSubElements);
    // Must be read before the set's link is replaced below, or Finish would put this context's own
    // parser back.
    saved_parser = set != nullptr ? set->parser : nullptr;
    SetProgressReport(true);
    SetStatusLine(statusLine);

    CProgressState& progress = GetProgressState();
    progress.SetStopRequest(false);
    m_stoppedShort.exchange(false);
    SetStarted(false);
    progress.SetFinished(false);

    // The flag is kept only together with a file, so a set flag means open_file is not null.
    SetKeepFileOpen(keepFileOpen && openFile != nullptr);
    open_file = GetKeepFileOpen() ? openFile : nullptr;

    this->position = position;
    if (position != nullptr) {
        position->ResetCurrentDistance();
        position->ResetIteratorWithinElement();
    }

    parameters = set;
    output_file_name = std::move(outputFile);
    SetForceFile(forceFile);
    SetFramesToWrite(framesToWrite);

    if (first != nullptr) {
        field = *first;
        input_spectrum = *first;
        if (input_spectrum.GetSize() > 0) {
            input_spectrum.SwapHalves();
            input_spectrum.TimeToFrequency(false);
            input_spectrum.sample_axis.SwitchToFrequency();
        }
    } else {
        field.SetSize(0);
        input_spectrum.SetSize(0);
    }

    SetUseSecondField(useSecondField);
    if (second != nullptr)
        second_field = *second;
    else
        second_field.SetSize(0);

    current_values = pane != nullptr ? &pane->GetCurrentTable() : nullptr;
    start_values = pane != nullptr ? &pane->GetStartTable() : nullptr;
    if (current_values != nullptr) run_values = *current_values;
    recorded_series = RecordedSeries;
    mark_series = RecordedMarks;

    if (set != nullptr) {
        // From here until Finish the set points into this object, so the context must not be
        // deleted before then.
        set->parser = &parser;
        // The parser reads the worker's own table, which is what the run measures into.
        parser.DefineVariables(set, &input_spectrum, &run_values, start_values, true);
        SizeRecordedSeriesForRun(*set);
    }
}

void CThreadInfoStruct::Finish(CNLSEParameter* set, IRunDocument* document) {
    if (set != nullptr) set->parser = saved_parser;
    saved_parser = nullptr;
    SetKeepFileOpen(false);
    open_file = nullptr;
    if (document != nullptr) {
        // The document's own setting, not this context's flag, decides whether the second field is
        // copied back.
        document->GetFirstField() = field;
        if (document->GetUseSecondField()) document->GetSecondField() = second_field;
        if (current_values != nullptr) *current_values = run_values;
    }
}

// The progress getters and setters take the same mutex, so they wait while the fields are copied.
void CThreadInfoStruct::PublishLiveFields() {
    std::lock_guard lock(GetProgressStateMutex());
    m_liveField = field;  // same size: the buffers are reused
    if (GetUseSecondField()) m_liveSecondField = second_field;
    m_liveValid = true;
}

// Before the first publish both outputs stay untouched. Success does not mean that second was
// written: without a second field in the run it keeps its old contents.
bool CThreadInfoStruct::CopyLiveFields(CDataArrayComplex& first, CDataArrayComplex* second) {
    std::lock_guard lock(GetProgressStateMutex());
    if (!m_liveValid) return false;
    first = m_liveField;
    if (second != nullptr && GetUseSecondField()) *second = m_liveSecondField;
    return true;
}

}  // namespace lumivo
