/*
 * Builds the array from three allocations: plane pointers, row pointers and one contiguous block
 * of values, which Zero can fill in a single run. Allocate sets the members only after all three
 * succeed. Free restores the empty state.
 */
#include "CDoubleArray3D.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace lumivo {

bool CDoubleArray3D::Resize(int newDim1, int newDim2, int newDim3) {
    // Testing data makes a first Resize(0, 0, 0) allocate, although the sizes already match.
    if (data && dim1 == newDim1 && dim2 == newDim2 && dim3 == newDim3) return false;
    Free();
    Allocate(newDim1, newDim2, newDim3);
    return true;
}

void CDoubleArray3D::Allocate(int newDim1, int newDim2, int newDim3) {
    Free();
    if (newDim1 < 0 || newDim2 < 0 || newDim3 < 0) throw std::bad_alloc();
    const size_t planes = static_cast<size_t>(newDim1);
    const size_t rows = planes * static_cast<size_t>(newDim2);  // below 2^62, no overflow
    // Dividing the limit avoids overflow in the product; newDim3 > 0 prevents division by zero.
    if (newDim3 > 0 && rows > SIZE_MAX / sizeof(double) / static_cast<size_t>(newDim3))
        throw std::bad_alloc();
    const size_t count = rows * static_cast<size_t>(newDim3);

    double*** top = new double**[planes];
    double** middle = nullptr;
    double* values = nullptr;
    try {
        middle = new double*[rows];
        values = new double[count];
    } catch (...) {
        // Still null if its own allocation failed, which delete[] accepts.
        delete[] middle;
        delete[] top;
        throw;
    }
    // For 2 x 3 x 4, data[1][2] is middle[5], which points to values + 20.
    for (size_t i = 0; i < planes; ++i) top[i] = middle + i * static_cast<size_t>(newDim2);
    for (size_t r = 0; r < rows; ++r) middle[r] = values + r * static_cast<size_t>(newDim3);

    data = top;
    m_rows = middle;
    m_values = values;
    m_count = count;
    dim1 = newDim1;
    dim2 = newDim2;
    dim3 = newDim3;
}

void CDoubleArray3D::Free() {
    delete[] m_values;
    delete[] m_rows;
    delete[] data;
    m_values = nullptr;
    m_rows = nullptr;
    data = nullptr;
    m_count = 0;
    dim1 = dim2 = dim3 = 0;
}

void CDoubleArray3D::Zero() {
    if (m_values) std::fill(m_values, m_values + m_count, 0.0);
}

}  // namespace lumivo
