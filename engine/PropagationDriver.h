#pragma once
// The road from the "Propagate" command to the result in the document, and the one entry through which
// every run starts: PropagateWT runs a prepared context on a worker thread while the calling thread
// keeps the interface alive, or synchronously on the calling thread (the loop mirror's sub-elements).
// One run at a time: a second start while one is active is refused.

#include <cstdint>
#include <string>

namespace lumivo {

class CDataArrayComplex;
class CNLSEParameter;
class CPropagationPosition;
class CThreadInfoStruct;
class IRunDocument;
class IRunHost;

// The message pane's line after a run that a stop ended before the element's end, with the distance
// reached inside the element and the element's length (m).
std::string StoppedRunText(double reached, double length);

// The title and the run's error text when the worker thread cannot be created.
inline constexpr const char* kThreadCreationErrorText = "ERROR: could no create worker thread in PropagateWT!";
// The name of the propagation file of a run whose element writes none of its own.
inline constexpr const char* kLatestPropagationFileName = "lumivo-latest-propagation.bpfx";

// Runs the prepared context. Asynchronous: on a new worker thread, with the main window disabled and
// host's message loop running until the worker has finished (host may be null: then the call just
// waits); the main window is enabled again afterwards when reenable is set. Synchronous: on the
// calling thread. takeStartValues makes the measurement pane's current values the run's start values
// (only with a document). A start while another run is active is refused (context->WasRefused()).
// Returns whether a stop was requested when the run ended.
bool PropagateWT(CThreadInfoStruct* context, IRunHost* host, bool asynchronous, bool reenable,
                 bool takeStartValues, IRunDocument* document);

// The worker thread's body: marks the context started, runs the element, catching every exception
// into the run's error text, then sets the finished flag and tells the host. -1 without a context.
int PropagationThreadProcedure(CThreadInfoStruct* context);

// Whether a run started through PropagateWT is active.
bool IsPropagationActive();
// Counts the runs started through PropagateWT (a nested synchronous run is part of the run around it);
// 0 before the first.
uint64_t GetPropagationRunNumber();

// The propagation driver: runs a copy of the document's current set (or the given set, which stays the
// caller's) over the document's fields, then puts results, set, message and maps back into the
// document. Before the run the message pane hears which settings of the set the propagation leaves out
// (UnappliedSettings.h). Refused with a message while a run is active.
void RunPropagationDriver(IRunDocument& document, IRunHost& host, CNLSEParameter* given = nullptr);

// The program's data folder ($XDG_DATA_HOME, else $HOME/.local/share, then "lumivo"), created when
// missing; empty when there is none or it cannot be created.
std::string GetLumivoDataFolder();
// The same folder's path, whether it exists or not; empty when there is no home folder.
std::string GetLumivoDataFolderPath();

// The loop mirror's sub-element runner through PropagateWT's synchronous mode (see SubElementRunner.h),
// and its installation in place of the direct runner (a runner installed by someone else stays).
bool RunSubElementSynchronously(CNLSEParameter& element, CDataArrayComplex& field,
                                CPropagationPosition& position, CThreadInfoStruct& caller);
void InstallSynchronousSubElementRunner();

}  // namespace lumivo
