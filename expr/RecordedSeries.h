#pragma once
// The process-wide record of the measured-value table along a run: one series of doubles per
// table row (M0 to M92, then P0 to P111) and a series of marks of the same length. A sample that
// was not recorded reads as NaN. The UI thread sizes the record before a run that records and the
// worker fills it by sample index while the UI thread may read it; the operations below therefore
// take GetProgressStateMutex() and must not be called while it is held.

#include "CIntSeries.h"
#include "CMeasuredValueTable.h"
#include "CValueSeries.h"

namespace lumivo {

class CNLSEParameter;

extern CValueSeries RecordedSeries[kMeasuredValueRowCount];
extern CIntSeries RecordedMarks[kMeasuredValueRowCount];

// Samples per series for a run: the frames to write, lowered to the step count when that is
// smaller, plus one for the start; a rate-equation gain element records 2 * longitudinal steps + 3
// instead. Never below 1.
int RecordedSampleCount(int framesToWrite, int stepCount, bool rateEquationElement, double longitudinalSteps);

// Before a run, on the UI thread: when the set records (NLSE_RECORD_WATCH, or a rate-equation gain
// element, which always records) sizes the record for it and returns true; otherwise the previous
// record stays in place and the result is false.
bool SizeRecordedSeriesForRun(CNLSEParameter& set);

// Sizes every series to n samples, all NaN, and every mark series to n entries, all 0; storage of
// the right size is reused. n <= 0 leaves them empty.
void SizeRecordedSeries(int n);

// Stores every row's value of the table at sample index; rows whose series are too short are skipped.
void RecordTableValues(const CMeasuredValueTable& table, int index);

// Stores one sample of one row; an index outside the row's series (or a row outside the table) is
// skipped.
void StoreRecordedSample(int row, int index, double value);

// Recomputes max and min of every recorded series (CValueSeries::UpdateMinMax).
void UpdateRecordedMinMax();

}  // namespace lumivo
