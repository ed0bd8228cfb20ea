/*
 * Holds two process-wide function pointers through which callers read a document's fields while
 * its type stays opaque here. The setters only swap a pointer; both readers go through FieldOf, so
 * a null document or accessor yields null.
 */
#include "DocumentAccess.h"

#include <atomic>

namespace lumivo {

namespace {
std::atomic<CurrentFieldAccessor> g_currentFieldAccessor{nullptr};
std::atomic<CurrentFieldAccessor> g_secondFieldAccessor{nullptr};

const CDataArrayComplex* FieldOf(CLumivoDoc* doc, const std::atomic<CurrentFieldAccessor>& accessor) {
    // Loaded once, so the pointer tested is the one called even if a setter runs meanwhile.
    const CurrentFieldAccessor get = accessor.load();
    return doc != nullptr && get != nullptr ? get(doc) : nullptr;
}
}

void SetCurrentFieldAccessor(CurrentFieldAccessor accessor) { g_currentFieldAccessor.store(accessor); }

const CDataArrayComplex* CurrentFieldOf(CLumivoDoc* doc) { return FieldOf(doc, g_currentFieldAccessor); }

void SetSecondFieldAccessor(CurrentFieldAccessor accessor) { g_secondFieldAccessor.store(accessor); }

const CDataArrayComplex* SecondFieldOf(CLumivoDoc* doc) { return FieldOf(doc, g_secondFieldAccessor); }

}  // namespace lumivo
