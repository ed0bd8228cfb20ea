/*
 * Gives the sample memory of a document's data, copies the data for storage and tests two states
 * for equality. The comparison is exact, with no tolerance.
 */
#include "CDocumentData.h"

#include <cmath>
#include <cstring>

namespace lumivo {

size_t CDocumentData::GetSampleBytes() const {
    // A complex sample is two doubles, so two fields of 1024 samples give 2048 × 16 = 32768 bytes.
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

namespace {

bool SameSamples(const CDataArrayComplex& a, const CDataArrayComplex& b) {
    if (a.GetSize() != b.GetSize()) return false;
    // Empty arrays are equal without a look at their sample pointers.
    if (a.GetSize() == 0) return true;
    // Compares bytes, not numbers, so 0.0 and −0.0 differ while NaNs with the same bits match.
    return std::memcmp(a.GetSamples(), b.GetSamples(),
                       static_cast<size_t>(a.GetSize()) * 2 * sizeof(double)) == 0;
}

// The grid's step; two steps that are not numbers (a grid of one sample) count as the same.
bool SameStep(const CDataArrayComplex& a, const CDataArrayComplex& b) {
    const double x = a.sample_axis.GetTimeStep();
    const double y = b.sample_axis.GetTimeStep();
    return x == y || (std::isnan(x) && std::isnan(y));
}

}  // namespace

bool CDocumentData::HoldsSameAs(const CDocumentData& other) const {
    // The cheap comparisons come first, so the samples are read only when flag and position agree.
    return bUseSecondField == other.bUseSecondField && Position == other.Position &&
           SameSamples(FirstField, other.FirstField) && SameSamples(SecondField, other.SecondField) &&
           SameStep(FirstField, other.FirstField);
}

}  // namespace lumivo
