#include "CMapBuffer.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "CommonUtilities.h"
#include "MapResampling.h"
#include "NumberText.h"
#include "ParallelLoop.h"

namespace lumivo {

namespace {

constexpr std::align_val_t kAlignment{128};

// Below this many multiply-adds a pass is not worth the threads.
constexpr long kParallelWorkThreshold = 1L << 16;

// The passes are bound by multiply-adds: on processors with FMA units they run in a clone built for
// them (vectorised, the fused multiply-add inline), elsewhere in the plain build, whose std::fma is
// a library call. Both round each multiply-add once, so the results are the same bit for bit.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define LUMIVO_FMA_CLONES __attribute__((target_clones("fma", "default")))
#else
#define LUMIVO_FMA_CLONES
#endif

// Maps of a propagation run reach hundreds of megabytes. Backed by 2 MiB pages they are faulted in
// and, above all, given back to the system many times faster than in 4 KiB pages, which otherwise
// takes longer than resampling such a map. Only a hint: where the system does not take it, nothing
// changes.
void AdviseHugePages(void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    if (bytes < 4 * kHugePage) return;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

size_t ElementCount(const CMapBuffer& map) {
    return static_cast<size_t>(map.m_width) * static_cast<size_t>(map.m_height);
}

// The coefficient table of one pass (PrecomputeResampleCoefficients).
struct PassTable {
    int ksize;
    const int* bounds;      // first input and count per output
    const double* weights;  // ksize per output
};

// Every sum below runs k = 0, 1, ... from 0 with one fused multiply-add per term, whatever the order
// of the loops around it, so a value does not depend on how the work is split.

// Output column x of the pass along the columns: out[i] (rows rows) = Σ_k w_xk · in(first_x + k,
// rowOffset + i).
LUMIVO_FMA_CLONES void HorizontalColumn(double* out, int rows, const double* in, size_t inHeight,
                                        int rowOffset, PassTable table, int x) {
    // Rows in blocks whose sums stay in registers over the whole k loop.
    constexpr int kBlock = 16;
    const int first = table.bounds[2 * static_cast<size_t>(x)];
    const int count = table.bounds[2 * static_cast<size_t>(x) + 1];
    const double* w = table.weights + static_cast<size_t>(x) * table.ksize;
    const double* source = in + static_cast<size_t>(first) * inHeight + rowOffset;
    int i = 0;
    for (; i + kBlock <= rows; i += kBlock) {
        double sum[kBlock] = {};
        for (int k = 0; k < count; ++k) {
            const double* row = source + k * inHeight + i;
            const double weight = w[k];
            for (int b = 0; b < kBlock; ++b) sum[b] = std::fma(weight, row[b], sum[b]);
        }
        for (int b = 0; b < kBlock; ++b) out[i + b] = sum[b];
    }
    for (; i < rows; ++i) {
        double sum = 0.0;
        for (int k = 0; k < count; ++k) sum = std::fma(w[k], source[k * inHeight + i], sum);
        out[i] = sum;
    }
}

// One column of the pass along the rows: out[y] (height rows) = Σ_k w_yk · in[first_y + k].
LUMIVO_FMA_CLONES void VerticalColumn(double* out, int height, const double* in, PassTable table) {
    for (int y = 0; y < height; ++y) {
        const int first = table.bounds[2 * static_cast<size_t>(y)];
        const int count = table.bounds[2 * static_cast<size_t>(y) + 1];
        const double* w = table.weights + static_cast<size_t>(y) * table.ksize;
        double sum = 0.0;
        for (int k = 0; k < count; ++k) sum = std::fma(w[k], in[first + k], sum);
        out[y] = sum;
    }
}

// Threads for a pass of work multiply-adds over width output columns.
int ThreadsFor(long work, int width) {
    return work < kParallelWorkThreshold ? 1 : std::clamp(GetParallelThreadCount(), 1, width);
}

// Runs columns(begin, end, slot) over the output columns [0, width) on threads threads (slot 0 the
// calling thread), in chunks of neighbouring columns: neighbours share most of their inputs, which
// then stay in the cache. Every output column is written by one thread only.
template <typename Columns>
void ForOutputColumns(int width, int threads, Columns columns) {
    if (threads <= 1) {
        columns(0, width, 0);
        return;
    }
    ParallelForChunks(width, std::max(1, width / (8 * threads)), threads, columns);
}

}  // namespace

CMapBuffer::CMapBuffer(const CMapBuffer& other) { *this = other; }

CMapBuffer& CMapBuffer::operator=(const CMapBuffer& other) {
    if (this == &other) return *this;
    CopyDataFrom(other);
    m_min = other.m_min;
    m_max = other.m_max;
    return *this;
}

CMapBuffer::CMapBuffer(CMapBuffer&& other) noexcept
    : m_min(other.m_min),
      m_max(other.m_max),
      m_width(std::exchange(other.m_width, 0)),
      m_height(std::exchange(other.m_height, 0)),
      m_data(std::exchange(other.m_data, nullptr)) {}

CMapBuffer& CMapBuffer::operator=(CMapBuffer&& other) noexcept {
    if (this == &other) return *this;
    Free();
    m_min = other.m_min;
    m_max = other.m_max;
    m_width = std::exchange(other.m_width, 0);
    m_height = std::exchange(other.m_height, 0);
    m_data = std::exchange(other.m_data, nullptr);
    return *this;
}

bool CMapBuffer::Allocate(int newWidth, int newHeight) {
    Free();
    if (newWidth <= 0 || newHeight <= 0) return false;
    const size_t count = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight);
    if (count > SIZE_MAX / sizeof(double)) return false;
    m_data = static_cast<double*>(::operator new[](count * sizeof(double), kAlignment, std::nothrow));
    if (!m_data) return false;
    AdviseHugePages(m_data, count * sizeof(double));
    m_width = newWidth;
    m_height = newHeight;
    return true;
}

void CMapBuffer::Free() {
    if (m_data) ::operator delete[](m_data, kAlignment);
    m_data = nullptr;
    m_width = 0;
    m_height = 0;
}

void CMapBuffer::CopyDataFrom(const CMapBuffer& source) {
    if (this == &source) return;
    Free();
    if (!source.m_data || !Allocate(source.m_width, source.m_height)) return;
    std::copy(source.m_data, source.m_data + ElementCount(source), m_data);
}

bool CMapBuffer::Resample(int newWidth, int newHeight, int filterId) {
    if (newWidth == m_width && newHeight == m_height)
        return GetResampleFilter(filterId) != nullptr && m_data != nullptr && newWidth > 0 && newHeight > 0;
    CMapBuffer target;
    if (!ResampleInto(target, newWidth, newHeight, filterId)) return false;
    *this = std::move(target);
    return true;
}

bool CMapBuffer::ResampleInto(CMapBuffer& target, int newWidth, int newHeight, int filterId) const {
    if (&target == this) return false;
    const ResampleFilter* filter = GetResampleFilter(filterId);
    if (!filter) return false;
    // Nothing to interpolate from, or nothing to interpolate to.
    if (!m_data || newWidth <= 0 || newHeight <= 0) return false;

    std::vector<int> columnBounds, rowBounds;
    std::vector<double> columnWeights, rowWeights;
    const int columnKsize = PrecomputeResampleCoefficients(m_width, 0.0f, static_cast<float>(m_width),
                                                           newWidth, *filter, columnBounds, columnWeights);
    if (columnKsize == 0) return false;
    const int rowKsize = PrecomputeResampleCoefficients(m_height, 0.0f, static_cast<float>(m_height),
                                                        newHeight, *filter, rowBounds, rowWeights);
    if (rowKsize == 0) return false;

    const bool horizontal = newWidth != m_width;
    const bool vertical = newHeight != m_height;
    if (!horizontal && !vertical) {
        if (target.m_width != m_width || target.m_height != m_height || !target.m_data)
            if (!target.Allocate(m_width, m_height)) return false;
        std::copy(m_data, m_data + ElementCount(*this), target.m_data);
        target.m_min = m_min;
        target.m_max = m_max;
        return true;
    }

    // Only the rows that the pass along the rows reads are resampled along the columns.
    const int firstRow = rowBounds[0];
    const int endRow = rowBounds[2 * static_cast<size_t>(newHeight - 1)] +
                       rowBounds[2 * static_cast<size_t>(newHeight - 1) + 1];
    const int rows = endRow - firstRow;
    for (int y = 0; y < newHeight; ++y) rowBounds[2 * static_cast<size_t>(y)] -= firstRow;
    const PassTable columnTable{columnKsize, columnBounds.data(), columnWeights.data()};
    const PassTable rowTable{rowKsize, rowBounds.data(), rowWeights.data()};

    // Without the pass along the rows its intermediate result, the resampled rows, is the map. A
    // target of the right size keeps its memory.
    const int targetHeight = vertical ? newHeight : rows;
    if (target.m_width != newWidth || target.m_height != targetHeight || !target.m_data)
        if (!target.Allocate(newWidth, targetHeight)) return false;
    target.m_min = m_min;
    target.m_max = m_max;

    // Both passes column by column: an output column of the pass along the columns goes straight
    // into the pass along the rows while it is in the cache, instead of through a whole intermediate
    // map. Each thread has its own column buffer.
    const long work =
        static_cast<long>(newWidth) * ((horizontal ? static_cast<long>(rows) * columnKsize : 0) +
                                       (vertical ? static_cast<long>(newHeight) * rowKsize : 0));
    const int threads = ThreadsFor(work, newWidth);
    std::vector<std::vector<double>> buffers;
    try {
        if (horizontal && vertical)
            buffers.assign(static_cast<size_t>(threads), std::vector<double>(static_cast<size_t>(rows)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const size_t height = static_cast<size_t>(m_height);
    ForOutputColumns(newWidth, threads, [&](int begin, int end, int slot) {
        for (int x = begin; x < end; ++x) {
            double* out = target.m_data + static_cast<size_t>(x) * target.m_height;
            if (!vertical) {
                HorizontalColumn(out, rows, m_data, height, firstRow, columnTable, x);
            } else if (!horizontal) {
                VerticalColumn(out, newHeight, m_data + static_cast<size_t>(x) * height + firstRow, rowTable);
            } else {
                double* column = buffers[static_cast<size_t>(slot)].data();
                HorizontalColumn(column, rows, m_data, height, firstRow, columnTable, x);
                VerticalColumn(out, newHeight, column, rowTable);
            }
        }
    });
    return true;
}

void CMapBuffer::ResampleHorizontal(const CMapBuffer& source, int rowOffset, int ksize,
                                    const std::vector<int>& bounds, const std::vector<double>& weights) {
    const PassTable table{ksize, bounds.data(), weights.data()};
    const size_t sourceHeight = static_cast<size_t>(source.m_height);
    const int threads = ThreadsFor(static_cast<long>(m_width) * m_height * ksize, m_width);
    ForOutputColumns(m_width, threads, [&](int begin, int end, int) {
        for (int x = begin; x < end; ++x)
            HorizontalColumn(m_data + static_cast<size_t>(x) * m_height, m_height, source.m_data,
                             sourceHeight, rowOffset, table, x);
    });
}

void CMapBuffer::ResampleVertical(const CMapBuffer& source, int ksize, const std::vector<int>& bounds,
                                  const std::vector<double>& weights) {
    const PassTable table{ksize, bounds.data(), weights.data()};
    const size_t sourceHeight = static_cast<size_t>(source.m_height);
    const int threads = ThreadsFor(static_cast<long>(m_width) * m_height * ksize, m_width);
    ForOutputColumns(m_width, threads, [&](int begin, int end, int) {
        for (int x = begin; x < end; ++x)
            VerticalColumn(m_data + static_cast<size_t>(x) * m_height, m_height,
                           source.m_data + static_cast<size_t>(x) * sourceHeight, table);
    });
}

void CMapBuffer::CopyToClipboard(bool toComma) const {
    std::string text;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const double v = At(x, y);
            text += std::isfinite(v) ? FormatC("%g", v) : NonFiniteText(v);
            text += x + 1 < m_width ? "\t" : "\n";
        }
    }
    CopyTextToClipboard(text, toComma);
}

}  // namespace lumivo
