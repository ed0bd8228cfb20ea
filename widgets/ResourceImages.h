#pragma once
// The program's embedded pictures (res/*.png) as wx images.

#include <wx/bitmap.h>
#include <wx/image.h>

#include <string_view>

namespace lumivo {

// The embedded PNG of that name ("about.png") decoded; an invalid image when there is none.
wxImage LoadResourceImage(std::string_view name);
// As LoadResourceImage, scaled to `width` pixels with its aspect kept when width > 0.
wxBitmap LoadResourceBitmap(std::string_view name, int width = 0);

}  // namespace lumivo
