#pragma once
// The 112-colour palette of the colour buttons of the results charts: eight shades of each of 14
// base colours, from dark to light.

#include <array>
#include <cstdint>

namespace lumivo {

inline constexpr int kShadePaletteColumns = 8;
inline constexpr int kShadePaletteSize = 14 * kShadePaletteColumns;

// Colours with red in the low byte, green in the second, blue in the third. For each base colour,
// each component c becomes c/6, c/3, c/2, 2c/3, 5c/6, then c + (255 − c)/4, c + (255 − c)/2 and
// c + 3(255 − c)/4 (integer arithmetic): one row of 8 per base colour.
const std::array<std::uint32_t, kShadePaletteSize>& ShadePalette();
// Shade k (0 .. 7) of a base colour by the rule above.
std::uint32_t ShadeOf(std::uint32_t base, int k);

}  // namespace lumivo
