#pragma once
// Archive steps that turn the archive's exceptions into one fail flag. Once the flag is set, every
// later step does nothing, so a reader or writer runs a whole sequence and tests the flag once at its
// end. A failed step leaves its target as far as it was filled (the readers below fill nothing then).

#include <cstdint>
#include <string>

namespace lumivo {

class CArchive;
class CDataArrayComplex;
class CDataAxisTimeFrequency;
class CPropagationPosition;

void SafeArchiveReadInt(int32_t& target, CArchive& ar, bool& failed);
// One byte; any value but 0 is true.
void SafeArchiveReadBool(bool& target, CArchive& ar, bool& failed);
void SafeArchiveReadDouble(double& target, CArchive& ar, bool& failed);
// An archive string (wide or narrow) as UTF-8.
void SafeArchiveReadString(std::string& target, CArchive& ar, bool& failed);
// Reads the archive form of a field into an array that already has its sample count.
void SafeArchiveReadField(CDataArrayComplex& target, CArchive& ar, bool& failed);
void SafeArchiveReadAxis(CDataAxisTimeFrequency& target, CArchive& ar, bool& failed);
void SafeArchiveReadPosition(CPropagationPosition& target, CArchive& ar, bool& failed);

void SafeArchiveWriteInt(int32_t source, CArchive& ar, bool& failed);
void SafeArchiveWriteField(const CDataArrayComplex& source, CArchive& ar, bool& failed);
void SafeArchiveWriteAxis(const CDataAxisTimeFrequency& source, CArchive& ar, bool& failed);
void SafeArchiveWritePosition(const CPropagationPosition& source, CArchive& ar, bool& failed);

}  // namespace lumivo
