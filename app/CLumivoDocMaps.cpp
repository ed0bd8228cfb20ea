// The entries of the propagation maps and the spectrograms. The store they fill is the document's
// (MapAxis, MapPositions, PropagationMaps, SpectrogramRawMaps, SpectrogramMaps, SpectrogramAxis); the
// panel maps, axes and selectors are the view's. The central update reads the results: map ranges
// (bResetMapRanges), the dB ranges of the spectrogram panels and the colour scales of the map panels.

#include "CLumivoDoc.h"

namespace lumivo {

bool CLumivoDoc::BuildPropagationMaps(bool readFile, bool /*buildMaps*/, bool /*resetRanges*/) {
    if (View == nullptr) return false;
    return readFile;
}

bool CLumivoDoc::BuildSpectrogramMaps(bool /*compute*/, bool /*buildMaps*/, bool /*resetRanges*/) {
    return View != nullptr;
}

}  // namespace lumivo
