#pragma once
// A series of ints stored by sample index; the marks that go with a recorded series of
// measured values (an entry of 1 marks a sample in the graph pane).

#include <memory>

namespace lumivo {

class CIntSeries {
public:
    constexpr CIntSeries() noexcept = default;
    CIntSeries(CIntSeries&& other) noexcept;
    CIntSeries& operator=(CIntSeries&& other) noexcept;
    ~CIntSeries() = default;

    void Free() noexcept;

    // Gives the series exactly n entries, every one 0; storage of n entries is reused. n <= 0, or
    // storage that cannot be had, leaves the series empty.
    void ResetToSize(int n);

    std::unique_ptr<int[]> data;
    int count = 0;
};

}  // namespace lumivo
