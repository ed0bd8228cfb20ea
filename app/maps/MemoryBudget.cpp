/*
 * Derives memory limits from the page counts sysconf reports, using a multiplication that clamps
 * at UINT64_MAX.
 */
#include "MemoryBudget.h"

#include <unistd.h>

#include <cstdint>

namespace lumivo {

uint64_t GetPhysicalMemoryBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 on failure, which the unsigned casts below would turn into a huge count.
    if (pages <= 0 || pageSize <= 0) return 0;
    return BytesOf(static_cast<uint64_t>(pages), static_cast<uint64_t>(pageSize));
}

uint64_t MemoryBudget(double share) {
    uint64_t physical = GetPhysicalMemoryBytes();
    if (physical == 0) physical = uint64_t{4} << 30;
    return static_cast<uint64_t>(static_cast<double>(physical) * share);
}

uint64_t BytesOf(uint64_t count, uint64_t elementBytes) {
    // Dividing tests for overflow before it can happen; the zero check keeps the division defined.
    if (elementBytes != 0 && count > UINT64_MAX / elementBytes) return UINT64_MAX;
    return count * elementBytes;
}

}  // namespace lumivo
