#include <gtest/gtest.h>

#include "ShadePalette.h"

namespace lumivo {
namespace {

unsigned Red(std::uint32_t c) { return c & 0xFF; }
unsigned Green(std::uint32_t c) { return (c >> 8) & 0xFF; }
unsigned Blue(std::uint32_t c) { return (c >> 16) & 0xFF; }

TEST(ShadePalette, EightShadesOfEachBaseColourFromDarkToLight) {
    const auto& palette = ShadePalette();
    ASSERT_EQ(palette.size(), 112u);
    // Grey (128,128,128) is the last base colour.
    const unsigned grey[8] = {21, 42, 64, 85, 106, 159, 191, 223};
    for (int k = 0; k < 8; ++k) {
        const std::uint32_t c = palette[13 * 8 + k];
        EXPECT_EQ(Red(c), grey[k]);
        EXPECT_EQ(Green(c), grey[k]);
        EXPECT_EQ(Blue(c), grey[k]);
    }
    // Red (255,0,0): zero components lighten towards white, full ones stay full.
    EXPECT_EQ(palette[0], 42u);
    EXPECT_EQ(Red(palette[7]), 255u);
    EXPECT_EQ(Green(palette[7]), 191u);
    // Orange (255,128,0), the seventh base colour, in its darkest shade.
    EXPECT_EQ(Red(palette[6 * 8]), 42u);
    EXPECT_EQ(Green(palette[6 * 8]), 21u);
    EXPECT_EQ(Blue(palette[6 * 8]), 0u);
}

}  // namespace
}  // namespace lumivo
