#pragma once
// The binary archive form of one field (centre frequency, repetition rate, n complex samples), used
// by the binary propagation file and the older project files, and the reader of the field pair of
// an older project archive.

#include <cstdint>
#include <string>

namespace lumivo {

class CArchive;
class CDataArrayComplex;

// Writes f0 of the sample axis, the repetition rate and the n samples (16·(n + 1) bytes), then
// flushes the archive.
void WriteFieldToArchive(CArchive& ar, const CDataArrayComplex& field);

// Reads that form into an array that already has its n samples: the repetition rate, f0 as the
// centre frequency of the sample axis (its time window stays) and the samples. A form cut short
// throws CArchiveException(endOfFile) and leaves the array unchanged.
void ReadFieldFromArchive(CArchive& ar, CDataArrayComplex& field);

// Reads the field pair of an older project archive. archivePath is the path of the archive's file;
// folder receives its folder with a trailing separator. Untagged: value, then per field its count,
// its samples and its sample axis; returns true. Tagged: the version text; for "QOX.0001" and
// "QOX.0002" value, one count n and per field its sample axis and its archive form, returning false;
// any other text reads nothing more and returns true. A missing field reads nothing and returns true.
// A count the archive cannot back with data, or data cut short, throws CArchiveException(endOfFile); a
// count beyond kMaxFieldSamples or other than its axis's, or axis values the program never writes,
// throw CArchiveException(badSchema). Either leaves value, version and both fields unchanged (folder
// is set before anything is read).
bool SerializeFieldPair(CArchive& ar, const std::string& archivePath, int32_t& value,
                        CDataArrayComplex* field1, CDataArrayComplex* field2, bool untagged,
                        std::string& version, std::string& folder);

}  // namespace lumivo
