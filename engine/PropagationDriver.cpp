#include "PropagationDriver.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "CPropagationPosition.h"
#include "CProgressState.h"
#include "CThreadInfoStruct.h"
#include "IMeasurementHost.h"
#include "IRunDocument.h"
#include "IRunHost.h"
#include "MeasuredRows.h"
#include "NumberText.h"
#include "ParameterRows.h"
#include "PropagationWorker.h"
#include "RecordedSeries.h"
#include "SubElementRunner.h"
#include "UiServices.h"
#include "UnappliedSettings.h"
#include "UserFolders.h"

namespace lumivo {

namespace {

// The thread that runs the one active run (the starting thread until the worker takes over); a default
// id while no run is active.
std::atomic<std::thread::id> g_activeRun{};

std::atomic<uint64_t> g_runNumber{0};

// Claims the run for thread; false when another run holds it.
bool ClaimRun(std::thread::id thread) {
    std::thread::id none{};
    if (!g_activeRun.compare_exchange_strong(none, thread)) return false;
    g_runNumber.fetch_add(1);
    return true;
}

void ReleaseRun() { g_activeRun.store(std::thread::id{}); }

void SetTitle(IRunHost* host, const char* text) {
    if (host != nullptr) host->SetMainWindowTitle(text);
}

// Runs the element on the calling thread; every exception becomes the run's error text, so no failure
// ends the process or leaves the interface waiting.
void RunCatching(CThreadInfoStruct* context) {
    try {
        RunPropagationWorker(context);
    } catch (const std::exception& e) {
        GetProgressState().error_text = std::string("propagation failed: ") + e.what();
    } catch (...) {
        GetProgressState().error_text = "propagation failed: unknown error";
    }
}

bool RunSynchronously(CThreadInfoStruct* context, IRunHost* host) {
    const std::thread::id self = std::this_thread::get_id();
    // Nested inside the active run (the loop mirror on the worker): the outer run owns the finished flag
    // and the error text.
    const bool nested = g_activeRun.load() == self;
    if (!nested) {
        if (!ClaimRun(self)) {
            context->SetRefused();
            return GetProgressState().IsStopRequested();
        }
        GetProgressState().error_text.clear();
    }
    SetTitle(host, "wait for propagation to finish");
    RunCatching(context);
    SetTitle(host, "propagation finished");
    const bool stopped = GetProgressState().IsStopRequested();
    if (!nested) {
        GetProgressState().SetFinished(true);
        ReleaseRun();
    }
    return stopped;
}

}  // namespace

std::string StoppedRunText(double reached, double length) {
    return FormatC("propagation stopped at %.4g m of %.4g m", reached, length);
}

bool IsPropagationActive() { return g_activeRun.load() != std::thread::id{}; }

uint64_t GetPropagationRunNumber() { return g_runNumber.load(); }

int PropagationThreadProcedure(CThreadInfoStruct* context) {
    if (context == nullptr) return -1;
    // The run belongs to this thread from now on: synchronous runs it makes are nested in it.
    if (IsPropagationActive()) g_activeRun.store(std::this_thread::get_id());
    context->SetStarted(true);
    RunCatching(context);
    GetProgressState().SetFinished(true);
    if (context->host != nullptr) context->host->NotifyWorkerFinished();
    return 0;
}

bool PropagateWT(CThreadInfoStruct* context, IRunHost* host, bool asynchronous, bool reenable,
                 bool takeStartValues, IRunDocument* document) {
    if (context == nullptr) return false;
    if (!asynchronous) {
        context->host = nullptr;
        return RunSynchronously(context, host);
    }

    if (!ClaimRun(std::this_thread::get_id())) {
        context->SetRefused();
        return false;
    }
    CProgressState& progress = GetProgressState();
    progress.error_text.clear();
    if (takeStartValues && document != nullptr) {
        if (IMeasurementHost* pane = GetDockedMeasurementPane())
            pane->GetStartTable() = pane->GetCurrentTable();
    }
    context->host = host;

    SetTitle(host, "creating thread");
    std::thread worker;
    try {
        // Linux gives above-normal priority only to privileged processes; the worker runs at normal.
        worker = std::thread(PropagationThreadProcedure, context);
    } catch (const std::system_error&) {
        SetTitle(host, kThreadCreationErrorText);
        progress.error_text = kThreadCreationErrorText;
        progress.SetFinished(true);
        ReleaseRun();
        return false;
    }

    const bool wasEnabled = host != nullptr && host->IsMainWindowEnabled();
    if (wasEnabled) host->EnableMainWindow(false);
    if (host != nullptr) host->AttachProgressDialog(*context);
    while (!context->IsStarted()) std::this_thread::yield();
    SetTitle(host, "thread started");
    if (host != nullptr) {
        host->PumpUntilFinished();
    } else {
        while (!progress.IsFinished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The worker ends right after the finished flag; joining keeps it from outliving the context.
    worker.join();
    if (reenable && host != nullptr) host->EnableMainWindow(true);
    SetTitle(host, "thread finished");
    ReleaseRun();
    return progress.IsStopRequested();
}

bool RunSubElementSynchronously(CNLSEParameter& element, CDataArrayComplex& field,
                                CPropagationPosition& position, CThreadInfoStruct& caller) {
    if (GetProgressState().IsStopRequested()) return true;
    // A sub-element runs once per direction and pass: a file of its own would be overwritten by every
    // run and hold only the last, so it writes none, whatever its own setting says.
    const bool writeFile = element.NLSE_WRITE_FILE;
    element.NLSE_WRITE_FILE = false;
    CThreadInfoStruct context;
    context.Clear();
    context.Prepare(&element, &field, false, nullptr, std::string(), &position,
                    element.NLSE_NUMBER_OF_FRAMES_TO_WRITE, false, nullptr, false, nullptr,
                    caller.GetStatusLine(), false);
    const bool stopped = PropagateWT(&context, nullptr, false, false, false, nullptr);
    element.NLSE_WRITE_FILE = writeFile;
    field = context.field;
    context.Finish(&element, nullptr);
    return stopped || context.HasElementFailed() || context.WasRefused();
}

void InstallSynchronousSubElementRunner() {
    if (GetSubElementRunner() == &RunSubElementDirectly) InstallSubElementRunner(&RunSubElementSynchronously);
}

std::string GetLumivoDataFolderPath() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG base-directory rules ignore a relative XDG_DATA_HOME.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') return {};
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return (base / "lumivo").string();
}

std::string GetLumivoDataFolder() {
    const std::string path = GetLumivoDataFolderPath();
    if (path.empty()) return {};
    if (!MakePrivateFolders(path)) return {};
    return path;
}

void RunPropagationDriver(IRunDocument& document, IRunHost& host, CNLSEParameter* given) {
    if (IsPropagationActive()) {
        Ui().AppendOutputText("a propagation is already running; wait for it to finish or stop it");
        return;
    }
    InstallSynchronousSubElementRunner();

    std::unique_ptr<CNLSEParameter> own;
    CNLSEParameter* set = given;
    if (set == nullptr) {
        CNLSEParameter* current = document.GetCurrentParameter(true, true);
        if (current == nullptr) return;
        own = std::make_unique<CNLSEParameter>();
        own->parser = nullptr;
        *own = *current;
        set = own.get();
    }

    std::string outputFile;
    // A set whose write flag an earlier run turned on names no file of its own: it writes the latest
    // file again rather than failing to create a file without a name.
    if (set->NLSE_WRITE_FILE && !set->LATEST_FILENAME.empty()) {
        outputFile = set->LATEST_FILENAME;
    } else {
        const std::string folder = GetLumivoDataFolder();
        if (!folder.empty()) {
            outputFile = folder + "/" + kLatestPropagationFileName;
            set->NLSE_WRITE_FILE = true;
        }
    }

    auto context = std::make_unique<CThreadInfoStruct>();
    context->Clear();
    CProgressState& progress = GetProgressState();
    progress.SetText1("propagating ...");
    progress.SetText2("please wait (press ESC to stop)");

    const bool useSecond = document.GetUseSecondField();
    IMeasurementHost* pane = GetDockedMeasurementPane();
    context->Prepare(set, &document.GetFirstField(), useSecond, useSecond ? &document.GetSecondField() : nullptr,
                     outputFile, &document.GetPosition(), set->NLSE_NUMBER_OF_FRAMES_TO_WRITE, false, pane,
                     false, nullptr, 0, false);
    ReportUnappliedSettings({CRunElement{set, 0, {}}});
    document.PushUndo();
    const auto start = std::chrono::steady_clock::now();
    host.CreateProgressDialog();

    PropagateWT(context.get(), &host, true, true, true, &document);
    const bool threadFailed = progress.error_text == kThreadCreationErrorText;

    context->Finish(set, &document);
    host.DestroyProgressDialog();

    if (own) {
        if (CNLSEParameter* current = document.GetCurrentParameter(false, true)) {
            *current = *set;
            // The document keeps what the run found, such as the step statistics.
            current->step_stats = set->step_stats;
            current->ShrinkWorkArrays();
        }
        document.RefreshParameterPane();
    }

    const double duration = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (pane != nullptr) pane->GetCurrentTable().value[kComputationTime] = duration;

    // A run that ends with an error keeps its error text alone; a stopped one says how far it came.
    if (!progress.error_text.empty()) {
        Ui().AppendOutputText(progress.error_text);
    } else {
        if (context->WasStoppedShort())
            Ui().AppendOutputText(
                StoppedRunText(document.GetPosition().GetCurrentDistance(), set->GetValue(kRowFiberLength)));
        Ui().AppendOutputText(FormatC("duration of last propagation: %g sec with %d steps", duration,
                                      document.GetPosition().GetIteratorWithinElement()));
    }

    if (set->NLSE_RECORD_WATCH && host.HasGraphPane()) UpdateRecordedMinMax();

    // Without a run there is no new file: the maps of the last one stay.
    if (!threadFailed) {
        document.SetLastPropagationFile(outputFile);
        const bool mapRanges = document.BuildPropagationMaps(true, false, true);
        document.UpdateAfterPropagation(mapRanges);
    }
    context.reset();
    host.SetMainWindowTitle("lumivo");
}

}  // namespace lumivo
