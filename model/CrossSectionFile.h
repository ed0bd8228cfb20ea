#pragma once
// The cross-section file (".csf") of the rare-earth cross-section dialog: the 90 peak values of a
// CCrossSection as key/value pairs of archive strings, without a version tag.

#include <string>

namespace lumivo {

class CCrossSection;

// Writes the six values of each of the 15 peaks ("%g"). The file at path is replaced only once the
// new one is complete; false when it could not be written.
bool SaveCrossSectionFile(const std::string& path, const CCrossSection& crossSection);

// Reads pairs until the end of the file and stores the values of the peak keys it knows into
// crossSection's peaks; other keys and a pair cut short are skipped, values not named keep theirs.
// False (crossSection untouched) when the file cannot be opened.
bool LoadCrossSectionFile(const std::string& path, CCrossSection& crossSection);

}  // namespace lumivo
