#include "IMeasurementHost.h"

#include <atomic>

namespace lumivo {

namespace {

// Read by the worker's parser binding as well as the UI thread; the pane itself outlives every run.
std::atomic<IMeasurementHost*> g_measurementPane{nullptr};

}  // namespace

IMeasurementHost* GetDockedMeasurementPane() { return g_measurementPane.load(); }

IMeasurementHost* SetDockedMeasurementPane(IMeasurementHost* pane) {
    return g_measurementPane.exchange(pane);
}

}  // namespace lumivo
