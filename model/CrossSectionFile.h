#pragma once
// The cross-section file (".csf") of the rare-earth cross-section dialog: the 90 peak values of a
// CCrossSection as key/value pairs of archive strings, without a version tag.

#include <cstdint>
#include <string>

namespace lumivo {

class CCrossSection;

// Writes the six values of each of the 15 peaks ("%g"). The file at path is replaced only once the
// new one is complete; false when it could not be written.
bool SaveCrossSectionFile(const std::string& path, const CCrossSection& crossSection);

// A file written here holds 90 short pairs, about 6 KiB; even 90 pairs of the longest short strings
// (254 wide characters each) stay below 100 KiB. A larger file is no cross-section file and is refused
// unread.
constexpr uint64_t kMaxCrossSectionFileBytes = uint64_t{256} << 10;

// Reads pairs until the end of the file and stores the values of the peak keys it knows into
// crossSection's peaks; other keys and a pair cut short are skipped, values not named keep theirs.
// False (crossSection untouched) when the file cannot be opened, is larger than
// kMaxCrossSectionFileBytes or holds none of the peak keys.
bool LoadCrossSectionFile(const std::string& path, CCrossSection& crossSection);

}  // namespace lumivo
