#pragma once
// How much memory the big derived arrays of the document (propagation maps, spectrograms) may take.
// On Linux an allocation far beyond the machine's memory may succeed and the process is killed
// when the pages are touched, losing unsaved work; the document checks its largest arrays against
// a share of the physical memory first.

#include <cstdint>

namespace lumivo {

// The machine's physical memory in bytes; 0 when the system does not tell.
uint64_t GetPhysicalMemoryBytes();

// share (for example 0.25) of the physical memory; when the system does not tell, share of 4 GiB.
uint64_t MemoryBudget(double share);

// Bytes of count elements of elementBytes each, saturating instead of overflowing.
uint64_t BytesOf(uint64_t count, uint64_t elementBytes);

}  // namespace lumivo
