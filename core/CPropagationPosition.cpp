/*
 * Moves a position between memory and its two stored forms, a named XML record and a packed binary
 * record. The XML side binds members by address, so the position must outlive those bindings. The
 * binary writer and reader share no layout table: the order of the writes and the byte offsets of
 * the reads must change together.
 */
#include "CPropagationPosition.h"

#include <cstring>

#include "CArchive.h"
#include "CXmlArchive.h"

namespace lumivo {

namespace {
// 3 * 8 + 2 * 4 = 32 bytes. CPropagationFile::FrameBytes counts on this size: 16 (n + 3) is these
// 32 bytes, 16 for a field's two leading doubles and 16 per sample.
constexpr size_t kArchiveSize = 3 * sizeof(double) + 2 * sizeof(int32_t);
}

void CPropagationPosition::RegisterXml(CPropagationPosition& position, CXmlArchive& archive, int index,
                                       int sub_index, int field) {
    const CXmlRecordKey key("position", index, sub_index, field);
    archive.RegisterDouble(&position.accumulated_distance, key, "accumulated_distance");
    archive.RegisterDouble(&position.current_distance, key, "current_distance");
    archive.RegisterLong(&position.iterator_within_element, key, "iterator_within_element");
    archive.RegisterLong(&position.iterator_roundtrip, key, "iterator_roundtrip");
    archive.RegisterDouble(&position.inside_roundtrip_distance, key, "inside_roundtrip_distance");
}

void StorePositionToArchive(CArchive& ar, const CPropagationPosition& position) {
    ar.WriteDouble(position.accumulated_distance);
    ar.WriteDouble(position.current_distance);
    ar.WriteDouble(position.inside_roundtrip_distance);
    ar.WriteInt32(position.iterator_roundtrip);
    ar.WriteInt32(position.iterator_within_element);
}

void LoadPositionFromArchive(CArchive& ar, CPropagationPosition& position) {
    // Read the whole record first, so that a record cut short leaves the position as it was.
    unsigned char bytes[kArchiveSize];
    ar.Read(bytes, sizeof bytes);
    CPropagationPosition read;
    std::memcpy(&read.accumulated_distance, bytes, 8);
    std::memcpy(&read.current_distance, bytes + 8, 8);
    std::memcpy(&read.inside_roundtrip_distance, bytes + 16, 8);
    // The round-trip counter comes first here, unlike in the class; swapping the offsets would
    // exchange the counters without any error.
    std::memcpy(&read.iterator_roundtrip, bytes + 24, 4);
    std::memcpy(&read.iterator_within_element, bytes + 28, 4);
    position = read;
}

}  // namespace lumivo
