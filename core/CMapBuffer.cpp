#include "CMapBuffer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include "CommonUtilities.h"
#include "MapResampling.h"
#include "NumberText.h"

namespace lumivo {

namespace {

constexpr std::align_val_t kAlignment{128};

// Below this many multiply-adds a pass is not worth the threads.
constexpr long kParallelWorkThreshold = 1L << 16;

size_t ElementCount(const CMapBuffer& map) {
    return static_cast<size_t>(map.m_width) * static_cast<size_t>(map.m_height);
}

// Runs body(i) for i in [0, count) with indices handed out one at a time to the threads.
template <typename Body>
void ParallelForDynamic(int count, Body body) {
    const int threads = std::min<int>(std::max(1u, std::thread::hardware_concurrency()), count);
    std::atomic<int> next{0};
    const auto worker = [&]() {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) body(i);
    };
    std::vector<std::thread> pool;
    pool.reserve(threads > 0 ? threads - 1 : 0);
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& thread : pool) thread.join();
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

    // Only the rows that the vertical pass reads are resampled horizontally.
    const int firstRow = rowBounds[0];
    const int endRow = rowBounds[2 * static_cast<size_t>(newHeight - 1)] +
                       rowBounds[2 * static_cast<size_t>(newHeight - 1) + 1];

    CMapBuffer intermediate;
    const CMapBuffer* source = this;
    if (newWidth != m_width) {
        for (int y = 0; y < newHeight; ++y) rowBounds[2 * static_cast<size_t>(y)] -= firstRow;
        if (!intermediate.Allocate(newWidth, endRow - firstRow)) return false;
        intermediate.ResampleHorizontal(*this, firstRow, columnKsize, columnBounds, columnWeights);
        intermediate.m_min = m_min;
        intermediate.m_max = m_max;
        source = &intermediate;
    }
    if (newHeight != m_height) {
        CMapBuffer target;
        if (!target.Allocate(newWidth, newHeight)) return false;
        target.ResampleVertical(*source, rowKsize, rowBounds, rowWeights);
        target.m_min = m_min;
        target.m_max = m_max;
        *this = std::move(target);
    } else if (source == &intermediate) {
        *this = std::move(intermediate);
    }
    return true;
}

void CMapBuffer::ResampleHorizontal(const CMapBuffer& source, int rowOffset, int ksize,
                                    const std::vector<int>& bounds, const std::vector<double>& weights) {
    const size_t sourceHeight = static_cast<size_t>(source.m_height);
    for (int x = 0; x < m_width; ++x) {
        const int first = bounds[2 * static_cast<size_t>(x)];
        const int count = bounds[2 * static_cast<size_t>(x) + 1];
        const double* w = &weights[static_cast<size_t>(x) * ksize];
        double* column = m_data + static_cast<size_t>(x) * m_height;
        for (int i = 0; i < m_height; ++i) {
            const double* in = source.m_data + static_cast<size_t>(first) * sourceHeight + rowOffset + i;
            double sum = 0.0;
            for (int k = 0; k < count; ++k) sum = std::fma(w[k], in[k * sourceHeight], sum);
            column[i] = sum;
        }
    }
}

void CMapBuffer::ResampleVertical(const CMapBuffer& source, int ksize, const std::vector<int>& bounds,
                                  const std::vector<double>& weights) {
    const size_t sourceHeight = static_cast<size_t>(source.m_height);
    const auto row = [&](int y) {
        const int first = bounds[2 * static_cast<size_t>(y)];
        const int count = bounds[2 * static_cast<size_t>(y) + 1];
        const double* w = &weights[static_cast<size_t>(y) * ksize];
        for (int x = 0; x < m_width; ++x) {
            const double* in = source.m_data + static_cast<size_t>(x) * sourceHeight + first;
            double sum = 0.0;
            for (int k = 0; k < count; ++k) sum = std::fma(w[k], in[k], sum);
            m_data[static_cast<size_t>(x) * m_height + y] = sum;
        }
    };
    // Each output row is written by exactly one thread; the source and tables are only read.
    if (static_cast<long>(m_width) * m_height * ksize < kParallelWorkThreshold) {
        for (int y = 0; y < m_height; ++y) row(y);
    } else {
        ParallelForDynamic(m_height, row);
    }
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
