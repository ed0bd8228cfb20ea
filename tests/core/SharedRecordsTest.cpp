/*
 * Checks two plain records: the step statistics, which write themselves into a block of a larger
 * array of values, and a three-dimensional array that owns its storage. The array tests follow one
 * object through allocation, reuse, reallocation and release, including a failed resize.
 */
#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "CAdaptiveStepStats.h"
#include "CDoubleArray3D.h"

using namespace lumivo;

TEST(AdaptiveStepStatsTest, StoresIntoRows62To70AndResetKeepsTheLatestStep) {
    CAdaptiveStepStats stats;
    stats.local_error_min = 1e-9;
    stats.local_error = 2e-7;
    stats.dz_min = 1e-6;
    stats.dz = 5e-4;
    stats.dz_decreased = 3;
    stats.dz_increased = 4;
    stats.dz_halved = 5;
    stats.dz_ok = 6;
    stats.dz_below_min = 7;

    // The method gets a bare pointer and no length, so the buffer must reach at least index 70.
    // The fill of -1 shows up a write to the neighbours 61 and 71.
    std::vector<double> values(205, -1.0);
    stats.StoreMeasuredValues(values.data());
    const std::vector<double> expected = {5e-4, 2e-7, 1e-6, 3, 4, 5, 6, 7, 1e-9};
    EXPECT_EQ(std::vector<double>(values.begin() + 62, values.begin() + 71), expected);
    EXPECT_EQ(values[61], -1.0);
    EXPECT_EQ(values[71], -1.0);

    stats.Reset();
    EXPECT_EQ(stats.local_error_min, 0.0);
    EXPECT_EQ(stats.dz_min, 0.0);
    EXPECT_EQ(stats.dz_decreased + stats.dz_increased + stats.dz_halved + stats.dz_ok + stats.dz_below_min,
              0);
    EXPECT_EQ(stats.dz, 5e-4);
    EXPECT_EQ(stats.local_error, 2e-7);
}

TEST(DoubleArray3DTest, ResizeKeepsStorageOnlyForUnchangedSizes) {
    CDoubleArray3D array;
    EXPECT_EQ(array.data, nullptr);
    array.Zero();  // nothing allocated: nothing happens
    EXPECT_EQ(array.data, nullptr);

    EXPECT_TRUE(array.Resize(2, 3, 205));
    EXPECT_EQ(array.dim1, 2);
    EXPECT_EQ(array.dim2, 3);
    EXPECT_EQ(array.dim3, 205);
    // Every index triple addresses its own value.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 205; ++k) array.data[i][j][k] = i * 10000 + j * 1000 + k;
    // False means that the storage was kept, and the values must survive. Each is unique, since k
    // stays below 1000 and j·1000 below 10000: [1][2][204] holds 12204.
    EXPECT_FALSE(array.Resize(2, 3, 205));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 205; ++k) ASSERT_EQ(array.data[i][j][k], i * 10000 + j * 1000 + k);

    EXPECT_TRUE(array.Resize(2, 3, 112));
    EXPECT_EQ(array.dim3, 112);
    array.Zero();
    EXPECT_EQ(array.data[1][2][111], 0.0);
    EXPECT_EQ(array.data[0][0][0], 0.0);

    array.Free();
    EXPECT_EQ(array.data, nullptr);
    EXPECT_EQ(array.dim1 + array.dim2 + array.dim3, 0);
}

TEST(DoubleArray3DTest, NegativeSizeFailsLikeAnAllocation) {
    CDoubleArray3D array;
    // Storage must exist first, so that the null pointer after the throw shows that the old block
    // was given up.
    array.Resize(1, 1, 1);
    EXPECT_THROW(array.Resize(1, -1, 4), std::bad_alloc);
    EXPECT_EQ(array.data, nullptr);
    EXPECT_EQ(array.dim1, 0);
}
