// The picture of a map panel: value range, orientation and colours of the pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "CColorTable.h"
#include "MapPicture.h"

namespace lumivo {
namespace {

CMapBuffer MakeMap(int width, int height, std::initializer_list<double> columnMajor) {
    CMapBuffer map;
    EXPECT_TRUE(map.Allocate(width, height));
    int k = 0;
    for (double value : columnMajor) map.m_data[k++] = value;
    return map;
}

// The colour of table entry i of the panel's colour map with n colours.
uint32_t TableColour(int i, int n = 16) {
    CColorTable table(0);
    table.SetColorMap(3);
    table.SetRange(n, 0.0, 1.0, false, 0.0, 30.0, 0.0, 100.0);
    return table.GetColor(i);
}

TEST(MapPicture, RangeCountsValuesThatAreNotFiniteAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    double minimum = 0.0;
    double maximum = 0.0;
    FindMapRange(MakeMap(2, 2, {nan, 2.0, 4.0, 3.0}), minimum, maximum);
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 4.0);
    FindMapRange(MakeMap(1, 3, {5.0, -inf, 7.0}), minimum, maximum);
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 7.0);
    FindMapRange(CMapBuffer(), minimum, maximum);
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 0.0);
}

TEST(MapPicture, FirstRowAtTheBottomColouredThroughTheTable) {
    // Two columns of three rows: column 0 rises from 0 to 1 upwards, column 1 is 1 everywhere.
    const CMapBuffer map = MakeMap(2, 3, {0.0, 0.5, 1.0, 1.0, 1.0, 1.0});
    MapColourScale scale;
    scale.colorCount = 16;
    CMapBuffer scratch;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(BuildMapPicture(map, 0.0, 1.0, 2, 3, 0, scale, scratch, pixels));
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_EQ(pixels[2 * 2 + 0], TableColour(0));   // bottom row: map row 0
    EXPECT_EQ(pixels[1 * 2 + 0], TableColour(8));   // 0.5 → round(7.5) = 8
    EXPECT_EQ(pixels[0 * 2 + 0], TableColour(15));  // top row: map row 2
    EXPECT_EQ(pixels[2 * 2 + 1], TableColour(15));

    // The scratch map keeps its memory for the next picture of the same size.
    const double* memory = scratch.m_data;
    ASSERT_TRUE(BuildMapPicture(map, 0.0, 1.0, 2, 3, 0, scale, scratch, pixels));
    EXPECT_EQ(scratch.m_data, memory);
}

TEST(MapPicture, EqualValuesAndEmptyMaps) {
    const CMapBuffer flat = MakeMap(2, 2, {5.0, 5.0, 5.0, 5.0});
    CMapBuffer scratch;
    std::vector<uint32_t> pixels;
    MapColourScale decibels;
    decibels.colorCount = 16;
    decibels.logarithmic = true;
    ASSERT_TRUE(BuildMapPicture(flat, 5.0, 5.0, 4, 4, 3, decibels, scratch, pixels));
    for (uint32_t pixel : pixels) EXPECT_EQ(pixel, TableColour(0));
    MapColourScale linear;
    linear.colorCount = 16;
    ASSERT_TRUE(BuildMapPicture(flat, 5.0, 5.0, 4, 4, 3, linear, scratch, pixels));
    for (uint32_t pixel : pixels) EXPECT_EQ(pixel, TableColour(0));

    EXPECT_FALSE(BuildMapPicture(CMapBuffer(), 0.0, 1.0, 4, 4, 3, linear, scratch, pixels));
    EXPECT_TRUE(pixels.empty());
    EXPECT_FALSE(BuildMapPicture(flat, 0.0, 1.0, 0, 4, 3, linear, scratch, pixels));
}

TEST(MapPicture, StoredColourMapsOutsideTheTableUseTheDefault) {
    CViewSettings settings;
    const int cases[][2] = {{0, 0}, {8, 8}, {9, 3}, {-1, 3}};
    for (const auto& c : cases) {
        settings.colormap_ID[1] = c[0];
        EXPECT_EQ(ColorMapOf(settings, 1), c[1]) << c[0];
    }
}

}  // namespace
}  // namespace lumivo
