/*
 * Keeps two parallel global arrays, one value series and one mark series per table row. A
 * parameter set is turned into a sample count, both arrays are sized to it, and samples are then
 * stored by index, a whole table or one row at a time. Each access here to the arrays runs under
 * the progress mutex.
 */
#include "RecordedSeries.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <mutex>

#include "CNLSEParameter.h"
#include "ParameterRows.h"
#include "ProgressStateMutex.h"
#include "SafeConvert.h"

namespace lumivo {

constinit CValueSeries RecordedSeries[kMeasuredValueRowCount];
constinit CIntSeries RecordedMarks[kMeasuredValueRowCount];

int RecordedSampleCount(int framesToWrite, int stepCount, bool rateEquationElement,
                        double longitudinalSteps) {
    // 64-bit on the way: a huge frame or step count must not wrap around to a small or negative size.
    int64_t n = std::min(framesToWrite, stepCount);
    // Frames 100 and steps 40 give 40 + 1 = 41 samples; a rate-equation element with 10
    // longitudinal steps gives 2 * 10 + 3 = 23, whatever the frame count.
    if (rateEquationElement)
        n = 2 * static_cast<int64_t>(SaturatingToInt(longitudinalSteps)) + 3;
    else
        n = n + 1;
    // A frame count of -5 gives -4 and is raised to 1; sums beyond int stop at INT_MAX.
    return static_cast<int>(std::clamp<int64_t>(n, 1, INT_MAX));
}

bool SizeRecordedSeriesForRun(CNLSEParameter& set) {
    constexpr int kRateEquationGainElement = 4;
    const bool rateEquation = set.NLSE_TYPE_OF_PROPAGATION == kRateEquationGainElement;
    if (!set.NLSE_RECORD_WATCH && !rateEquation) return false;
    const int steps = set.GetIntValue(kRowSteps);
    const double longitudinalSteps = rateEquation ? set.GetValue(kRowLongitudinalSteps) : 0.0;
    SizeRecordedSeries(
        RecordedSampleCount(set.NLSE_NUMBER_OF_FRAMES_TO_WRITE, steps, rateEquation, longitudinalSteps));
    return true;
}

void SizeRecordedSeries(int n) {
    // One lock spans the loop, so a reader holding the mutex can't find rows of different lengths.
    std::lock_guard lock(GetProgressStateMutex());
    for (int k = 0; k < kMeasuredValueRowCount; ++k) {
        RecordedSeries[k].ResetToSize(n);
        RecordedMarks[k].ResetToSize(n);
    }
}

void RecordTableValues(const CMeasuredValueTable& table, int index) {
    std::lock_guard lock(GetProgressStateMutex());
    for (int k = 0; k < kMeasuredValueRowCount; ++k) RecordedSeries[k].Store(index, table.value[k]);
}

void StoreRecordedSample(int row, int index, double value) {
    if (row < 0 || row >= kMeasuredValueRowCount) return;
    std::lock_guard lock(GetProgressStateMutex());
    RecordedSeries[row].Store(index, value);
}

void UpdateRecordedMinMax() {
    std::lock_guard lock(GetProgressStateMutex());
    for (CValueSeries& series : RecordedSeries) series.UpdateMinMax();
}

}  // namespace lumivo
