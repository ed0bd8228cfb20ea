// Measured values of a running element, and the rate-equation results read from their own sizes.

#include <gtest/gtest.h>

#include <cmath>

#include "CThreadInfoStruct.h"
#include "MeasuredValueRecording.h"
#include "RecordedSeries.h"
#include "RunTestSupport.h"

namespace lumivo::testing {
namespace {

void Fill(CMapBuffer& m, int width, int height, double base) {
    m.Allocate(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) m.At(x, y) = base + 10.0 * x + y;
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        set.NLSE_RECORD_WATCH = true;
        set.SetValue(4, 10);
        set.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 2;
        const CDataArrayComplex input = MakeGaussian(256);
        context.Prepare(&set, &input, false, nullptr, "", &position, 2, false, nullptr, false, nullptr, 0, false);
    }
    void TearDown() override {
        context.Finish(&set, nullptr);
        GetProgressState().SetFinished(true);
    }
    CNLSEParameter set;
    CPropagationPosition position;
    CThreadInfoStruct context;
};

TEST_F(Recording, WithoutMeasuringOnlyIndexStepsAndTimeChange) {
    CMeasuredValueTable& table = context.run_values;
    const CMeasuredValueTable before = table;
    RecordMeasuredValues(false, &context, 1, 0, 0, 0.0, true, 3.0, &table, true, &set);
    for (int row = 0; row < kMeasuredValueRowCount; ++row) {
        if (row == 0 || row == 60 || row == 71) continue;
        EXPECT_EQ(table.value[row], before.value[row]) << row;
    }
    EXPECT_EQ(table.value[0], 1.0);
    EXPECT_EQ(table.value[71], 3.0);
    EXPECT_TRUE(std::isnan(RecordedSeries[4].data[1]));
}

TEST_F(Recording, StoresTheRowAndSkipsIndexesBeyondTheSeries) {
    CMeasuredValueTable& table = context.run_values;
    ASSERT_EQ(RecordedSeries[4].count, 3);
    EXPECT_EQ(RecordMeasuredValues(true, &context, 0, 0, 0, 0.0, true, 0.0, nullptr, true, &set), 0);
    RecordMeasuredValues(true, &context, 2, -1, -1, 0.0, false, 0.0, &table, true, &set);
    EXPECT_NEAR(RecordedSeries[4].data[2] / Energy(MakeGaussian(256)), 1.0, 1e-12);
    EXPECT_EQ(RecordedSeries[93 + 4].data[2], 10.0);  // P4, the step count
    EXPECT_TRUE(std::isnan(RecordedSeries[4].data[0]));
    RecordMeasuredValues(true, &context, 3, -1, -1, 0.0, false, 0.0, &table, true, &set);
    EXPECT_EQ(RecordedSeries[4].count, 3);
    EXPECT_GE(table.value[60], 0.0);
}

// Matrices from a file may disagree in size: each is read within its own rows and columns.
TEST_F(Recording, RateEquationRowsCheckEveryMatrixOnItsOwn) {
    CMeasuredValueTable& table = context.run_values;
    Fill(set.re_result_first, 4, 3, 0.0);   // 4 positions, 3 spectral bins
    Fill(set.re_result_second, 2, 3, 0.5);  // only 2 positions
    Fill(set.pump_power_forward, 4, 5, 1.0);
    Fill(set.pump_power_backward, 4, 2, 2.0);  // only 2 pumps
    table.value[30] = -7.0;
    table.value[36] = -8.0;
    RecordMeasuredValues(true, &context, 0, 3, 3, 0.25, true, 0.0, &table, false, &set);
    EXPECT_EQ(table.value[29], 3 * 30.0 + 3.0);  // row 3 of S_f: 30 + 31 + 32
    EXPECT_EQ(table.value[30], -7.0);            // S_b has no row 3
    EXPECT_EQ(table.value[31], 1.0 + 30.0);      // pump 1 forward
    EXPECT_EQ(table.value[34], 2.0 + 31.0);      // pump 2 backward
    EXPECT_EQ(table.value[36], -8.0);            // pump 3 backward: no such column
    EXPECT_EQ(table.value[47], 0.25);
    EXPECT_EQ(table.value[48], 0.0);  // index 0: no heat load

    // Heat load of row 1: pumps absorb (Pb - Pf differences are 10 per row and pump) less the
    // signal gained: [(2 * 10 - 5 * 10) - (S_b drop -30 + S_f rise 30)] / 1.
    EXPECT_EQ(RateEquationHeatLoad(set, 1), 20.0 - 50.0 - (-30.0 + 30.0));
    EXPECT_EQ(RateEquationHeatLoad(set, 2), 0.0);  // S_b has no row 2
    set.pump_power_forward.Free();
    EXPECT_EQ(RateEquationHeatLoad(set, 1), 0.0);
}

}  // namespace
}  // namespace lumivo::testing
