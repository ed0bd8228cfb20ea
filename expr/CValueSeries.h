#pragma once
// A series of doubles stored by sample index (not appended), with the largest and smallest
// sample as UpdateMinMax last found them. One series per measured-value row records that row
// along a propagation; plots keep series of their own.

#include <memory>

namespace lumivo {

class CValueSeries {
public:
    constexpr CValueSeries() noexcept = default;
    CValueSeries(const CValueSeries& other);
    CValueSeries(CValueSeries&& other) noexcept;
    CValueSeries& operator=(const CValueSeries& other);
    CValueSeries& operator=(CValueSeries&& other) noexcept;
    ~CValueSeries() = default;

    // Releases the storage; the series then has no samples. max and min are kept.
    void Free() noexcept;

    // Gives the series exactly n samples, every one NaN (not recorded). Storage that already
    // holds n samples is reused, so runs of the same length do not reallocate. n <= 0, or storage
    // that cannot be had, leaves the series empty: every reader trusts count.
    void ResetToSize(int n);

    // Stores value at index; an index outside 0 .. count - 1 is skipped.
    void Store(int index, double value) noexcept;

    // Recomputes max and min over all samples, reading a sample that is not a finite number as 0
    // (so gaps that were never recorded pull the range towards 0); an empty series gives 0 and 0.
    void UpdateMinMax() noexcept;

    std::unique_ptr<double[]> data;
    int count = 0;
    double max = 0.0;
    double min = 0.0;
};

}  // namespace lumivo
