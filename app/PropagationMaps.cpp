#include "PropagationMaps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "CDataArrayComplex.h"
#include "CPlotRangeSelector.h"
#include "CPropagationFile.h"
#include "CommonUtilities.h"
#include "MemoryBudget.h"
#include "NumberText.h"
#include "ParallelLoop.h"
#include "StatusMilestones.h"
#include "UiServices.h"

namespace lumivo {

namespace {

using Matrix = CPropagationMapStore::Matrix;

// The selection of a panel limited to the store's samples 0 .. n − 1.
struct Selection {
    int first = 0;
    int width = 0;
};

Selection SelectionOf(const CPlotRangeSelector& selector, int n) {
    Selection s;
    s.first = std::max(selector.GetFirstSelected(), 0);
    const int last = std::min(selector.GetLastSelected(), n - 1);
    s.width = std::max(last - s.first + 1, 0);
    return s;
}

// How the value of one column of a spectral map in wavelength mode comes from the spectrum: as
// CDataArrayComplex::GetIntensityAt interpolates linearly between the two spectral samples around
// the wavelength (the grid is equidistant in frequency, not in wavelength).
struct WavelengthPoint {
    enum Kind { zero, sample, interpolated } kind = zero;
    int b = 0;             // the sample at or below the wavelength's frequency
    double offset = 0.0;   // wavelength − wavelength of sample b + 1
    double spacing = 0.0;  // wavelength of sample b − wavelength of sample b + 1
};

WavelengthPoint LocateWavelength(CDataAxisTimeFrequency& spectral, int n, double x) {
    WavelengthPoint p;
    if (std::isnan(x)) return p;
    const int b = spectral.GetIndex(x, false);
    if (b < 0 || b >= n) return p;
    p.b = b;
    p.kind = WavelengthPoint::sample;
    if (b + 1 < n) {
        const double xb = spectral.GetValue(b);
        const double xb1 = spectral.GetValue(b + 1);
        if (xb - xb1 > 2.220446049250313e-16) {
            p.kind = WavelengthPoint::interpolated;
            p.offset = x - xb1;
            p.spacing = xb - xb1;
        }
    }
    return p;
}

// One panel map to cut: its selection and, for a spectral panel in wavelength mode, where each
// column lies on the spectral grid.
struct PanelCut {
    CMapBuffer* map = nullptr;
    bool spectral = false;
    Selection selection;
    std::vector<WavelengthPoint> wavelengths;  // empty unless in wavelength mode
};

// Extremes of one panel map as seen by one thread; a value that is not finite counts as 0.
struct Extremes {
    bool any = false;
    double min = 0.0;
    double max = 0.0;
    void Add(double lo, double hi) {
        min = any ? std::min(min, lo) : lo;
        max = any ? std::max(max, hi) : hi;
        any = true;
    }
};

// Column x of a panel map from the store: one value per frame, the store's columns read in order.
void CutColumn(const CPropagationMapStore& store, const PanelCut& cut, int x, Extremes& extremes) {
    const CMapBuffer& reals = store.matrices[cut.spectral ? Matrix::spectrumReal : Matrix::fieldReal];
    const CMapBuffer& imags = store.matrices[cut.spectral ? Matrix::spectrumImag : Matrix::fieldImag];
    const size_t frames = static_cast<size_t>(reals.m_height);
    double* out = cut.map->m_data + static_cast<size_t>(x) * frames;
    const auto intensities = [&](int column) {
        const double* re = reals.m_data + static_cast<size_t>(column) * frames;
        const double* im = imags.m_data + static_cast<size_t>(column) * frames;
        return [re, im](size_t k) { return re[k] * re[k] + im[k] * im[k]; };
    };
    if (cut.wavelengths.empty()) {
        const auto intensity = intensities(cut.selection.first + x);
        for (size_t k = 0; k < frames; ++k) out[k] = intensity(k);
    } else {
        const WavelengthPoint& p = cut.wavelengths[static_cast<size_t>(x)];
        if (p.kind == WavelengthPoint::zero) {
            std::fill(out, out + frames, 0.0);
        } else if (p.kind == WavelengthPoint::sample) {
            const auto vb = intensities(p.b);
            for (size_t k = 0; k < frames; ++k) out[k] = vb(k);
        } else {
            const auto vb = intensities(p.b);
            const auto vb1 = intensities(p.b + 1);
            for (size_t k = 0; k < frames; ++k) {
                const double value = vb1(k) + (vb(k) - vb1(k)) * p.offset / p.spacing;
                out[k] = value >= 0.0 ? value : 0.0;
            }
        }
    }
    double lo = 0.0, hi = 0.0;
    for (size_t k = 0; k < frames; ++k) {
        const double v = std::isfinite(out[k]) ? out[k] : 0.0;
        lo = k == 0 ? v : std::min(lo, v);
        hi = k == 0 ? v : std::max(hi, v);
    }
    extremes.Add(lo, hi);
}

}  // namespace

void CPropagationMapStore::Reset() {
    axis.AutoScale(axis.datapoints, -1.0, 1.0, "none", "", false, false);
    positions.clear();
    for (CMapBuffer& matrix : matrices) {
        matrix.Free();
        matrix.m_min = 0.0;
        matrix.m_max = 0.0;
    }
}

void FillPropagationPanels(const CPropagationMapStore& store,
                           const std::vector<PropagationPanelEntry>& temporal,
                           const std::vector<PropagationPanelEntry>& spectral) {
    const int n = store.matrices[0].m_width;
    const int frames = store.matrices[0].m_height;
    // Columns of the spectral panels need the spectral matrices, which a failed read may have kept
    // while it emptied the field matrices: both must match.
    const bool spectra = store.matrices[Matrix::spectrumReal].m_width == n &&
                         store.matrices[Matrix::spectrumReal].m_height == frames &&
                         !store.matrices[Matrix::spectrumImag].IsEmpty();

    std::vector<PanelCut> cuts;
    const auto collect = [&](const std::vector<PropagationPanelEntry>& entries, bool isSpectral) {
        for (const PropagationPanelEntry& entry : entries) {
            PanelCut cut;
            cut.map = entry.map;
            cut.spectral = isSpectral;
            cut.selection = SelectionOf(*entry.selector, n);
            cut.map->Free();
            if (cut.selection.width <= 0 || frames <= 0 || (isSpectral && !spectra) ||
                !cut.map->Allocate(cut.selection.width, frames)) {
                cut.map->m_min = 0.0;
                cut.map->m_max = 0.0;
                continue;
            }
            const int mode = entry.axis->current_option;
            if (isSpectral && mode == CDataAxisTimeFrequency::modeWavelength) {
                CDataArrayComplex work(n);
                work.sample_axis = store.axis;
                work.sample_axis.LoadOptions(mode);
                cut.wavelengths.resize(static_cast<size_t>(cut.selection.width));
                for (int x = 0; x < cut.selection.width; ++x) {
                    // The panel's wavelengths are equidistant: the linear value of its point.
                    const double lambda = entry.axis->CDataAxis::GetValue(cut.selection.first + x);
                    cut.wavelengths[static_cast<size_t>(x)] = LocateWavelength(work.sample_axis, n, lambda);
                }
            }
            cuts.push_back(std::move(cut));
        }
    };
    collect(temporal, false);
    collect(spectral, true);

    // Every column of every map is one piece of work, spread over the threads; the status texts
    // follow the share of columns done, so that they read as if the frames were walked in order.
    std::vector<long> firstColumn(cuts.size() + 1, 0);
    for (size_t c = 0; c < cuts.size(); ++c) firstColumn[c + 1] = firstColumn[c] + cuts[c].selection.width;
    const long columns = firstColumn.back();
    CStatusMilestones milestones;
    if (frames > 1) {
        for (int k = 0; k < frames; k += 100)
            milestones.Add(columns * k / frames, FormatC("2D map %d%%", MulDiv(k, 100, frames - 1)));
    }
    milestones.ShowReached();

    const long work = columns * frames;
    const int threads = work < (1L << 18) ? 1 : GetParallelThreadCount();
    std::vector<Extremes> extremes(static_cast<size_t>(threads) * cuts.size());
    const int chunk = static_cast<int>(std::clamp<long>(columns / (16L * threads), 1, 256));
    if (columns > 0) {
        ParallelForChunks(static_cast<int>(columns), chunk, threads, [&](int begin, int end, int slot) {
            size_t c = static_cast<size_t>(std::upper_bound(firstColumn.begin(), firstColumn.end(), begin) -
                                           firstColumn.begin() - 1);
            for (int column = begin; column < end; ++column) {
                while (column >= firstColumn[c + 1]) ++c;
                CutColumn(store, cuts[c], static_cast<int>(column - firstColumn[c]),
                          extremes[static_cast<size_t>(slot) * cuts.size() + c]);
            }
            milestones.Done(end - begin);
            if (slot == 0) milestones.ShowReached();
        });
    }
    milestones.ShowAll();

    for (size_t c = 0; c < cuts.size(); ++c) {
        Extremes total;
        for (int slot = 0; slot < threads; ++slot) {
            const Extremes& e = extremes[static_cast<size_t>(slot) * cuts.size() + c];
            if (e.any) total.Add(e.min, e.max);
        }
        cuts[c].map->m_min = total.min;
        cuts[c].map->m_max = total.max;
    }
}

}  // namespace lumivo
