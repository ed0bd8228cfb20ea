#pragma once
// How a nonlinear loop mirror runs one of its sub-elements, synchronously on the calling thread. The
// run machinery installs its synchronous propagation entry here; until it does, and whenever the
// default is restored, the element is run directly (RunSubElementDirectly).

namespace lumivo {

class CDataArrayComplex;
class CNLSEParameter;
class CPropagationPosition;
class CThreadInfoStruct;

// Runs element once over field (the input on entry, the result on return), advancing position (shared
// by the sub-element runs of one loop-mirror pass); caller is the context of the run that contains the
// loop mirror. Returns true when the run failed or was stopped; its error text is then in
// CProgressState like that of any run.
using SubElementRunner = bool (*)(CNLSEParameter& element, CDataArrayComplex& field,
                                  CPropagationPosition& position, CThreadInfoStruct& caller);

// Installs runner process-wide (null restores the default) and returns the one installed before.
SubElementRunner InstallSubElementRunner(SubElementRunner runner);
// The installed runner; never null.
SubElementRunner GetSubElementRunner();

// The default runner: prepares the element for the field (reloading a loop mirror's own sub-elements),
// then integrates a fibre over its nominal steps with the adaptive solver, testing the stop request
// before each, or applies any other element once. Writes no file and records no measured values.
bool RunSubElementDirectly(CNLSEParameter& element, CDataArrayComplex& field, CPropagationPosition& position,
                           CThreadInfoStruct& caller);

}  // namespace lumivo
