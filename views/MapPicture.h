#pragma once
// The picture of a map panel, without a window: the map resampled to the plot area's pixels and each
// pixel coloured through a colour table, the map's first row at the bottom. The view copies the
// packed colours into a bitmap unscaled.

#include <cstdint>
#include <vector>

#include "CMapBuffer.h"
#include "CViewSettings.h"

namespace lumivo {

// How values become colours: the colour map, the number of colours and the scale of CColorTable.
struct MapColourScale {
    int colorMapId = 3;
    int colorCount = 1024;
    bool logarithmic = false;
    double referenceLevel = 0.0;  // dB
    double dynamicRange = 30.0;   // dB
    double lowerClip = 0.0;       // per cent of the range
    double upperClip = 100.0;
};

// colormap_ID of the panel within the colour maps, else 3 ("rgb down to white").
int ColorMapOf(const CViewSettings& settings, int panel);

// The extremes of the map's values, a value that is not finite counting as 0 (minimum from 1e100,
// maximum from the first value). 0 and 0 for an empty map.
void FindMapRange(const CMapBuffer& map, double& minimum, double& maximum);

// Resamples map (values from minimum to maximum) to width × height pixels with the filter into
// scratch, whose memory is kept from one picture to the next, and writes one packed colour
// 0xFFRRGGBB per pixel into pixels, row by row from the top: pixel (x, j) shows map value
// (x, height − 1 − j). False, with pixels empty, for an empty map or picture.
bool BuildMapPicture(const CMapBuffer& map, double minimum, double maximum, int width, int height, int filterId,
                     const MapColourScale& scale, CMapBuffer& scratch, std::vector<uint32_t>& pixels);

}  // namespace lumivo
