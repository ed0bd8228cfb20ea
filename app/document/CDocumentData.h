#pragma once
// The state of the document's fields: the first and the second field, the propagation position and
// whether the second field takes part. The document holds the current one, and its undo and restore
// stacks hold earlier ones. Copies are deep; moves hand the sample buffers over.

#include <cstddef>

#include "CDataArrayComplex.h"
#include "CPropagationPosition.h"

namespace lumivo {

class CDocumentData {
public:
    // Two empty fields, a cleared position, the second field not in use.
    CDocumentData() = default;
    CDocumentData(const CDocumentData& other) = default;
    CDocumentData& operator=(const CDocumentData& other) = default;
    CDocumentData(CDocumentData&& other) noexcept = default;
    CDocumentData& operator=(CDocumentData&& other) noexcept = default;
    virtual ~CDocumentData() = default;

    // The bytes the samples of both fields take.
    size_t GetSampleBytes() const;
    // Assignment for a snapshot that is stored and not read soon: the samples go past the caches.
    void AssignForStorage(const CDocumentData& other);
    // Whether other holds the same samples on grids of the same size, the same position and the same
    // use-second-field flag: a command that leaves this true has changed nothing worth a step of undo.
    bool HoldsSameAs(const CDocumentData& other) const;

    CDataArrayComplex FirstField;
    CDataArrayComplex SecondField;
    CPropagationPosition Position;
    // 0 or 1; stored under the key "bUseSecondField".
    int bUseSecondField = 0;
};

}  // namespace lumivo
