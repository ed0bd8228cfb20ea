/*
 * Moves, frees and resizes an int buffer, keeping count at 0 whenever data is null.
 */
#include "CIntSeries.h"

#include <algorithm>
#include <new>
#include <utility>

namespace lumivo {

CIntSeries::CIntSeries(CIntSeries&& other) noexcept { *this = std::move(other); }

CIntSeries& CIntSeries::operator=(CIntSeries&& other) noexcept {
    if (this == &other) return *this;
    data = std::move(other.data);
    // Moving data nulls only the source's pointer; its count must be zeroed too.
    count = std::exchange(other.count, 0);
    return *this;
}

void CIntSeries::Free() noexcept {
    data.reset();
    count = 0;
}

void CIntSeries::ResetToSize(int n) {
    if (n <= 0) {
        Free();
        return;
    }
    if (!data || count != n) {
        // Freeing first sets count to 0, so a failed allocation below returns with the series
        // consistently empty.
        Free();
        data.reset(new (std::nothrow) int[n]);
        if (!data) return;
        count = n;
    }
    std::fill(data.get(), data.get() + count, 0);
}

}  // namespace lumivo
