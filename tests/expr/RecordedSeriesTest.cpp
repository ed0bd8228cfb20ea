/*
 * Checks the storage for values recorded during a run: a series of doubles that owns its samples,
 * its integer counterpart, and the process-wide arrays RecordedSeries and RecordedMarks with one
 * series per table row. The arrays are sized first, then filled with table values at a sample
 * index, and last scanned for max and min. NaN marks a sample that was not recorded, and the range
 * counts it as 0. The arrays outlive a single test, so the tests that fill them share a fixture
 * that empties them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "CIntSeries.h"
#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "CValueSeries.h"
#include "RecordedSeries.h"

using namespace lumivo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Stores NaN entries as gaps and does not work out the range, so callers need UpdateMinMax before
// reading max and min. An empty vector yields a series without storage.
CValueSeries SeriesOf(const std::vector<double>& samples) {
    CValueSeries s;
    s.ResetToSize(static_cast<int>(samples.size()));
    for (int i = 0; i < s.count; ++i) s.Store(i, samples[i]);
    return s;
}

// ---- CValueSeries ------------------------------------------------------------------------------

TEST(ValueSeriesTest, UpdateMinMaxCountsGapsAndInfinitiesAsZero) {
    struct Case {
        std::vector<double> samples;
        double max;
        double min;
    };
    // Each non-finite sample enters as 0: {3, NaN, -2} is read as 3, 0, -2, and {inf, -1, -inf} as
    // 0, -1, 0, which gives max 0 and min -1.
    const Case cases[] = {
        {{3.0, kNaN, -2.0}, 3.0, -2.0},
        {{kNaN, 5.0}, 5.0, 0.0},  // the unrecorded first sample pulls min to 0
        {{}, 0.0, 0.0},
        {{kNaN, kNaN, kNaN}, 0.0, 0.0},
        {{-4.0, -7.0}, -4.0, -7.0},  // no implied 0 when every sample is recorded
        {{kInf, -1.0, -kInf}, 0.0, -1.0},
        {{1.5}, 1.5, 1.5},
    };
    for (const Case& c : cases) {
        CValueSeries s = SeriesOf(c.samples);
        // Stale limits wider than the finite samples: a scan that only extended the old range
        // would keep 99 and -99.
        s.max = 99.0;
        s.min = -99.0;
        s.UpdateMinMax();
        EXPECT_EQ(s.max, c.max) << "samples: " << c.samples.size();
        EXPECT_EQ(s.min, c.min) << "samples: " << c.samples.size();
    }
}

TEST(ValueSeriesTest, ResetToSizeFillsNaNAndReusesStorageOfTheSameSize) {
    CValueSeries s;
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.data, nullptr);

    s.ResetToSize(4);
    ASSERT_EQ(s.count, 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isnan(s.data[i]));

    s.Store(2, 7.0);
    const double* storage = s.data.get();
    s.ResetToSize(4);
    EXPECT_EQ(s.data.get(), storage);
    EXPECT_TRUE(std::isnan(s.data[2])) << "a new sizing clears the previous record";

    s.ResetToSize(6);
    EXPECT_EQ(s.count, 6);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isnan(s.data[i]));

    for (int n : {0, -3}) {
        s.ResetToSize(n);
        EXPECT_EQ(s.count, 0) << n;
        EXPECT_EQ(s.data, nullptr) << n;
    }
}

TEST(ValueSeriesTest, StoreOutsideTheSeriesIsSkipped) {
    CValueSeries s;
    s.Store(0, 1.0);  // no storage: nothing to write
    EXPECT_EQ(s.count, 0);

    s.ResetToSize(3);
    // Index 3 equals count and is the first one past the end; the extreme values show that the
    // range check must hold for every int.
    for (int index : {-1, 3, 4, INT_MAX, INT_MIN}) s.Store(index, 1.0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(s.data[i]));
    s.Store(2, 8.0);
    EXPECT_EQ(s.data[2], 8.0);
}

TEST(ValueSeriesTest, FreeKeepsMaxAndMinAndIgnoresAnEmptySeries) {
    CValueSeries s;
    s.max = 2.0;
    s.min = 1.0;
    s.Free();
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.max, 2.0);

    s = SeriesOf({1.0, 2.0});
    s.UpdateMinMax();
    s.Free();
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.data, nullptr);
    EXPECT_EQ(s.max, 2.0);
    EXPECT_EQ(s.min, 1.0);
}

TEST(ValueSeriesTest, AssignmentCopiesSamplesAndRange) {
    CValueSeries source = SeriesOf({1.0, kNaN, -3.0});
    source.UpdateMinMax();

    CValueSeries copy = SeriesOf({9.0});
    copy = source;
    ASSERT_EQ(copy.count, 3);
    EXPECT_NE(copy.data.get(), source.data.get());
    EXPECT_EQ(copy.data[0], 1.0);
    EXPECT_TRUE(std::isnan(copy.data[1]));
    EXPECT_EQ(copy.data[2], -3.0);
    EXPECT_EQ(copy.max, 1.0);
    EXPECT_EQ(copy.min, -3.0);

    copy.Store(0, 5.0);
    EXPECT_EQ(source.data[0], 1.0) << "copies are deep";

    CValueSeries constructed(source);
    EXPECT_EQ(constructed.count, 3);
    EXPECT_EQ(constructed.data[2], -3.0);

    const CValueSeries& alias = copy;
    // Releasing the target's samples first would destroy the source too, so the 5 stored above
    // must survive the self-assignment.
    copy = alias;
    ASSERT_EQ(copy.count, 3);
    EXPECT_EQ(copy.data[0], 5.0);
}

TEST(ValueSeriesTest, AssignmentFromAnEmptySeriesEmptiesAndCopiesTheRange) {
    CValueSeries empty;
    empty.max = 4.0;
    empty.min = -4.0;
    CValueSeries s = SeriesOf({1.0, 2.0});
    // The range is copied, not recomputed: UpdateMinMax on an empty series would give 0 and 0
    // instead of 4 and -4.
    s = empty;
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.data, nullptr);
    EXPECT_EQ(s.max, 4.0);
    EXPECT_EQ(s.min, -4.0);
}

TEST(ValueSeriesTest, MovedFromSeriesReadsAsEmpty) {
    CValueSeries source = SeriesOf({1.0, 2.0});
    CValueSeries target(std::move(source));
    EXPECT_EQ(target.count, 2);
    EXPECT_EQ(source.count, 0);  // readers trust count, so it must not outlive the storage
    EXPECT_EQ(source.data, nullptr);
}

TEST(IntSeriesTest, ResetToSizeFillsZeroAndReusesStorage) {
    CIntSeries s;
    s.ResetToSize(3);
    ASSERT_EQ(s.count, 3);
    s.data[1] = 1;
    const int* storage = s.data.get();
    s.ResetToSize(3);
    EXPECT_EQ(s.data.get(), storage);
    // Integers have no NaN, so 0 is the unset state, and the 1 written before must be cleared
    // although the storage is reused.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.data[i], 0);
    s.ResetToSize(0);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.data, nullptr);
}

// ---- the process-wide record -------------------------------------------------------------------

TEST(RecordedSampleCountTest, FollowsFramesStepsAndElementKind) {
    struct Case {
        int frames;
        int steps;
        bool rateEquation;
        double longitudinalSteps;
        int expected;
    };
    // The propagation cases fit the smaller of frames and steps plus 1, so 100 and 50 give 51. The
    // gain element cases fit twice the whole longitudinal steps plus 3: 2 * 100 + 3 = 203, and NaN
    // counted as 0 gives 3. Results below 1 are raised to 1, and results above INT_MAX are held
    // there.
    const Case cases[] = {
        {100, 50, false, 0.0, 51},
        {100, 1000, false, 0.0, 101},
        {100, 100, false, 0.0, 101},
        {100, 50, true, 100.0, 203},  // frames and steps do not matter for the gain element
        {100, 50, true, 100.9, 203},  // longitudinal steps truncated
        {0, 100, false, 0.0, 1},
        {-5, 100, false, 0.0, 1},
        {100, -3, false, 0.0, 1},
        {100, 50, true, -10.0, 1},
        {100, 50, true, kNaN, 3},
        {INT_MAX, INT_MAX, false, 0.0, INT_MAX},  // no wrap-around to a negative size
        {100, 50, true, 1e300, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordedSampleCount(c.frames, c.steps, c.rateEquation, c.longitudinalSteps), c.expected)
            << c.frames << " frames, " << c.steps << " steps, rate equation " << c.rateEquation << ", "
            << c.longitudinalSteps;
}

class RecordedSeriesTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, so the next test starts with empty arrays.
    void TearDown() override { SizeRecordedSeries(0); }
};

TEST_F(RecordedSeriesTest, SizingGivesEveryRowNaNSamplesAndZeroMarks) {
    SizeRecordedSeries(5);
    for (int k = 0; k < kMeasuredValueRowCount; ++k) {
        // ASSERT stops the test here, because the loop below reads five samples and would run past
        // the end of a shorter series.
        ASSERT_EQ(RecordedSeries[k].count, 5) << k;
        ASSERT_EQ(RecordedMarks[k].count, 5) << k;
        for (int i = 0; i < 5; ++i) {
            EXPECT_TRUE(std::isnan(RecordedSeries[k].data[i]));
            EXPECT_EQ(RecordedMarks[k].data[i], 0);
        }
    }
    UpdateRecordedMinMax();
    EXPECT_EQ(RecordedSeries[4].max, 0.0);
    EXPECT_EQ(RecordedSeries[4].min, 0.0);

    SizeRecordedSeries(0);
    EXPECT_EQ(RecordedSeries[0].count, 0);
    EXPECT_EQ(RecordedMarks[204].count, 0);
}

TEST_F(RecordedSeriesTest, RecordingStoresEveryRowAtTheIndexOnly) {
    SizeRecordedSeries(3);
    CMeasuredValueTable table;
    for (int k = 0; k < kMeasuredValueRowCount; ++k) table.value[k] = k + 0.5;

    RecordTableValues(table, 1);
    RecordTableValues(table, 3);   // == count: nothing
    RecordTableValues(table, -1);  // outside a recording: nothing
    // Arguments are row, index and value. Only row 83 gets a sample at index 2; its neighbour, row
    // 84, must stay NaN there.
    StoreRecordedSample(83, 2, -1.0);
    StoreRecordedSample(205, 0, 1.0);  // no such row
    StoreRecordedSample(-1, 0, 1.0);

    for (int k = 0; k < kMeasuredValueRowCount; ++k) {
        EXPECT_TRUE(std::isnan(RecordedSeries[k].data[0])) << k;
        EXPECT_EQ(RecordedSeries[k].data[1], k + 0.5) << k;
    }
    EXPECT_EQ(RecordedSeries[83].data[2], -1.0);
    EXPECT_TRUE(std::isnan(RecordedSeries[84].data[2]));

    UpdateRecordedMinMax();
    // Row 10 holds NaN, 10.5, NaN, which counts as 0, 10.5, 0. Row 83 holds NaN, 83.5, -1, so its
    // min is -1.
    EXPECT_EQ(RecordedSeries[10].max, 10.5);
    EXPECT_EQ(RecordedSeries[10].min, 0.0);  // the unrecorded samples count as 0
    EXPECT_EQ(RecordedSeries[83].min, -1.0);
}

TEST_F(RecordedSeriesTest, RunSizingFollowsTheParameterSetAndOtherwiseKeepsTheRecord) {
    SizeRecordedSeries(7);
    RecordedSeries[5].Store(0, 1.0);

    CNLSEParameter set;  // records nothing: watch off, standard propagation
    EXPECT_FALSE(SizeRecordedSeriesForRun(set));
    EXPECT_EQ(RecordedSeries[5].count, 7);
    EXPECT_EQ(RecordedSeries[5].data[0], 1.0);

    set.NLSE_RECORD_WATCH = true;
    set.NLSE_NUMBER_OF_FRAMES_TO_WRITE = 100;
    // Expression 4 supplies the step count: against 100 frames the smaller number is 50, so each
    // series gets 51 samples.
    set.SetExpression(4, "50");
    EXPECT_TRUE(SizeRecordedSeriesForRun(set));
    EXPECT_EQ(RecordedSeries[5].count, 51);
    EXPECT_EQ(RecordedMarks[204].count, 51);
    EXPECT_TRUE(std::isnan(RecordedSeries[5].data[0]));

    set.NLSE_RECORD_WATCH = false;
    set.NLSE_TYPE_OF_PROPAGATION = 4;  // the gain element always records
    // Expression 45 supplies the longitudinal steps, giving 2 * 100 + 3 = 203 samples; the 100
    // frames and 50 steps still set play no part.
    set.SetExpression(45, "100");
    EXPECT_TRUE(SizeRecordedSeriesForRun(set));
    EXPECT_EQ(RecordedSeries[0].count, 203);
}

}  // namespace
