#pragma once
// The one process-wide mutex shared by the propagation worker and the UI thread: it guards the
// progress state, the live copy of the worker's field and the recorded series of measured values.
// Plain and non-recursive: never call code that may lock it again while holding it.

#include <mutex>

namespace lumivo {

std::mutex& GetProgressStateMutex();

}  // namespace lumivo
