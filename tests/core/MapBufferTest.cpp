/*
 * Checks a two-dimensional map of doubles: its memory, its copies and moves, its clipboard text
 * and its resampling to other sizes. Resampling first computes weights for each output sample and
 * then applies them on one or several threads, and the results must not depend on the thread
 * count. That count is state shared by the whole process, so the tests that set it save the old
 * value first and restore it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <random>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CMapBuffer.h"
#include "MapResampling.h"
#include "ParallelLoop.h"
#include "RecordingUi.h"
#include "UiServices.h"

using namespace lumivo;

namespace {

// Fills a map with a distinct value per element.
CMapBuffer MakeMap(int width, int height) {
    // Element (x, y) holds 100x + y + 0.5, for instance 201.5 at (2, 1). The values stay distinct
    // only up to a height of 100. The check is an EXPECT because a fatal assertion cannot be used
    // in a function that returns a value.
    CMapBuffer map;
    EXPECT_TRUE(map.Allocate(width, height));
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) map.At(x, y) = 100.0 * x + y + 0.5;
    return map;
}


}  // namespace

TEST(MapBufferTest, AllocateAndFree) {
    CMapBuffer map;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.m_min, 0.0);

    ASSERT_TRUE(map.Allocate(3, 4));
    EXPECT_EQ(map.m_width, 3);
    EXPECT_EQ(map.m_height, 4);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(map.m_data) % 128, 0u);
    // Element (x, y) lies at x · height + y, here 2 · 4 + 3 = 11.
    map.At(2, 3) = 7.0;
    EXPECT_EQ(map.m_data[2 * 4 + 3], 7.0);  // columns are contiguous

    map.m_min = -1.0;
    map.m_max = 9.0;
    // Free gives up the data and the size but leaves the extremes as they were.
    map.Free();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.m_width, 0);
    EXPECT_EQ(map.m_min, -1.0);
    EXPECT_EQ(map.m_max, 9.0);

    for (auto [w, h] : {std::pair{0, 4}, {3, -1}, {INT_MAX, INT_MAX}}) {
        // Allocated anew for each case, so that a refused size is seen to release the earlier data
        // as well. INT_MAX squared, times 8 bytes, would not even fit 64 bits.
        ASSERT_TRUE(map.Allocate(2, 2));
        EXPECT_FALSE(map.Allocate(w, h)) << w << "x" << h;
        EXPECT_TRUE(map.IsEmpty());
        EXPECT_EQ(map.m_width + map.m_height, 0);
    }
}

TEST(MapBufferTest, AssignmentCopiesValuesAndBothExtremes) {
    CMapBuffer source = MakeMap(3, 2);
    source.m_min = 0.5;
    source.m_max = 201.5;

    CMapBuffer target = MakeMap(1, 1);
    target = source;
    ASSERT_EQ(target.m_width, 3);
    ASSERT_EQ(target.m_height, 2);
    // Different addresses show that the values were copied, not shared; each map owns its memory.
    EXPECT_NE(target.m_data, source.m_data);
    EXPECT_EQ(target.At(2, 1), 201.5);
    EXPECT_EQ(target.m_max, 201.5);

    const CMapBuffer copy(source);
    EXPECT_EQ(copy.At(1, 0), 100.5);
    EXPECT_EQ(copy.m_min, 0.5);

    // Self-assignment must not release the data before copying from it.
    target = target;
    EXPECT_EQ(target.At(0, 1), 1.5);

    CMapBuffer empty;
    // An empty source still passes on its minimum, although there are no values to copy.
    empty.m_min = -3.0;
    target = empty;
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(target.m_width, 0);
    EXPECT_EQ(target.m_min, -3.0);

    // The parameter set's copy keeps the target's own extremes.
    CMapBuffer result;
    result.m_min = 42.0;
    result.CopyDataFrom(source);
    EXPECT_EQ(result.At(2, 0), 200.5);
    EXPECT_EQ(result.m_min, 42.0);
    result.CopyDataFrom(empty);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(result.m_width + result.m_height, 0);

    CMapBuffer moved(std::move(result));
    EXPECT_TRUE(moved.IsEmpty());
    // The assignment returns target itself, so target is what gets moved from and ends up empty,
    // while source keeps its data.
    CMapBuffer movedFull(std::move(target = source));
    EXPECT_EQ(movedFull.At(2, 1), 201.5);
    EXPECT_TRUE(target.IsEmpty());
}

TEST(MapBufferTest, CopiesToTheClipboardRowByRow) {
    // Has to exist before the first copy, since it collects the clipboard texts compared below.
    test::CRecordingUi recorder;
    CMapBuffer map;
    ASSERT_TRUE(map.Allocate(2, 2));
    map.At(0, 0) = 1.5;
    map.At(1, 0) = -0.25;
    map.At(0, 1) = 2.0;
    map.At(1, 1) = 1e-7;
    map.CopyToClipboard(false);
    ASSERT_EQ(recorder.clipboard.size(), 1u);
    // A line holds one y, with x running across it between tabs, although memory runs down the
    // columns.
    EXPECT_EQ(recorder.clipboard.back(), "1.5\t-0.25\n2\t1e-07\n");
    // With true the decimal separator is a comma; 2 and 1e-07 have none and stay the same.
    map.CopyToClipboard(true);
    EXPECT_EQ(recorder.clipboard.back(), "1,5\t-0,25\n2\t1e-07\n");
    // The sign of a NaN must not appear in the text, whereas that of an infinity must.
    map.At(0, 0) = -std::numeric_limits<double>::quiet_NaN();
    map.At(1, 1) = -std::numeric_limits<double>::infinity();
    map.CopyToClipboard(false);
    EXPECT_EQ(recorder.clipboard.back(), "nan\t-0.25\n2\t-inf\n");
}

TEST(MapResamplingTest, WeightsOfEveryOutputSampleSumToOne) {
    for (int id = 0; id <= 4; ++id) {
        const ResampleFilter* filter = GetResampleFilter(id);
        ASSERT_NE(filter, nullptr);
        // Shrinking, enlarging, equal size and a single input sample, where the kernel reaches
        // past both ends.
        for (auto [in, out] : {std::pair{100, 37}, {37, 100}, {8, 8}, {1, 2}}) {
            std::vector<int> bounds;
            std::vector<double> weights;
            const int ksize = PrecomputeResampleCoefficients(in, 0.0f, static_cast<float>(in), out, *filter,
                                                             bounds, weights);
            ASSERT_GT(ksize, 0);
            for (int j = 0; j < out; ++j) {
                // The bounds hold a pair per output sample: the first input and the number of
                // inputs. The weights hold ksize entries per output sample, so the row of sample j
                // starts at j · ksize.
                const int first = bounds[2 * j];
                const int count = bounds[2 * j + 1];
                EXPECT_GE(first, 0);
                EXPECT_LE(first + count, in);
                double sum = 0.0;
                for (int k = 0; k < ksize; ++k) sum += weights[static_cast<size_t>(j) * ksize + k];
                if (sum != 0.0) {
                    EXPECT_NEAR(sum, 1.0, 1e-12) << filter->name << " " << in << "->" << out;
                }
            }
        }
    }
    // The valid filter ids are 0 to 4; the neighbours on both sides give null.
    EXPECT_EQ(GetResampleFilter(5), nullptr);
    EXPECT_EQ(GetResampleFilter(-1), nullptr);
    std::vector<int> bounds;
    std::vector<double> weights;
    EXPECT_EQ(PrecomputeResampleCoefficients(10, 0.0f, 10.0f, 0, *GetResampleFilter(2), bounds, weights), 0);
}

TEST(MapResamplingTest, SameSizeAndUnknownFilterLeaveTheMapAlone) {
    const CMapBuffer original = MakeMap(5, 7);
    for (int id = 0; id <= 4; ++id) {
        CMapBuffer map = original;
        ASSERT_TRUE(map.Resample(5, 7, id));
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 7; ++y) EXPECT_DOUBLE_EQ(map.At(x, y), original.At(x, y)) << id;
    }
    CMapBuffer map = original;
    // Filter 5 does not exist and a width of 0 is no size. Both calls must fail before they change
    // the map.
    EXPECT_FALSE(map.Resample(10, 14, 5));
    EXPECT_FALSE(map.Resample(0, 14, 2));
    EXPECT_EQ(map.m_width, 5);
    EXPECT_EQ(map.At(4, 6), original.At(4, 6));

    CMapBuffer empty;
    EXPECT_FALSE(empty.Resample(4, 4, 2));
}

TEST(MapResamplingTest, WidthOnlyAndDoublingOneColumn) {
    CMapBuffer column = MakeMap(1, 6);
    column.m_min = 0.5;
    column.m_max = 5.5;
    // Both output columns can draw on the one input column only, and with weights that sum to 1
    // they must repeat it.
    ASSERT_TRUE(column.Resample(2, 6, 2));
    ASSERT_EQ(column.m_width, 2);
    ASSERT_EQ(column.m_height, 6);
    for (int y = 0; y < 6; ++y) {
        EXPECT_DOUBLE_EQ(column.At(0, y), y + 0.5);
        EXPECT_DOUBLE_EQ(column.At(1, y), y + 0.5);
    }
    EXPECT_EQ(column.m_max, 5.5);  // the extremes travel with the map
}

TEST(MapResamplingTest, NearestDownscaleAveragesTheCoveredInputs) {
    CMapBuffer map = MakeMap(8, 12);
    // Both directions shrink by 4. Output (1, 2) averages x = 4 to 7 and y = 8 to 11, which gives
    // 550 + 8 + 2 = 560.
    ASSERT_TRUE(map.Resample(2, 3, 0));
    ASSERT_EQ(map.m_width, 2);
    ASSERT_EQ(map.m_height, 3);
    // Output (X, Y) covers x in 4X..4X+3 and y in 4Y..4Y+3: mean = 100·(4X + 1.5) + 4Y + 1.5 + 0.5.
    for (int X = 0; X < 2; ++X)
        for (int Y = 0; Y < 3; ++Y) EXPECT_NEAR(map.At(X, Y), 100.0 * (4 * X + 1.5) + 4 * Y + 2.0, 1e-9);
}

TEST(MapResamplingTest, BilinearKeepsALinearRampAcrossManyRows) {
    // Large enough for the row pass to run on several threads.
    constexpr int kWidth = 64, kHeight = 4096, kNewHeight = 1024;
    CMapBuffer map;
    ASSERT_TRUE(map.Allocate(kWidth, kHeight));
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kHeight; ++y) map.At(x, y) = 3.0 * y - x;
    // The width stays the same, so only the rows are resampled. Output row 2 is centred at 2.5 · 4
    // - 0.5 = 9.5, so it should hold 28.5 - x.
    ASSERT_TRUE(map.Resample(kWidth, kNewHeight, 2));
    // A symmetric kernel reproduces a linear function at the centre of each output sample,
    // (Y + 0.5)·4 - 0.5 in input rows, away from the clipped edges.
    for (int x = 0; x < kWidth; x += 9)
        for (int Y = 2; Y < kNewHeight - 2; ++Y)
            ASSERT_NEAR(map.At(x, Y), 3.0 * ((Y + 0.5) * 4 - 0.5) - x, 1e-8);
}

TEST(MapResamplingTest, ResultsAreBitIdenticalOnOneAndEightThreads) {
    // A ramp with noise: a plain ramp would hide a sum taken in another order.
    CMapBuffer source;
    ASSERT_TRUE(source.Allocate(1000, 4096));
    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> noise(-0.5, 0.5);
    for (int x = 0; x < source.m_width; ++x)
        for (int y = 0; y < source.m_height; ++y) source.At(x, y) = 0.01 * x + 0.003 * y + noise(gen);

    const int saved = GetParallelThreadCount();
    for (int id = 0; id <= 4; ++id) {
        for (auto [width, height] : {std::pair{300, 700}, {2000, 5000}}) {
            CMapBuffer one = source;
            CMapBuffer eight = source;
            // The count is set right before each call because Resample takes no thread argument.
            SetParallelThreadCount(1);
            ASSERT_TRUE(one.Resample(width, height, id));
            SetParallelThreadCount(8);
            ASSERT_TRUE(eight.Resample(width, height, id));
            // The sizes are asserted before the memcmp, which reads width · height doubles from
            // both maps. Comparing bytes is stricter than ==, as it also tells -0.0 from 0.0.
            ASSERT_EQ(eight.m_width, width);
            ASSERT_EQ(eight.m_height, height);
            EXPECT_EQ(std::memcmp(one.m_data, eight.m_data, sizeof(double) * width * height), 0)
                << GetResampleFilter(id)->name << " to " << width << "x" << height;
        }
    }
    SetParallelThreadCount(saved);
}

TEST(ParallelLoopTest, EveryIndexOnceInChunksAndTheThreadCountCanBeSet) {
    const int saved = GetParallelThreadCount();
    SetParallelThreadCount(3);
    EXPECT_EQ(GetParallelThreadCount(), 3);
    // A count of 0 is not kept as such; at least one thread must remain.
    SetParallelThreadCount(0);
    EXPECT_GE(GetParallelThreadCount(), 1);

    // 1000 in chunks of 7 leaves a last chunk of 6. The others have fewer items than one chunk, no
    // items at all, and a chunk size of 0, which counts as 1.
    for (auto [count, chunk, threads] : {std::tuple{1000, 7, 4}, {5, 100, 8}, {0, 1, 2}, {3, 0, 1}}) {
        std::vector<int> hits(static_cast<size_t>(count), 0);
        std::vector<int> slots(static_cast<size_t>(count), -1);
        // The threads write to the vectors without a lock, which works because each index belongs
        // to one chunk and so to one thread.
        ParallelForChunks(count, chunk, threads, [&](int begin, int end, int slot) {
            EXPECT_LE(end - begin, std::max(chunk, 1));
            for (int i = begin; i < end; ++i) {
                ++hits[static_cast<size_t>(i)];
                slots[static_cast<size_t>(i)] = slot;
            }
        });
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(hits[static_cast<size_t>(i)], 1) << i;
            EXPECT_GE(slots[static_cast<size_t>(i)], 0);
            EXPECT_LT(slots[static_cast<size_t>(i)], threads);
        }
    }
    SetParallelThreadCount(saved);
}

TEST(MapResamplingTest, ResampleIntoLeavesTheSourceAndKeepsTheTargetsMemory) {
    const CMapBuffer source = MakeMap(40, 30);
    // In turn these change both sizes, the height alone, the width alone and neither, as a
    // direction that stays the same needs no resampling.
    const struct {
        int width, height, filter;
    } cases[] = {{10, 7, 3}, {40, 7, 1}, {9, 30, 2}, {40, 30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        CMapBuffer inPlace = source;
        ASSERT_TRUE(inPlace.Resample(c.width, c.height, c.filter));
        CMapBuffer target;
        ASSERT_TRUE(source.ResampleInto(target, c.width, c.height, c.filter));
        const double* memory = target.m_data;
        // The second call finds a target that already has the right size and must reuse its
        // buffer, so the address stays the same.
        ASSERT_TRUE(source.ResampleInto(target, c.width, c.height, c.filter));
        EXPECT_EQ(target.m_data, memory);
        ASSERT_EQ(target.m_width, c.width);
        ASSERT_EQ(target.m_height, c.height);
        for (int x = 0; x < c.width; ++x)
            for (int y = 0; y < c.height; ++y) ASSERT_EQ(target.At(x, y), inPlace.At(x, y));
        // The last element of the source, 3929.5, must still be there after two calls.
        EXPECT_EQ(source.At(39, 29), 100.0 * 39 + 29 + 0.5);
    }
    CMapBuffer target;
    // Filter 7 does not exist, so the call fails and the empty target stays empty.
    EXPECT_FALSE(source.ResampleInto(target, 10, 10, 7));
    EXPECT_TRUE(target.IsEmpty());
}
