/*
 * Expands a table of base colours into rows of shades, packing each result into one integer, and
 * builds the finished array once, on the first request.
 */
#include "ShadePalette.h"

#include <cstddef>

namespace lumivo {

namespace {

constexpr unsigned kBase[14][3] = {
    {255, 0, 0},     {0, 255, 0},     {0, 0, 255},    {0, 255, 255},   {255, 0, 255},
    {255, 255, 0},   {255, 128, 0},   {196, 255, 0},  {255, 0, 128},   {128, 0, 255},
    {128, 128, 255}, {255, 128, 128}, {64, 255, 196}, {128, 128, 128},
};

// Expects c in 0..255, since 255 - c would wrap around above that. Multiplying before dividing
// keeps precision: 2 * 128 / 3 gives 85. A k outside 0..6 takes the lightest formula.
unsigned Shade(unsigned c, int k) {
    switch (k) {
        case 0:
            return c / 6;
        case 1:
            return c / 3;
        case 2:
            return c / 2;
        case 3:
            return 2 * c / 3;
        case 4:
            return 5 * c / 6;
        case 5:
            return c + (255 - c) / 4;
        case 6:
            return c + (255 - c) / 2;
        default:
            return c + 3 * (255 - c) / 4;
    }
}

std::array<std::uint32_t, kShadePaletteSize> Build() {
    std::array<std::uint32_t, kShadePaletteSize> palette{};
    for (int b = 0; b < 14; ++b)
        for (int k = 0; k < kShadePaletteColumns; ++k)
            palette[static_cast<std::size_t>(b * kShadePaletteColumns + k)] =
                ShadeOf(kBase[b][0] | kBase[b][1] << 8 | kBase[b][2] << 16, k);
    return palette;
}

}  // namespace

// Masking keeps each component within the range Shade needs and drops bits 24 and up. Base (255,
// 128, 0) with k = 5 gives 255, 159 and 63, packed as 0x3F9FFF.
std::uint32_t ShadeOf(std::uint32_t base, int k) {
    return Shade(base & 0xFF, k) | Shade((base >> 8) & 0xFF, k) << 8 | Shade((base >> 16) & 0xFF, k) << 16;
}

const std::array<std::uint32_t, kShadePaletteSize>& ShadePalette() {
    static const std::array<std::uint32_t, kShadePaletteSize> palette = Build();
    return palette;
}

}  // namespace lumivo
