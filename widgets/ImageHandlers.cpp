/*
 * Looks for a PNG handler first, so repeated calls add no second one.
 */
#include "ImageHandlers.h"

#include <wx/image.h>

namespace lumivo {

void EnsurePngHandler() {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
}

}  // namespace lumivo
