/*
 * Decodes embedded PNGs into wx images and bitmaps; a missing or undecodable picture comes back as
 * an invalid object, which callers can test with IsOk.
 */
#include "ResourceImages.h"

#include <wx/mstream.h>

#include <algorithm>

#include "ImageHandlers.h"
#include "Resources.h"

namespace lumivo {

wxImage LoadResourceImage(std::string_view name) {
    const std::span<const unsigned char> bytes = FindResource(name);
    if (bytes.empty()) return wxImage();
    EnsurePngHandler();
    // The stream reads the embedded bytes in place, without copying them.
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_PNG)) return wxImage();
    return image;
}

wxBitmap LoadResourceBitmap(std::string_view name, int width) {
    wxImage image = LoadResourceImage(name);
    if (!image.IsOk()) return wxBitmap();
    if (width > 0 && width != image.GetWidth()) {
        // Multiplied as long long to avoid int overflow, and divided last: 400x300 at width 100
        // gives height 75. A very flat picture, 1000x3 at width 100, would round down to 0, so the
        // height is kept at 1 or more.
        const int height = std::max(1, static_cast<int>(static_cast<long long>(image.GetHeight()) * width /
                                                         image.GetWidth()));
        image.Rescale(width, height, wxIMAGE_QUALITY_HIGH);
    }
    return wxBitmap(image);
}

}  // namespace lumivo
