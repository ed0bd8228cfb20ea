// The multi-element loop, the round trip into one file and the commands of the element table.

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CFilePath.h"
#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "CPropagationFile.h"
#include "CProgressState.h"
#include "CThreadInfoStruct.h"
#include "ElementTable.h"
#include "FieldDifference.h"
#include "IMeasurementHost.h"
#include "ElementActions.h"
#include "IRunHost.h"
#include "LoopRules.h"
#include "MeasuredRows.h"
#include "NumberText.h"
#include "ParameterFileLoader.h"
#include "ParameterRows.h"
#include "PropagationDriver.h"
#include "UiServices.h"
#include "UnappliedSettings.h"

namespace lumivo {

namespace {

// Descriptions and patterns alternate between single bars, and the double bar ends the list. The
// base file dialog of the loop and the save dialog of the round trip share this filter.
constexpr const char* kPropagationFileFilter = "propagation file (*.bpfx)|*.bpfx|All Files (*.*)|*.*||";

// The steady clock does not jump when the system time is changed, so a long loop still gets a
// correct duration.
double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The base path split once: drive and folder, file title and extension, joined around a suffix.
class CBaseName {
public:
    // An empty path leaves both parts empty, and With reads exactly that state as "no base file".
    explicit CBaseName(const std::string& path) {
        if (path.empty()) return;
        const CFilePath parts(path);
        m_head = parts.drive + parts.dir + parts.fname;
        m_extension = parts.ext;
    }
    // The parts are joined without a separator, so the dot has to come with the stored extension.
    // A base of C:\runs\a.bpfx and the suffix _el_3_fw give C:\runs\a_el_3_fw.bpfx; without a base
    // the suffix alone is the name.
    std::string With(const std::string& suffix) const {
        if (m_head.empty() && m_extension.empty()) return suffix;
        return m_head + suffix + m_extension;
    }

private:
    std::string m_head;
    std::string m_extension;
};

// The writers of one direction: one per loaded slot that saves after its pass in that direction.
struct CLoopWriters {
    // An entry stays null when its slot does not save in this direction, so it has to be tested
    // before use.
    std::array<std::unique_ptr<CPropagationFile>, kLoopElementCount> files;
    // A writer whose file failed is reported once.
    std::array<bool, kLoopElementCount> reported{};
};

// Failures while opening, appending and closing all end here, and the flag is set on the first of
// them, so a slot gives at most one line per direction. The slot counts from zero, the printed
// element number from one.
void ReportUnsaved(CLoopWriters& writers, int slot, const char* direction) {
    if (writers.reported[slot]) return;
    writers.reported[slot] = true;
    const std::string name = writers.files[slot] ? writers.files[slot]->GetFileName() : std::string();
    Ui().AppendOutputText(FormatC("element %d, %s: the slices could not be written to ", slot + 1, direction) +
                          name);
}

}  // namespace

// The entries point into the passed sets instead of copying them, so the sets must outlive the
// returned vector. A slot used in both directions appears once, in slot order.
std::vector<CRunElement> LoopRunElements(CLumivoDoc::ElementSets& elements,
                                         const CLumivoDoc::SlotFlags& loaded,
                                         const CLumivoDoc::SlotFlags& useForward,
                                         const CLumivoDoc::SlotFlags& useBackward) {
    std::vector<CRunElement> run;
    for (int i = 0; i < kLoopElementCount; ++i)
        if (loaded[i] && (useForward[i] || useBackward[i]))
            run.push_back(CRunElement{&elements[i], i + 1, {}});
    return run;
}

// A negative slot refreshes the whole row of buttons, any other value just the button with that
// index. Without a button host the call does nothing.
void CLumivoDoc::UpdateElementButtons(int slot) {
    if (m_elementButtons == nullptr) return;
    const CElementFileTable& t = ElementFileTable;
    for (int i = 0; i < kLoopElementCount; ++i) {
        if (slot >= 0 && slot != i) continue;
        const int image =
            ElementButtonImageIndex(!t.file_elements[i].empty(), t.buse_in_forward_loop[i], t.buse_in_backward_loop[i],
                                    t.bUpdate_fw[i], t.bUpdate_bw[i], t.bSave_fw[i], t.bSave_bw[i]);
        m_elementButtons->SetElementButton(i, image, ElementButtonText(t.display_names[i], i));
    }
}

// The slice turn governs the file alone: the view is refreshed whenever update is set, even in
// round trips that write nothing. A null writer or one that is no longer open is passed over
// silently, because the caller reports the failure.
void CLumivoDoc::WriteLoopSlice(CPropagationFile* writer, bool slice, bool save, bool update) {
    const bool second = CurrentData.bUseSecondField != 0;
    if (slice && save && writer != nullptr && writer->IsOpenForWriting()) {
        writer->AppendFrame(second, &CurrentData.Position, &CurrentData.FirstField,
                            second ? &CurrentData.SecondField : nullptr, GetCurrentParameter(false, false));
    }
    if (update) {
        CViewUpdateRequest request(false);
        request.bNewField = true;
        request.bMeasure = true;
        request.bRedraw = true;
        UpdateContents(&request, nullptr);
    }
}

// Runs the loaded elements forward and backward on the fields in CurrentData until the loop count,
// convergence or a stop ends it. The result is true only for a stopped propagation; a cancelled
// file dialog gives false, as a finished loop does. An empty baseName marks an interactive run,
// which may ask for a file and gets its own undo step.
bool CLumivoDoc::RunMultiElementLoop(ElementSets& elements, const SlotFlags& loaded, const SlotFlags& useForward,
                                     const SlotFlags& useBackward, const SlotFlags& saveForward,
                                     const SlotFlags& saveBackward, const std::string& baseName,
                                     bool ownProgressDialog, bool disableMainWindow, int statusLine,
                                     bool keepSubElements) {
    CurrentData.Position.Clear();

    // Which writers exist, and whether a base file is needed.
    CLoopWriters forward;
    CLoopWriters backward;
    bool needsBase = false;
    for (int i = 0; i < kLoopElementCount; ++i) {
        if (!loaded[i]) continue;
        const bool writes = elements[i].NLSE_WRITE_FILE;
        // A save flag counts only together with its direction. An element that writes its own
        // propagation gets no writer here, but its file name is derived from the base as well, so
        // it also calls for one.
        if (useForward[i]) {
            if (saveForward[i]) forward.files[i] = std::make_unique<CPropagationFile>();
            needsBase = needsBase || saveForward[i] || writes;
        }
        if (useBackward[i]) {
            if (saveBackward[i]) backward.files[i] = std::make_unique<CPropagationFile>();
            needsBase = needsBase || saveBackward[i] || writes;
        }
    }

    std::string basePath = baseName;
    bool runs = true;
    if (baseName.empty() && needsBase) {
        Ui().MessageBox(
            "It seems that you want to save a field after an element propagation or an element wants to save its "
            "propagation to a file.\nPlease select or name a base file in the following file dialog.",
            "lumivo", kMbOk | kMbIconInformation);
        std::string chosen;
        if (Ui().FileDialog(false, "bpfx", LastEvaluationFile, kPropagationFileFilter, chosen) && !chosen.empty()) {
            basePath = chosen;
            LastEvaluationFile = chosen;
        } else {
            // Cancelling skips the whole run, yet control still reaches the view update at the
            // end.
            runs = false;
        }
    }

    bool stopped = false;
    if (runs) {
        const CBaseName base(basePath);
        const bool second = CurrentData.bUseSecondField != 0;
        for (int i = 0; i < kLoopElementCount; ++i) {
            if (!loaded[i]) continue;
            for (auto [writers, suffix, direction] :
                 {std::tuple{&forward, "_el_%d_fw", "forward"}, std::tuple{&backward, "_el_%d_bw", "backward"}}) {
                CPropagationFile* file = writers->files[i].get();
                if (file == nullptr) continue;
                // The files are opened before the first round trip with the fields as they are
                // now. Slot index 2 gets the suffix _el_3_fw or _el_3_bw. A file that cannot be
                // opened is reported and the loop goes on without it.
                file->SetFileName(base.With(FormatC(suffix, i + 1)));
                if (!file->OpenForWriting(second, CurrentData.FirstField, second ? &CurrentData.SecondField : nullptr))
                    ReportUnsaved(*writers, i, direction);
            }
        }

        CThreadInfoStruct context;
        context.Clear();
        context.SetStatusLine(statusLine);
        for (CNLSEParameter& element : elements) {
            element.NLSE_LIVE = false;
            element.NLSE_RECORD_WATCH = false;
        }
        Ui().AppendOutputText("file structure of loop:");
        for (int i = 0; i < kLoopElementCount; ++i)
            if (loaded[i]) Ui().AppendOutputText(ElementFileTable.file_elements[i]);
        // A loop with a base name is a point of a parameter variation, which has said it for its whole run.
        if (baseName.empty()) {
            // The test is on baseName, not basePath: a file picked in the dialog fills only
            // basePath, so such a run still reports its settings and saves the undo state before
            // the first element changes the fields.
            ReportUnappliedSettings(LoopRunElements(elements, loaded, useForward, useBackward));
            PushUndo();
        }

        // A full copy of the starting field, against which the first round trip is compared.
        CDataArrayComplex previous = CurrentData.FirstField;
        // The lower bound of 1 keeps the ring from being empty, which would break the modulo that
        // advances its position.
        const int ringSize = StopIfConverged != 0 ? std::max(ME_ConvergenceMinimumAverage, 1) : 1;
        std::vector<int> ring(static_cast<size_t>(ringSize), 0);
        int ringPosition = 0;
        int stableCount = 0;
        double change = 1.0;
        bool converged = false;
        // Lives outside the loop because TakeSliceTurn needs its count carried from one round trip
        // to the next.
        int sliceCounter = 0;
        bool errorReported = false;
        IMeasurementHost* measurement = GetDockedMeasurementPane();
        // The interactive loop keeps the main window disabled for its whole run and enables at the end
        // only what it disabled itself.
        const bool disabled = disableMainWindow && m_runHost != nullptr && m_runHost->IsMainWindowEnabled();
        if (disabled) m_runHost->EnableMainWindow(false);
        if (ownProgressDialog && m_runHost != nullptr) m_runHost->CreateProgressDialog();
        const auto start = std::chrono::steady_clock::now();
        CProgressState& progress = GetProgressState();

        // The loop has no condition at its head, so one round trip runs even if the number of
        // loops is zero or negative; the exits are tested at the end of the body.
        for (int r = 0;; ++r) {
            CBaseName own(basePath);
            // The turn is taken once per round trip and shared by all passes in it, so the files
            // of different elements hold slices of the same round trips.
            const bool slice = TakeSliceTurn(sliceCounter, ME_consider != 0, ME_number_of_loops, ME_slices_to_write);
            const std::string loopText = FormatC("loop %d of %d", r + 1, ME_number_of_loops);
            const std::string convergenceText = ConvergenceText(change, ME_ConvergencyLevel, stableCount);
            double percent = 100.0 / ME_number_of_loops * r;
            // With zero loops the division gives infinity, and infinity times r = 0 is not a
            // number, which must not be cast to an integer. In a normal run, r = 1 of 4 loops
            // gives 25.
            if (!std::isfinite(percent)) percent = 0.0;
            if (statusLine == 0) progress.SetPosition(static_cast<int>(percent));

            // One pass of one element in one direction. It captures by reference and reports a
            // stop through the outer variable stopped, which the two direction loops below test
            // before each further pass.
            const auto runElement = [&](int i, bool fw) {
                CNLSEParameter& element = elements[i];
                const std::string slot = std::to_string(i + 1);
                const char* word = statusLine == 0 ? (fw ? " forward, " : " backward, ") : (fw ? " fw, " : " bw, ");
                if (statusLine == 0) {
                    progress.SetText1(loopText);
                    progress.SetText2("element " + slot + word + convergenceText);
                } else if (statusLine == 1) {
                    progress.SetText2(loopText + ", el. " + slot + word + convergenceText);
                }
                // The name carries slot, round trip and direction, so passes do not share a file:
                // slot index 1 in the fifth round trip forward gives _inside_el2_l5_fw.
                const std::string ownFile = own.With(FormatC(fw ? "_inside_el%d_l%d_fw" : "_inside_el%d_l%d_bw", i + 1, r + 1));
                context.Prepare(&element, &CurrentData.FirstField, second, second ? &CurrentData.SecondField : nullptr,
                                ownFile, &CurrentData.Position, element.NLSE_NUMBER_OF_FRAMES_TO_WRITE, false,
                                measurement, false, nullptr, statusLine == 0 ? statusLine + 2 : statusLine + 1,
                                keepSubElements);
                stopped = PropagateWT(&context, m_runHost, true, false, false, this);
                // Finish pairs with Prepare and also runs after a stop, before the early return.
                // The next line then returns the context from the nested status line to that of
                // the loop.
                context.Finish(&element, this);
                context.SetStatusLine(statusLine);
                // The flag is declared outside the round trips, so only the first error of the
                // whole run is put out, not one for each pass that follows.
                if (!errorReported && !progress.error_text.empty()) {
                    errorReported = true;
                    Ui().AppendOutputText("element " + slot + ": " + progress.error_text);
                }
                // A stopped pass leaves before the slice is written, so its unfinished field does
                // not get into the file.
                if (stopped) return;
                CLoopWriters& writers = fw ? forward : backward;
                CPropagationFile* writer = writers.files[i].get();
                // Save and update are read from the table at each pass, while the writers were
                // created before the loop from the flags passed in. A save flag set later can
                // therefore meet a null writer, which WriteLoopSlice accepts.
                const bool save = fw ? ElementFileTable.bSave_fw[i] : ElementFileTable.bSave_bw[i];
                const bool update = fw ? ElementFileTable.bUpdate_fw[i] : ElementFileTable.bUpdate_bw[i];
                // The state is taken before the write because only the change from open to closed
                // shows that this frame failed.
                const bool wasOpen = writer != nullptr && writer->IsOpenForWriting();
                WriteLoopSlice(writer, slice, save, update);
                // A frame that cannot be written closes the file with the slices before it.
                if (wasOpen && !writer->IsOpenForWriting()) ReportUnsaved(writers, i, fw ? "forward" : "backward");
            };
            for (int i = 0; i < kLoopElementCount; ++i)
                if (!stopped && loaded[i] && ElementFileTable.buse_in_forward_loop[i]) runElement(i, true);
            // The way back visits the slots in reverse: three slots used in both directions run as
            // 1, 2, 3, 3, 2, 1.
            for (int i = kLoopElementCount - 1; i >= 0; --i)
                if (!stopped && loaded[i] && ElementFileTable.buse_in_backward_loop[i]) runElement(i, false);

            CurrentData.Position.IncrementRoundTrip();
            if (StopIfConverged != 0) {
                change = SymmetricIntensityDifference(CurrentData.FirstField, previous);
                // The ring holds the verdicts of the last ringSize round trips, the oldest being
                // overwritten. It starts with zeros, so convergence takes at least ringSize round
                // trips. With size 3 and verdicts 1, 0, 1, 1, 1 the count goes 1, 1, 2, 2, 3, and
                // the loop ends after the fifth.
                ring[static_cast<size_t>(ringPosition)] = IsStableChange(change, ME_ConvergencyLevel) ? 1 : 0;
                ringPosition = (ringPosition + 1) % ringSize;
                stableCount = 0;
                for (const int entry : ring) stableCount += entry;
                converged = stableCount >= ringSize;
                // The reference moves along, so the change is measured between successive round
                // trips and not against the start.
                previous = CurrentData.FirstField;
            }
            if (r + 1 >= ME_number_of_loops) break;
            if (progress.IsStopRequested() || stopped || converged) break;
        }

        // Taken before the files are closed, so closing them is not part of the reported time.
        const double duration = SecondsSince(start);
        if (measurement != nullptr) measurement->GetCurrentTable().value[kComputationTime] = duration;
        Ui().AppendOutputText(FormatC("duration of loop: %g sec", duration));
        if (disabled) m_runHost->EnableMainWindow(true);
        if (ownProgressDialog && m_runHost != nullptr) m_runHost->DestroyProgressDialog();
        // Reached after a stop as well as after a full run. A file already closed by a failed
        // frame is skipped, and a failing Close is reported because the slices may not have
        // reached the disk.
        for (CLoopWriters* writers : {&forward, &backward}) {
            for (int i = 0; i < kLoopElementCount; ++i) {
                CPropagationFile* file = writers->files[i].get();
                if (file != nullptr && file->IsOpenForWriting() && !file->Close())
                    ReportUnsaved(*writers, i, writers == &forward ? "forward" : "backward");
            }
        }
    }

    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bMeasure = true;
    request.bRedraw = true;
    UpdateContents(&request, nullptr);
    return stopped;
}

void CLumivoDoc::OnLoopAssignedFiles() {
    auto elements = std::make_unique<ElementSets>();
    SlotFlags loaded{};
    for (int i = 0; i < kLoopElementCount; ++i) {
        // A slot used in neither direction is not loaded, and its flag stays false, which keeps it
        // out of the loop.
        if (ElementFileTable.buse_in_forward_loop[i] || ElementFileTable.buse_in_backward_loop[i])
            loaded[i] = LoadParameterFile(ElementFileTable.file_elements[i], &(*elements)[i], &Parser, true);
    }
    ILoopDialogs* dialogs = GetLoopDialogs();
    // Without dialogs or after a cancel nothing has changed yet, since loading filled only the
    // local sets.
    if (dialogs == nullptr || !dialogs->EditLoopSettings(*this)) return;
    RunMultiElementLoop(*elements, loaded, ElementFileTable.buse_in_forward_loop, ElementFileTable.buse_in_backward_loop,
                        ElementFileTable.bSave_fw, ElementFileTable.bSave_bw, std::string(), true, true, 0, false);
}

void CLumivoDoc::OnSaveRoundtripToFile() {
    auto elements = std::make_unique<ElementSets>();
    SlotFlags loaded{};
    RoundtripRows rows;
    for (int i = 0; i < kLoopElementCount; ++i) {
        CRoundtripRow& row = rows[i];
        row.file = ElementFileTable.file_elements[i];
        CNLSEParameter& element = (*elements)[i];
        // All slots are loaded here, even those without a direction, so that the dialog gets a row
        // for each; the direction flags are then narrowed to what was loaded.
        loaded[i] = LoadParameterFile(row.file, &element, &Parser, true);
        row.forward = loaded[i] && ElementFileTable.buse_in_forward_loop[i];
        row.backward = loaded[i] && ElementFileTable.buse_in_backward_loop[i];
        const int kind = element.NLSE_TYPE_OF_PROPAGATION;
        // Only a fibre or a rate equation gain that takes part has a length to show and a frame
        // count to choose. The other rows get zero distance and a single frame.
        if (loaded[i] && (kind == kElementFibre || kind == kElementRateEquationGain) && (row.forward || row.backward)) {
            row.distance = element.GetValue(kRowFiberLength);
            row.frames = RoundtripFrameCounts.bTakeFromElements ? element.NLSE_NUMBER_OF_FRAMES_TO_WRITE
                                                                : RoundtripFrameCounts.counts[i];
        } else {
            row.distance = 0.0;
            row.frames = 1;
        }
    }
    ILoopDialogs* dialogs = GetLoopDialogs();
    if (dialogs == nullptr || !dialogs->EditRoundtrip(rows)) return;

    // From now on the counts confirmed in the dialog apply, and they are kept in the document, so
    // the next call offers them instead of the counts from the element files.
    RoundtripFrameCounts.bTakeFromElements = false;
    SlotFlags run{};
    for (int i = 0; i < kLoopElementCount; ++i) {
        RoundtripFrameCounts.counts[i] = RoundtripFrames(rows[i].frames);
        run[i] = (ElementFileTable.buse_in_forward_loop[i] || ElementFileTable.buse_in_backward_loop[i]) && loaded[i];
        (*elements)[i].NLSE_WRITE_FILE = false;
    }

    std::string path;
    // A cancel here leaves the fields and the undo state untouched, but the frame counts from the
    // first dialog are already stored.
    if (!Ui().FileDialog(true, "bpfx", LastEvaluationFile, kPropagationFileFilter, path) || path.empty()) return;
    LastEvaluationFile = path;

    CPropagationFile writer;
    writer.SetFileName(path);
    const bool second = CurrentData.bUseSecondField != 0;
    if (writer.OpenForWriting(second, CurrentData.FirstField, second ? &CurrentData.SecondField : nullptr)) {
        // The first frame is the starting field, written before any element has acted on it. If
        // the file cannot be opened this is reported, and the elements below are still run.
        writer.AppendFrame(second, &CurrentData.Position, &CurrentData.FirstField,
                           second ? &CurrentData.SecondField : nullptr);
    } else {
        Ui().AppendOutputText("the round trip could not be written to " + path);
    }
    // One undo state covers the whole round trip, so it is taken once, ahead of the first pass.
    PushUndo();
    ReportUnappliedSettings(LoopRunElements(*elements, run, ElementFileTable.buse_in_forward_loop,
                                            ElementFileTable.buse_in_backward_loop));
    // Both directions append to the same writer, so the frames lie in the file in the order of the
    // passes: up through the slots, then back down.
    for (int i = 0; i < kLoopElementCount; ++i)
        PropagateElementIntoFile(run[i] && ElementFileTable.buse_in_forward_loop[i], RoundtripFrameCounts.counts[i],
                                 (*elements)[i], &writer);
    for (int i = kLoopElementCount - 1; i >= 0; --i)
        PropagateElementIntoFile(run[i] && ElementFileTable.buse_in_backward_loop[i], RoundtripFrameCounts.counts[i],
                                 (*elements)[i], &writer);
    const bool wasOpen = writer.IsOpenForWriting();
    if (wasOpen && !writer.Close()) Ui().AppendOutputText("the round trip could not be written to " + path);
}

void CLumivoDoc::PropagateElementIntoFile(bool run, int count, const CNLSEParameter& element,
                                          CPropagationFile* writer) {
    // A count of zero or less skips the element altogether: no frames are written and the field
    // does not pass through it.
    if (!run || count <= 0) return;
    // The pass works on a copy because step and frame settings are overwritten below; the backward
    // pass of the same slot then starts again from the values as loaded.
    auto copy = std::make_unique<CNLSEParameter>();
    *copy = element;
    copy->parser = nullptr;
    if (m_runHost != nullptr) m_runHost->CreateProgressDialog();
    copy->NLSE_NUMBER_OF_FRAMES_TO_WRITE = count;
    copy->NLSE_WRITE_FILE = false;
    CThreadInfoStruct context;
    context.Clear();
    const bool second = CurrentData.bUseSecondField != 0;
    // Unlike in the loop, there is no file name of its own and no measurement pane; the shared
    // writer is handed over instead, and it stays owned by the caller.
    context.Prepare(copy.get(), &CurrentData.FirstField, second, second ? &CurrentData.SecondField : nullptr,
                    std::string(), &CurrentData.Position, count, false, nullptr, true, writer, 0, false);
    // Steps and frames are set to the same number, so a count of 50 asks for 50 frames from 50
    // steps. The rate equation gain has a further step row, which must follow the count too.
    copy->SetValue(kRowSteps, count);
    if (element.NLSE_TYPE_OF_PROPAGATION == kElementRateEquationGain) copy->SetValue(kRowLongitudinalSteps, count);
    PropagateWT(&context, m_runHost, true, true, false, this);
    context.Finish(copy.get(), this);
    if (m_runHost != nullptr) m_runHost->DestroyProgressDialog();
}

// A slot out of range, a file that does not load or an absent run host ends the call without a
// message.
void CLumivoDoc::PropagateThroughElement(int slot) {
    if (slot < 0 || slot >= kLoopElementCount) return;
    auto set = std::make_unique<CNLSEParameter>();
    if (!LoadParameterFile(ElementFileTable.file_elements[slot], set.get(), &Parser, true)) return;
    if (m_runHost == nullptr) return;
    // The driver gets a plain pointer to a set that is destroyed when this method returns, so it
    // must not keep it beyond the call.
    RunPropagationDriver(*this, *m_runHost, set.get());
}

}  // namespace lumivo
