#pragma once
// A three-dimensional array of doubles addressed as data[i][j][k]; the parameter-variation
// results are kept in it. Indices are not checked. Owns its storage and is not copyable.

#include <cstddef>

namespace lumivo {

class CDoubleArray3D {
public:
    CDoubleArray3D() = default;
    ~CDoubleArray3D() { Free(); }
    CDoubleArray3D(const CDoubleArray3D&) = delete;
    CDoubleArray3D& operator=(const CDoubleArray3D&) = delete;

    // Keeps the storage (and answers false) when it already has exactly these sizes; otherwise
    // reallocates and answers true. New values are not initialised.
    bool Resize(int dim1, int dim2, int dim3);
    // Replaces any storage by dim1 x dim2 x dim3 uninitialised values. Throws std::bad_alloc
    // when the memory is not there or a size is negative; the array is then empty.
    void Allocate(int dim1, int dim2, int dim3);
    void Free();
    // Sets every value to 0; an empty array stays empty.
    void Zero();

    double*** data = nullptr;
    int dim1 = 0;
    int dim2 = 0;
    int dim3 = 0;

private:
    // data points into these: one block of row pointers per level and one block of values.
    double** m_rows = nullptr;
    double* m_values = nullptr;
    size_t m_count = 0;
};

}  // namespace lumivo
