/*
 * Turns map values into packed pixel colours. BuildMapPicture resamples the map, sets up one
 * colour table and colours the picture columns in parallel; its value range can come from
 * FindMapRange and its colour map id from ColorMapOf.
 */
#include "MapPicture.h"

#include <cmath>

#include "CColorTable.h"
#include "ParallelLoop.h"

namespace lumivo {

namespace {
// Columns per chunk of the colouring loop.
constexpr int kColumnsPerChunk = 16;
}  // namespace

int ColorMapOf(const CViewSettings& settings, int panel) {
    if (panel < 0 || panel >= kPanelCount) return 3;
    const int id = settings.colormap_ID[panel];
    return id >= 0 && id < kColorMapCount ? id : 3;
}

void FindMapRange(const CMapBuffer& map, double& minimum, double& maximum) {
    minimum = 0.0;
    maximum = 0.0;
    if (map.IsEmpty()) return;
    const long count = static_cast<long>(map.m_width) * map.m_height;
    const auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
    minimum = 1e100;
    maximum = finite(map.m_data[0]);
    // The values 5, NaN and 7 give a range from 0 to 7, because the NaN is read as 0.
    for (long k = 0; k < count; ++k) {
        const double v = finite(map.m_data[k]);
        if (v < minimum) minimum = v;
        if (v > maximum) maximum = v;
    }
}

bool BuildMapPicture(const CMapBuffer& map, double minimum, double maximum, int width, int height, int filterId,
                     const MapColourScale& scale, CMapBuffer& scratch, std::vector<uint32_t>& pixels) {
    pixels.clear();
    if (map.IsEmpty() || width <= 0 || height <= 0) return false;
    if (!map.ResampleInto(scratch, width, height, filterId)) return false;
    CColorTable table(0);
    table.SetColorMap(scale.colorMapId);
    table.SetRange(scale.colorCount, minimum, maximum, scale.logarithmic, scale.referenceLevel, scale.dynamicRange,
                   scale.lowerClip, scale.upperClip);
    // Sized before the loop, since the chunks write concurrently. Each picture column belongs to
    // one chunk, so no two threads write the same element.
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Each map column is contiguous; its colours go to one picture column, bottom row first.
    ParallelForChunks(width, kColumnsPerChunk, GetParallelThreadCount(), [&](int begin, int end, int) {
        for (int x = begin; x < end; ++x) {
            const double* column = scratch.m_data + static_cast<size_t>(x) * static_cast<size_t>(height);
            // In a picture 4 wide and 3 high, column x = 1 writes y = 0 to index 2 * 4 + 1 = 9, in
            // the bottom row, and y = 2 to index 1, in the top row.
            for (int y = 0; y < height; ++y)
                pixels[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + x] = table.ColorOf(column[y]);
        }
    });
    return true;
}

}  // namespace lumivo
