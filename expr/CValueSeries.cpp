/*
 * Owns a heap array of doubles and keeps count above zero only while that storage exists, through
 * copies, moves, resizing and failed allocations. ResetToSize sizes the series first and Store
 * then fills it by index; UpdateMinMax has to run afterwards, because Store leaves max and min
 * untouched.
 */
#include "CValueSeries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace lumivo {

namespace {

double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

}  // namespace

CValueSeries::CValueSeries(const CValueSeries& other) { *this = other; }

CValueSeries::CValueSeries(CValueSeries&& other) noexcept { *this = std::move(other); }

CValueSeries& CValueSeries::operator=(const CValueSeries& other) {
    if (this == &other) return *this;
    Free();
    // Cleared before the allocation, so a copy that runs out of memory ends with the range of an
    // empty series.
    max = 0.0;
    min = 0.0;
    if (other.count > 0) {
        data.reset(new (std::nothrow) double[other.count]);
        if (!data) return *this;  // out of memory: empty, never a count without samples
        std::copy(other.data.get(), other.data.get() + other.count, data.get());
        count = other.count;
    }
    max = other.max;
    min = other.min;
    return *this;
}

CValueSeries& CValueSeries::operator=(CValueSeries&& other) noexcept {
    if (this == &other) return *this;
    data = std::move(other.data);
    // The source gave its storage away, so its count must drop to 0 with it.
    count = std::exchange(other.count, 0);
    max = other.max;
    min = other.min;
    return *this;
}

void CValueSeries::Free() noexcept {
    data.reset();
    count = 0;
}

void CValueSeries::ResetToSize(int n) {
    if (n <= 0) {
        Free();
        return;
    }
    if (!data || count != n) {
        Free();
        data.reset(new (std::nothrow) double[n]);
        if (!data) return;
        count = n;
    }
    std::fill(data.get(), data.get() + count, std::numeric_limits<double>::quiet_NaN());
}

void CValueSeries::Store(int index, double value) noexcept {
    if (index >= 0 && index < count) data[index] = value;
}

void CValueSeries::UpdateMinMax() noexcept {
    // Starting from the first sample instead of 0 lets -5, -3 give max -3; with a NaN between them
    // max becomes 0.
    const double first = count > 0 ? FiniteOrZero(data[0]) : 0.0;
    max = first;
    min = first;
    for (int i = 1; i < count; ++i) {
        const double s = FiniteOrZero(data[i]);
        if (s > max) max = s;
        if (s < min) min = s;
    }
}

}  // namespace lumivo
