/*
 * Brings frames of a propagation file back into the document in three ways. CSliceSelection keeps
 * a file open and puts single chosen frames into the current field; PlayPropagationFile runs
 * through the frames repeatedly until told to stop and then puts the first field back;
 * RerecordMeasurements measures each readable frame and fills the process-wide series without
 * touching the current field. Slices and playback read frames into local arrays first and move
 * them into the document only after a successful read, then call its update. The On... functions
 * ask for the file and start these actions.
 */
#include "PropagationPlayback.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <new>
#include <stdexcept>

#include "CFormulaParser.h"
#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "EvaluationSupport.h"
#include "IEvaluationHost.h"
#include "IMeasurementHost.h"
#include "IRunHost.h"
#include "PropagationFrameStream.h"
#include "RecordedSeries.h"

namespace lumivo {

namespace {

// The tolerance grows with the values: for two numbers near 1 it is about 2 * 2.2e-16 * 2 =
// 8.9e-16. The second test accepts tiny values around zero, where the relative tolerance vanishes.
// NaN equals nothing here.
bool NearlyEqual(double a, double b) {
    const double difference = std::fabs(a - b);
    return difference <= 2.0 * DBL_EPSILON * std::fabs(a + b) || difference < DBL_MIN;
}

}  // namespace

bool SameSampleGrid(const CDataAxisTimeFrequency& a, const CDataAxisTimeFrequency& b) {
    return a.datapoints == b.datapoints && NearlyEqual(a.GetFrequencyStep(), b.GetFrequencyStep()) &&
           NearlyEqual(a.GetTimeStep(), b.GetTimeStep()) && NearlyEqual(a.FrequencyNull, b.FrequencyNull) &&
           NearlyEqual(a.time_intervall, b.time_intervall);
}

// ---- slices

bool CSliceSelection::Open(bool& axisChanged) {
    m_file.SetFileName(m_path);
    // Cleared before opening, so that after a failure Clamp answers 0 and Apply refuses every
    // slice. In that case axisChanged keeps the caller's value.
    m_count = 0;
    if (!m_file.OpenForReading()) return false;
    // Without a document there is no grid to compare with, and the axis counts as changed.
    axisChanged = m_doc == nullptr || !SameSampleGrid(m_file.GetAxis(), m_doc->CurrentData.FirstField.sample_axis);
    m_count = std::max(m_file.number_of_frames, 0);
    return true;
}

// With 20 slices, 0 becomes 1 and 25 becomes 20. The empty case is split off because std::clamp
// requires its lower bound not to exceed the upper one.
int CSliceSelection::Clamp(int slice) const { return m_count < 1 ? 0 : std::clamp(slice, 1, m_count); }

bool CSliceSelection::IsRunActive() const {
    IRunHost* host = m_doc != nullptr ? m_doc->GetRunHost() : nullptr;
    return host != nullptr && !host->IsMainWindowEnabled();
}

// Takes no undo step itself; OnLoadSlice pushes one before the window opens, which covers the
// slices chosen in it.
bool CSliceSelection::Apply(int slice, bool axisChanged) {
    if (m_doc == nullptr || slice < 1 || slice > m_count || IsRunActive()) return false;
    CDataArrayComplex first;
    CDataArrayComplex second;
    CPropagationPosition position;
    // Slices count from 1 and frames from 0. Reading into locals keeps the document unchanged when
    // the read fails.
    if (!m_file.ReadFrame(slice - 1, &first, m_file.HasSecondField() ? &second : nullptr, &position)) return false;
    CDocumentData& data = m_doc->CurrentData;
    data.FirstField = std::move(first);
    if (data.bUseSecondField != 0 && m_file.HasSecondField()) data.SecondField = std::move(second);
    data.Position = position;
    CViewUpdateRequest request = RequestOf({&CViewUpdateRequest::bNewField, &CViewUpdateRequest::bParameterSet,
                                            &CViewUpdateRequest::bMeasure, &CViewUpdateRequest::bRedraw});
    request.bResetFieldRanges = axisChanged;
    m_doc->UpdateContents(&request, nullptr);
    return true;
}

bool CSliceSelection::Reload(bool& axisChanged) {
    // The handle is released before the maps are rebuilt, and Open then reads the frame count
    // afresh, so a slice number held by the caller may need Clamp again. The current field is not
    // replaced until the next Apply.
    m_file.Close();
    if (m_doc != nullptr) {
        m_doc->SetLastPropagationFile(m_path);
        m_doc->BuildPropagationMaps(true, true, true);
        RunCentralUpdate(*m_doc, {&CViewUpdateRequest::bPropagationMaps, &CViewUpdateRequest::bRedraw,
                                  &CViewUpdateRequest::bResetMapRanges});
    }
    return Open(axisChanged);
}

void OnLoadSlice(CLumivoDoc& doc) {
    std::string path;
    if (!AskPropagationFile(doc, path)) return;
    IEvaluationHost* host = GetEvaluationHost();
    if (doc.View == nullptr || host == nullptr) return;
    doc.PushUndo();
    host->OpenSliceWindow(doc, path);
}

// ---- playback

namespace {

// Opens the file and shows its frames in turn, from the first again after the last, until stop
// answers true.
void PlayFrames(CLumivoDoc& doc, CPropagationFile& file, const CDataArrayComplex& keptFirst, bool& differs,
                const std::function<bool()>& stop) {
    CDocumentData& data = doc.CurrentData;
    const int keptFlag = data.bUseSecondField;
    if (file.OpenForReading()) {
        // The test on the frame count ends the loop for an empty file, which would otherwise spin
        // without ever asking stop.
        for (bool stopped = false; !stopped && file.number_of_frames > 0;) {
            // The flag follows the file during a pass, so that a second field is used exactly when
            // the file has one.
            data.bUseSecondField = file.HasSecondField() ? 1 : 0;
            differs = file.GetDatapoints() != keptFirst.GetSize();
            for (int k = 0; k < file.number_of_frames && !stopped; ++k) {
                CDataArrayComplex first;
                CDataArrayComplex second;
                CPropagationPosition position;
                if (file.ReadFrame(k, &first, file.HasSecondField() ? &second : nullptr, &position)) {
                    data.FirstField = std::move(first);
                    if (file.HasSecondField()) data.SecondField = std::move(second);
                    data.Position = position;
                    CViewUpdateRequest request =
                        RequestOf({&CViewUpdateRequest::bNewField, &CViewUpdateRequest::bMeasure,
                                   &CViewUpdateRequest::bRedraw});
                    // The parameter set is refreshed only with the first frame of each pass.
                    request.bParameterSet = request.bPrepareParameterSet = k == 0;
                    request.bResetFieldRanges = differs;
                    doc.UpdateContents(&request, nullptr);
                }
                // Asked after unreadable frames too, so playback can be ended even if no frame can
                // be read.
                stopped = stop();
            }
            // Done after every pass, not just the last; the next pass sets the flag again.
            data.FirstField = keptFirst;
            data.bUseSecondField = keptFlag;
        }
    }
}

}  // namespace

void PlayPropagationFile(CLumivoDoc& doc, const std::string& path, const std::function<bool()>& stop) {
    CDocumentData& data = doc.CurrentData;
    // Copied before the try block: if memory runs out here, nothing in the document has changed
    // yet.
    const CDataArrayComplex keptFirst = data.FirstField;
    const int keptFlag = data.bUseSecondField;
    bool differs = false;

    CPropagationFile file;
    file.SetFileName(path);
    // Fields larger than the memory left end the playback as its last frame would.
    const auto restore = [&] {
        data.FirstField = keptFirst;
        data.bUseSecondField = keptFlag;
    };
    try {
        // An exception skips the restoring lines at the end of the pass, so the handlers below do
        // that work. differs is passed by reference and keeps its value for the final update.
        PlayFrames(doc, file, keptFirst, differs, stop);
    } catch (const std::bad_alloc&) {
        restore();
    } catch (const std::length_error&) {
        restore();
    }
    file.Close();
    // Shows the kept field again; this also runs when the file could not be opened.
    CViewUpdateRequest request =
        RequestOf({&CViewUpdateRequest::bNewField, &CViewUpdateRequest::bMeasure, &CViewUpdateRequest::bRedraw});
    request.bResetFieldRanges = differs;
    doc.UpdateContents(&request, nullptr);
}


void OnPlayback(CLumivoDoc& doc) {
    std::string path;
    if (!AskPropagationFile(doc, path)) return;
    IEvaluationHost* host = GetEvaluationHost();
    if (host == nullptr) return;
    PlayPropagationFile(doc, path, [host] { return host->EscapePressed(); });
}

// ---- re-recording

void RerecordMeasurements(CLumivoDoc& doc, const std::string& path) {
    IMeasurementHost* pane = GetDockedMeasurementPane();
    // work is a table of its own, filled anew for each frame.
    CMeasuredValueTable work = pane != nullptr ? pane->GetCurrentTable() : CMeasuredValueTable();
    CPropagationFile file;
    file.SetFileName(path);
    if (file.OpenForReading()) {
        // Sized for all frames in advance, since values are stored by frame index; a frame that is
        // left out does not shift those after it.
        SizeRecordedSeries(file.number_of_frames);
        // The set as the pane shows it, while there is a main window.
        CNLSEParameter* set = doc.GetPanes() != nullptr ? doc.GetCurrentParameter(true, true) : nullptr;
        // A parser of its own: what it binds (the work table, the spectrum) lives only as long as this.
        CFormulaParser parser(set);
        CDataArrayComplex spectrum;
        const std::array<double, 4>& stokes = doc.StokesParameters;
        // Only the first field is measured, so the second is not asked for. The callback runs on
        // the calling thread in frame order, which lets it reuse work, parser and spectrum without
        // locks.
        ForEachFrame(file, false, [&](CStreamedFrame& frame) {
            const int k = frame.index;
            work.MeasureAll(frame.first, spectrum, nullptr, nullptr, &frame.position, true);
            parser.DefineVariables(set, &spectrum, &work, k == 0 ? &work : nullptr, false);
            work.SetPolarization(k, 1, stokes[0], stokes[1], stokes[2], stokes[3]);
            // Recorded before the user-defined measures are evaluated, because these are given the
            // series and can then find the values of frame k in it. The second call below stores
            // the table again once the parameter values are set.
            RecordTableValues(work, k);
            EvaluateUserDefinedMeasures(parser, work, k, RecordedSeries);
            work.SetParameterValues(set);
            RecordTableValues(work, k);
            return true;
        });
        // Once after the loop is enough, when all the values are in the series.
        UpdateRecordedMinMax();
    }
    RunCentralUpdate(doc, {&CViewUpdateRequest::bMeasure, &CViewUpdateRequest::bGraph,
                           &CViewUpdateRequest::bGraphRebuild});
}

void OnRerecordMeasurements(CLumivoDoc& doc) {
    std::string path;
    if (AskPropagationFile(doc, path)) RerecordMeasurements(doc, path);
}

}  // namespace lumivo
