#pragma once
// wxWidgets reads and writes PNG only after its handler was added; the pictures, the clipboard
// pictures and the image export need it.

namespace lumivo {

// Adds the PNG handler once; UI thread.
void EnsurePngHandler();

}  // namespace lumivo
