#pragma once
// Counts heap allocations of every thread of the test program while counting is switched on.
// Under AddressSanitizer the counter sits in the sanitizer's allocation hook, so it sees malloc,
// aligned_alloc (the field buffers) and operator new alike; without it, a replaced global operator
// new counts the C++ allocations only.

#include <cstdint>

namespace lumivo::testing {

void StartCountingAllocations();
// Stops counting and returns the number of allocations since the start.
int64_t StopCountingAllocations();
// True when malloc-family allocations are counted as well as operator new.
bool CountsMallocToo();

}  // namespace lumivo::testing
