/*
 * Counts the sample bytes of both fields together, two doubles per complex sample.
 */
#include "CDocumentData.h"

namespace lumivo {

size_t CDocumentData::GetSampleBytes() const {
    const size_t perSample = 2 * sizeof(double);
    return (static_cast<size_t>(FirstField.GetSize()) + static_cast<size_t>(SecondField.GetSize())) * perSample;
}

}  // namespace lumivo
