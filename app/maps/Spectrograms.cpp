#include "Spectrograms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "CDataArrayComplex.h"
#include "CPlotRangeSelector.h"
#include "CommonUtilities.h"
#include "MemoryBudget.h"
#include "NumberText.h"
#include "ParallelLoop.h"
#include "StatusMilestones.h"
#include "UiServices.h"
#include "WavelengthPoints.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lumivo {

namespace {

// Gate positions handed to a thread at a time.
constexpr int kPositionsPerChunk = 8;

// A selection limited to the samples 0 .. n − 1; width 0 when nothing of it is left.
struct Selection {
    int first = 0;
    int last = -1;
    int Width() const { return std::max(last - first + 1, 0); }
};

Selection SelectionOf(const CPlotRangeSelector& selector, int n) {
    return {std::max(selector.GetFirstSelected(), 0), std::min(selector.GetLastSelected(), n - 1)};
}

// |s_y|² of the n complex samples s into column; returns the largest. The raw spectrogram is far
// larger than the caches and each column is written once, so where the processor allows the values
// go past the cache to memory: half the memory traffic of ordinary stores.
double StoreIntensities(const double* s, double* column, size_t n) {
    double top = 0.0;
    size_t y = 0;
#if defined(__SSE2__)
    if (reinterpret_cast<uintptr_t>(column) % 16 == 0 && reinterpret_cast<uintptr_t>(s) % 16 == 0) {
        __m128d tops = _mm_setzero_pd();
        for (; y + 2 <= n; y += 2) {
            __m128d first = _mm_load_pd(s + 2 * y);
            __m128d second = _mm_load_pd(s + 2 * y + 2);
            first = _mm_mul_pd(first, first);
            second = _mm_mul_pd(second, second);
            const __m128d v = _mm_add_pd(_mm_unpacklo_pd(first, second), _mm_unpackhi_pd(first, second));
            _mm_stream_pd(column + y, v);
            tops = _mm_max_pd(v, tops);  // a NaN value leaves the maximum as it was
        }
        // Streamed stores are not ordered with others: done before anyone reads the column.
        _mm_sfence();
        top = std::max(_mm_cvtsd_f64(tops), _mm_cvtsd_f64(_mm_unpackhi_pd(tops, tops)));
    }
#endif
    for (; y < n; ++y) {
        column[y] = s[2 * y] * s[2 * y] + s[2 * y + 1] * s[2 * y + 1];
        top = std::max(top, column[y]);
    }
    return top;
}

// The raw spectrogram of field through gate into raw (allocated N × N); returns its largest value.
// Each thread has a transform array of its own, made (plans included) before the loop, so a gate
// position allocates nothing. For even N the field carries the transform's scale and alternating
// signs from the start, so that gating is the only pass before the transform.
double ComputeRaw(const CDataArrayComplex& field, const std::vector<double>& gate, CMapBuffer& raw) {
    const int n = field.GetSize();
    const int threads = std::max(1, std::min(GetParallelThreadCount(), n / kPositionsPerChunk));
    std::vector<CDataArrayComplex> work;
    std::vector<double> signedField;
    const bool presigned = n % 2 == 0;
    try {
        work.resize(static_cast<size_t>(threads));
        for (CDataArrayComplex& w : work) {
            w.SetSize(n);
            if (!w.HasData() || !w.GetWork()) return 0.0;
        }
        signedField.assign(field.GetSamples(), field.GetSamples() + 2 * static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        return 0.0;
    }
    if (presigned) {
        const double scale = work[0].GetTransformScale();
        for (size_t t = 0; t < signedField.size(); ++t) signedField[t] *= (t / 2) % 2 == 0 ? scale : -scale;
    }

    // About N/L texts, L the number of digits of N, each after gate position x = 0, L, 2L, ...
    const int digits = static_cast<int>(std::log10(static_cast<double>(n)) + 1.0);
    const int parts = n / digits + 1;
    CStatusMilestones milestones;
    for (int x = 0; x < n; x += digits)
        milestones.Add(x + 1, FormatC("processing %d%%", MulDiv(x / digits, 100, parts)));

    std::vector<double> largest(static_cast<size_t>(threads), 0.0);
    const double* a = signedField.data();
    const size_t size = static_cast<size_t>(n);
    ParallelForChunks(n, kPositionsPerChunk, threads, [&](int begin, int end, int slot) {
        CDataArrayComplex& b = work[static_cast<size_t>(slot)];
        double& top = largest[static_cast<size_t>(slot)];
        for (int x = begin; x < end; ++x) {
            // Sample i meets gate sample (N/2 − x + N + i) mod N: the gate's centre lies on sample x.
            const size_t shift = static_cast<size_t>((n / 2 - x + n) % n);
            const size_t wrap = size - shift;
            double* s = b.GetSamples();
            for (size_t i = 0; i < wrap; ++i) {
                s[2 * i] = a[2 * i] * gate[shift + i];
                s[2 * i + 1] = a[2 * i + 1] * gate[shift + i];
            }
            for (size_t i = wrap; i < size; ++i) {
                s[2 * i] = a[2 * i] * gate[i - wrap];
                s[2 * i + 1] = a[2 * i + 1] * gate[i - wrap];
            }
            if (!presigned)
                b.TimeToFrequency(false);
            else
                b.TimeToFrequencyPresigned();
            top = std::max(
                top, StoreIntensities(b.GetSamples(), raw.m_data + static_cast<size_t>(x) * size, size));
        }
        milestones.Done(end - begin);
        if (slot == 0) milestones.ShowReached();
    });
    milestones.ShowAll();
    return *std::max_element(largest.begin(), largest.end());
}

}  // namespace

uint64_t DefaultSpectrogramBudget() { return MemoryBudget(0.25); }

std::vector<double> SpectrogramGate(const CDataAxisTimeFrequency& axis, double resolution) {
    CDataAxisTimeFrequency time = axis;
    time.SwitchToTime();
    std::vector<double> gate(static_cast<size_t>(std::max(axis.datapoints, 0)));
    // 398942280401432.7 = 1e15/sqrt(2π) and 5e29 = 1e30/2: the resolution is in fs.
    const double height = 398942280401432.7 / resolution;
    const double rate = 5e29 / (resolution * resolution);
    for (size_t i = 0; i < gate.size(); ++i) {
        const double t = time.GetValue(static_cast<int>(i));
        gate[i] = height * std::exp(-rate * t * t);
    }
    return gate;
}

double ComputeSpectrogram(const CDataArrayComplex* field, const std::vector<SpectrogramPanelEntry>& panels,
                          CDataAxisTimeFrequency& axis, uint64_t memoryBudget,
                          std::vector<std::string>* refusals) {
    if (!field) return 0.0;
    axis = field->sample_axis;
    const int n = field->GetSize();
    double largest = 0.0;
    uint64_t used = 0;
    for (const SpectrogramPanelEntry& panel : panels) {
        CMapBuffer& raw = *panel.raw;
        raw.m_min = 0.0;
        raw.m_max = 0.0;
        // A gate without width has no finite values.
        if (n < 2 || !(panel.resolution > 0.0) || !std::isfinite(panel.resolution)) {
            raw.Free();
            continue;
        }
        const uint64_t bytes =
            BytesOf(BytesOf(static_cast<uint64_t>(n), static_cast<uint64_t>(n)), sizeof(double));
        if (bytes > memoryBudget - std::min(used, memoryBudget)) {
            raw.Free();
            std::string text =
                FormatC("The spectrogram of %d samples would need %.0f MB of memory, more than the "
                        "%.0f MB left for spectrograms: it stays empty.",
                        n, bytes / 1048576.0, (memoryBudget - std::min(used, memoryBudget)) / 1048576.0);
            if (refusals != nullptr)
                refusals->push_back(std::move(text));
            else
                Ui().AppendOutputText(text);
            continue;
        }
        // A raw spectrogram of this size already is overwritten in every element.
        if ((raw.IsEmpty() || raw.m_width != n || raw.m_height != n) && !raw.Allocate(n, n)) continue;
        used += bytes;
        largest =
            std::max(largest, ComputeRaw(*field, SpectrogramGate(field->sample_axis, panel.resolution), raw));
    }
    return largest;
}

void FillSpectrogramPanels(const std::vector<SpectrogramPanelEntry>& panels,
                           const CDataAxisTimeFrequency& axis, int maxWidth, int maxHeight) {
    int width = maxWidth;
    int height = maxHeight;
    for (const SpectrogramPanelEntry& panel : panels) {
        const CMapBuffer& raw = *panel.raw;
        const int n = raw.IsEmpty() ? 0 : raw.m_height;
        const Selection time = SelectionOf(*panel.timeSelector, n);
        const Selection spectral = SelectionOf(*panel.spectralSelector, n);
        // Later panels get no larger maps than earlier ones.
        width = std::min(width, time.Width());
        height = std::min(height, spectral.Width());
        CMapBuffer& map = *panel.map;
        map.Free();
        if (width <= 0 || height <= 0 || !map.Allocate(width, height)) continue;

        // Spectral sample of each row; in wavelength mode where each row's wavelength lies.
        const int mode = panel.spectralAxis->current_option;
        std::vector<int> rows(static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            rows[static_cast<size_t>(y)] =
                height == 1 ? spectral.first
                            : spectral.first + MulDiv(spectral.last - spectral.first, y, height - 1);
        std::vector<WavelengthPoint> wavelengths;
        if (mode == CDataAxisTimeFrequency::modeWavelength) {
            CDataArrayComplex z(n);
            z.sample_axis = axis;
            z.sample_axis.LoadOptions(mode);
            for (int row : rows)
                wavelengths.push_back(
                    LocateWavelength(z.sample_axis, n, panel.spectralAxis->CDataAxis::GetValue(row)));
        }

        for (int x = 0; x < width; ++x) {
            const int r = width == 1 ? time.first : time.first + MulDiv(x, time.last - time.first, width - 1);
            const double* column = raw.m_data + static_cast<size_t>(r) * static_cast<size_t>(n);
            double* out = map.m_data + static_cast<size_t>(x) * static_cast<size_t>(height);
            double v = 0.0;
            for (int y = 0; y < height; ++y) {
                if (!wavelengths.empty()) {
                    const WavelengthPoint& p = wavelengths[static_cast<size_t>(y)];
                    v = p.Value(column[p.b], column[p.b1]);
                } else if (rows[static_cast<size_t>(y)] > 0) {
                    // Spectral sample 0 keeps the value of the row before it (0 at the top).
                    v = column[rows[static_cast<size_t>(y)]];
                }
                out[y] = v;
            }
        }
    }
}

}  // namespace lumivo
