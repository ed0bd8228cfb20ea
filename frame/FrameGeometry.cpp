/*
 * Holds stateless calculations for the frame's painting and layout, each depending on its
 * arguments alone, so they can be called in any order and without a window.
 */
#include "FrameGeometry.h"

#include <algorithm>

namespace lumivo {

ViewPlacement PlaceView(const FrameRect& area) {
    ViewPlacement placement;
    // Both sides must exceed 100, so the smallest inset view is 41 by 61, from an area of 101 by
    // 101. At exactly 100 the margin stays empty.
    if (area.width > 100 && area.height > 100) {
        placement.margin = area;
        placement.view = {area.x + 30, area.y + 20, area.width - 60, area.height - 40};
    } else {
        placement.view = area;
    }
    return placement;
}

GradientColours BackgroundColours(int themeId, std::uint32_t windowFace) {
    switch (themeId) {
        case 5: return {0xBC8B66, 0xEAC2A4};
        case 6: return {0x383838, 0x4F4F4F};
        case 7: return {0x987D72, 0xCAB9B2};
        case 8: return {0xA7A09C, 0xCFC4C0};
        case 13: return {0xE4CCB7, 0xE4CCB7};
        case 14: return {0x6F6F6F, 0x6F6F6F};
        case 15: return {0xD6D1CD, 0xD6D1CD};
        case 19: case 20: case 21: case 25: case 27: case 32: case 34: return {windowFace, windowFace};
        case 26: case 33: return {0x666666, 0x666666};
        case 28: case 35: return {0x252525, 0x252525};
        // Also serves kDefaultTheme, which has no case of its own.
        default: return {0xDFCFC5, 0xF1E4DB};
    }
}

std::vector<std::uint32_t> GradientBands(const GradientColours& colours) {
    constexpr int kBands = 64;
    std::vector<std::uint32_t> bands(kBands);
    for (int band = 0; band < kBands; ++band) {
        // band 0 is the top band: weight 0 of the bottom colour; band 63 is all bottom colour.
        const int weight = band;
        std::uint32_t colour = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int top = (colours.top >> shift) & 0xFF;
            const int bottom = (colours.bottom >> shift) & 0xFF;
            // Multiplies before dividing, as weight / 63 alone would be 0 for all but the last
            // band. From 16 at the top to 32 at the bottom, band 32 gives 16 + 16 * 32 / 63 = 24.
            // The result stays between the two ends, so it never spills into the next channel.
            const int channel = top + (bottom - top) * weight / (kBands - 1);
            colour |= static_cast<std::uint32_t>(channel) << shift;
        }
        bands[band] = colour;
    }
    return bands;
}

ThumbnailSize FitThumbnail(int snapshotWidth, int snapshotHeight, int buttonWidth, int buttonHeight) {
    // Avoids dividing by zero; the result is then 0 by 0.
    if (snapshotWidth <= 0 || snapshotHeight <= 0) return {};
    const double scale = std::min(static_cast<double>(buttonHeight) / snapshotHeight,
                                  static_cast<double>(buttonWidth) / snapshotWidth);
    // An 800 by 400 snapshot in a 200 by 150 button has ratios 0.375 and 0.25, giving 200 by 100.
    return {static_cast<int>(snapshotWidth * scale), static_cast<int>(snapshotHeight * scale)};
}

}  // namespace lumivo
