#pragma once
// Shared set-up of the formula tests: the process-wide formula state and recorded series start empty
// and are left empty, so tests do not see each other's bindings.

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "CDataArrayComplex.h"
#include "CMeasuredValueTable.h"
#include "FormulaFunctions.h"
#include "ProgressStateMutex.h"
#include "RecordedSeries.h"

namespace lumivo::test {

inline void ResetFormulaState() {
    SetFormulaSpectrum(nullptr);
    SetFormulaMeasuredValues(nullptr);
    CurrentSeriesIndex.store(-1);
    SizeRecordedSeries(0);
}

inline CDataArrayComplex* CurrentFormulaSpectrum() {
    std::lock_guard lock(GetProgressStateMutex());
    return FormulaSpectrum;
}

inline CMeasuredValueTable* CurrentFormulaMeasuredValues() {
    std::lock_guard lock(GetProgressStateMutex());
    return FormulaMeasuredValues;
}

// Gives the recorded series of row exactly these samples (other rows keep their storage).
inline void RecordSeries(int row, const std::vector<double>& samples) {
    std::lock_guard lock(GetProgressStateMutex());
    RecordedSeries[row].ResetToSize(static_cast<int>(samples.size()));
    if (samples.empty()) RecordedSeries[row].Free();
    for (int i = 0; i < RecordedSeries[row].count; ++i) RecordedSeries[row].Store(i, samples[i]);
}

class FormulaStateTest : public ::testing::Test {
protected:
    void SetUp() override { ResetFormulaState(); }
    void TearDown() override { ResetFormulaState(); }
};

}  // namespace lumivo::test
