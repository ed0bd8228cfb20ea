#include "CDocumentData.h"

namespace lumivo {

size_t CDocumentData::GetSampleBytes() const {
    const size_t perSample = 2 * sizeof(double);
    return (static_cast<size_t>(FirstField.GetSize()) + static_cast<size_t>(SecondField.GetSize())) *
           perSample;
}

void CDocumentData::AssignForStorage(const CDocumentData& other) {
    if (this == &other) return;
    FirstField.AssignForStorage(other.FirstField);
    SecondField.AssignForStorage(other.SecondField);
    Position = other.Position;
    bUseSecondField = other.bUseSecondField;
}

}  // namespace lumivo
