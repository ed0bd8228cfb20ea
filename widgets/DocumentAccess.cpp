#include "DocumentAccess.h"

#include <atomic>

namespace lumivo {

namespace {
std::atomic<CurrentFieldAccessor> g_currentFieldAccessor{nullptr};
}

void SetCurrentFieldAccessor(CurrentFieldAccessor accessor) { g_currentFieldAccessor.store(accessor); }

const CDataArrayComplex* CurrentFieldOf(CLumivoDoc* doc) {
    const CurrentFieldAccessor accessor = g_currentFieldAccessor.load();
    return doc != nullptr && accessor != nullptr ? accessor(doc) : nullptr;
}

}  // namespace lumivo
