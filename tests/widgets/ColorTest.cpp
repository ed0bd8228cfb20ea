// CColor: the colour of a wavelength and the colour tables.
#include <gtest/gtest.h>

#include "CColor.h"

namespace lumivo {
namespace {

TEST(ColorTest, WavelengthToColorKnownColours) {
    struct Case {
        double nm;
        bool fade;
        ColorRef expected;
    };
    const Case cases[] = {
        {550, false, 0x00FF91},              // yellow-green: R 145, G 255
        {400, true, MakeRgb(199, 89, 255)},  // violet faded towards white
        {380, false, MakeRgb(76, 0, 76)},    // dim violet at the edge of the visible range
        {300, false, 0x000000},              // below the visible range
        {300, true, 0xFFFFFF},               // ... or white
        {900, false, 0x000000},
        {645, false, MakeRgb(255, 0, 0)},
        {490, false, MakeRgb(0, 255, 255)},  // both formulas of a shared bound agree
    };
    for (const Case& c : cases)
        EXPECT_EQ(CColor::WavelengthToColor(c.nm, c.fade), c.expected) << c.nm << " nm, fade " << c.fade;
}

TEST(ColorTest, TableSizesAndEnds) {
    struct Case {
        int type;
        int colors;
        ColorRef first, last;
    };
    const Case cases[] = {
        {1, 1792, 0xFFFFFF, 0x000000},
        {2, 1792, 0xFFFFFF, MakeRgb(255, 0, 0)},
        {4, 1792, 0xFFFFFF, MakeRgb(0, 0, 255)},
        {6, 2048, 0x000000, 0xFFFFFF},  // black to white through blue, yellow and red
        {7, 768, 0x000000, 0xFFFFFF},
        {8, 1792, MakeRgb(0, 0, 170), MakeRgb(0, 0, 0)},
        {0, 256, MakeRgb(0, 0, 127), MakeRgb(127, 0, 0)},  // jet
        {11, 256, MakeRgb(0, 0, 127), MakeRgb(127, 0, 0)},
    };
    for (const Case& c : cases) {
        CColor table(c.type);
        EXPECT_EQ(table.m_nColors, c.colors) << "type " << c.type;
        EXPECT_EQ(table.GetColor(0), c.first) << "type " << c.type;
        EXPECT_EQ(table.GetColor(c.colors - 1), c.last) << "type " << c.type;
    }
}

TEST(ColorTest, SegmentsOfTypeSix) {
    CColor table(6);
    EXPECT_EQ(table.GetColor(511), MakeRgb(0, 0, 255));
    EXPECT_EQ(table.GetColor(512), MakeRgb(0, 0, 255));
    EXPECT_EQ(table.GetColor(1023), MakeRgb(255, 255, 0));
    EXPECT_EQ(table.GetColor(1535), MakeRgb(255, 0, 0));
}

TEST(ColorTest, SpectrumTableFollowsTheWavelengths) {
    CColor table(5);
    EXPECT_EQ(table.GetColor(0), CColor::WavelengthToColor(340, false));
    EXPECT_EQ(table.GetColor(745), CColor::WavelengthToColor(340 + 500.0 * 745 / 1792, false));
}

TEST(ColorTest, CyclicTablesWriteAll256Entries) {
    for (int type : {9, 10}) {
        CColor table(type);
        EXPECT_EQ(table.m_nColors, 255);
        for (int i = 0; i < 256; ++i) {
            EXPECT_GE(table.m_dRed[i], 0);
            EXPECT_LE(table.m_dRed[i], 255);
        }
    }
    CColor gauss(10);
    EXPECT_EQ(gauss.GetColor(128), MakeRgb(221, 255, 221));  // 255 exp(-48^2/16384) = 221.6
}

}  // namespace
}  // namespace lumivo
