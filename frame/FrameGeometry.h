#pragma once
// The main frame's arithmetic, apart from its window: where the view goes inside the client area,
// the background gradient around it, and how big the backstage thumbnail of the window is.

#include <cstdint>
#include <vector>

namespace lumivo {

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const FrameRect&) const = default;
};

// The view inside the client area: inset 30 px left and right and 20 px top and bottom with the
// margin painted around it when the area is more than 100 px wide and high; otherwise the view
// fills the area and there is no margin.
struct ViewPlacement {
    FrameRect margin;  // empty without a margin
    FrameRect view;
};
ViewPlacement PlaceView(const FrameRect& area);

// The two background colours (0x00BBGGRR) of a visual theme: bottom, then top.
struct GradientColours {
    std::uint32_t bottom;
    std::uint32_t top;
};
GradientColours BackgroundColours(int themeId, std::uint32_t windowFace);
// The colour of each of the 64 horizontal bands from top to bottom (0x00BBGGRR): the top band has
// the top colour, the bottom band the bottom colour.
std::vector<std::uint32_t> GradientBands(const GradientColours& colours);
// The theme the frame paints with: the default row.
inline constexpr int kDefaultTheme = 0;

// The thumbnail of a snapshot fitted into a button: the snapshot scaled by the smaller of the
// height and width ratios, truncated to whole pixels.
struct ThumbnailSize {
    int width = 0, height = 0;
    bool operator==(const ThumbnailSize&) const = default;
};
ThumbnailSize FitThumbnail(int snapshotWidth, int snapshotHeight, int buttonWidth, int buttonHeight);

}  // namespace lumivo
