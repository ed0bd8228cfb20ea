#pragma once
// Where along a propagation a field was taken: distances in m over the whole run, inside the current
// element and inside the current round trip, and the step and round-trip counters. A plain value,
// copied freely; the engine advances it step by step and the document keeps one with its fields.

#include <cstdint>

namespace lumivo {

class CArchive;
class CXmlArchive;

class CPropagationPosition {
public:
    CPropagationPosition() = default;

    void Clear() { *this = CPropagationPosition(); }
    // Every distance and counter the same.
    bool operator==(const CPropagationPosition& other) const = default;
    // One solver step (or several) of length dz inside the current element.
    void AddStep(double dz, int steps) {
        accumulated_distance += dz;
        current_distance += dz;
        iterator_within_element += steps;
    }
    double GetAccumulatedDistance() const { return accumulated_distance; }
    double GetCurrentDistance() const { return current_distance; }
    int GetIteratorWithinElement() const { return iterator_within_element; }
    int GetRoundTrip() const { return iterator_roundtrip; }
    void ResetIteratorWithinElement() { iterator_within_element = 0; }
    void ResetCurrentDistance() { current_distance = 0.0; }
    void IncrementRoundTrip() { ++iterator_roundtrip; }

    // Binds the record "position" under (index, sub_index, field) for writing or reading.
    static void RegisterXml(CPropagationPosition& position, CXmlArchive& archive, int index, int sub_index,
                            int field);

    double accumulated_distance = 0.0;       // since the last Clear, over all elements and round trips
    double current_distance = 0.0;           // inside the current element
    double inside_roundtrip_distance = 0.0;  // inside the current round trip; only copied and stored
    int32_t iterator_within_element = 0;     // steps taken inside the current element
    int32_t iterator_roundtrip = 0;          // completed round trips
};

// The 32-byte archive form: the three distances, then the round-trip iterator and the iterator within
// the element (in that order). Reading past the end throws CArchiveException and leaves the
// position unchanged.
void StorePositionToArchive(CArchive& ar, const CPropagationPosition& position);
void LoadPositionFromArchive(CArchive& ar, CPropagationPosition& position);

}  // namespace lumivo
