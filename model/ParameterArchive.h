#pragma once
// The archive parameter file (".ppf"), the older file of one element's parameter set: a version tag
// followed by key/value pairs of archive strings, every value as text. Files tagged "LV6.0003" are
// written; "LV6.0002" and "LV6.0001" are read too, with the keys those versions knew.

#include <string>

namespace lumivo {

class CArchive;
class CNLSEParameter;

// The tag of every file written.
inline constexpr const char* kParameterArchiveTag = "LV6.0003";
// The message for a file of a version whose format is no longer read.
inline constexpr const char* kParameterArchiveTooOldMessage = "Format too old, cannot load parameters.";

// Writes the tag and the 378 pairs (266 typed values, then the 112 row expressions) and flushes.
// Archive and file errors leave as CArchiveException after part of the data has been written.
void WriteParameterArchive(CArchive& archive, const CNLSEParameter& set);

// Writes the set as an archive parameter file at path. The file at path is replaced only once the
// new one is complete; false (the old file untouched) when anything could not be written.
bool WriteParameterArchiveFile(const std::string& path, const CNLSEParameter& set);

// Reads a file of one of the three accepted tags into set: resets it to the table defaults, then
// takes the pairs in file order until the end of the data (a pair cut short is dropped). Returns
// false and leaves set unchanged for any other tag; a tag of a refused older version also shows
// kParameterArchiveTooOldMessage through Ui().MessageBox. That call may come from the propagation
// worker (the sub-elements of a loop mirror are loaded there); the user interface delivers it on
// its own thread. A file that ends inside its tag throws CArchiveException(endOfFile).
bool ReadParameterArchive(CArchive& archive, CNLSEParameter& set);

}  // namespace lumivo
