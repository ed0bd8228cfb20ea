#pragma once
// Points, sizes and rectangles in device units (pixels), as the axis drawing and the plot layout
// exchange them with the painters of the user interface.

namespace lumivo {

struct DevicePoint {
    int x = 0;
    int y = 0;
    bool operator==(const DevicePoint&) const = default;
};

struct DeviceSize {
    int cx = 0;
    int cy = 0;
    bool operator==(const DeviceSize&) const = default;
};

// Right and bottom are exclusive edges, as in the window rectangles of the user interface.
struct DeviceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Swaps the edges where needed so that left <= right and top <= bottom.
    void Normalize();
    bool operator==(const DeviceRect&) const = default;
};

inline void DeviceRect::Normalize() {
    if (left > right) {
        const int swap = left;
        left = right;
        right = swap;
    }
    if (top > bottom) {
        const int swap = top;
        top = bottom;
        bottom = swap;
    }
}

}  // namespace lumivo
