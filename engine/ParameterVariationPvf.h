#pragma once
// The older result file of a parameter variation (".pvf", read only): the version tag "PVF.0001"
// and the definition of the one or two axes, read straight into the record.

#include <string>

namespace lumivo {

class CArchive;
class CParameterVariationSettings;

inline constexpr const char* kPvfVersionTag = "PVF.0001";

// Reads the definition from the archive. False when a field is missing, the tag differs, or a count
// or a number of points is negative; the record is then unchanged. Element flags beyond the ten
// elements are read and dropped.
bool ReadParameterVariationPvf(CArchive& archive, CParameterVariationSettings& settings);
// The same from a file; false when it cannot be opened.
bool ReadParameterVariationPvfFile(const std::string& path, CParameterVariationSettings& settings);

}  // namespace lumivo
