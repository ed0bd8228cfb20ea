/*
 * Keeps one process-wide tally of heap allocations, fed either by a malloc hook registered with
 * the sanitizer or by replaced global new operators, as chosen at compile time. Both routes end in
 * Count, which adds one only while the switch is on. Starting zeroes the tally before switching
 * on, so a nested start would discard the outer count.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LUMIVO_COUNT_WITH_SANITIZER 1
#else
#define LUMIVO_COUNT_WITH_SANITIZER 0
#endif

namespace {

std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_allocations{0};

// Runs inside the allocation itself, so it must not allocate: that would re-enter it without end.
void Count() {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#if LUMIVO_COUNT_WITH_SANITIZER

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {

void OnMalloc(const volatile void*, size_t) { Count(); }
void OnFree(const volatile void*) {}

// Registers the hooks during static initialisation; a result of 0 makes CountsMallocToo report
// false.
const bool kHooksInstalled = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;

}  // namespace

#else

void* operator new(std::size_t size) {
    Count();
    // malloc(0) may return null, which would be mistaken here for exhausted memory, so a zero size
    // asks for one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// Memory from the replaced new comes from malloc, so every form of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#endif

namespace lumivo::testing {

void StartCountingAllocations() {
    g_allocations.store(0);
    g_counting.store(true);
}

int64_t StopCountingAllocations() {
    g_counting.store(false);
    return g_allocations.load();
}

bool CountsMallocToo() {
#if LUMIVO_COUNT_WITH_SANITIZER
    return kHooksInstalled;
#else
    return false;
#endif
}

}  // namespace lumivo::testing
