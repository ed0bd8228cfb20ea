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
#include "WavelengthPoints.h"

namespace lumivo {

namespace {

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
void CutColumn(const PropagationMatrices& matrices, const PanelCut& cut, int x, Extremes& extremes) {
    const CMapBuffer& reals = matrices[cut.spectral ? kSpectrumReal : kFieldReal];
    const CMapBuffer& imags = matrices[cut.spectral ? kSpectrumImag : kFieldImag];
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
        const auto vb = intensities(p.b);
        const auto vb1 = intensities(p.b1);
        for (size_t k = 0; k < frames; ++k) out[k] = p.Value(vb(k), vb1(k));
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

void FillPropagationPanels(const PropagationMatrices& matrices, const CDataAxisTimeFrequency& axis,
                           const std::vector<PropagationPanelEntry>& temporal,
                           const std::vector<PropagationPanelEntry>& spectral) {
    const int n = matrices[kFieldReal].m_width;
    const int frames = matrices[kFieldReal].m_height;
    // Columns of the spectral panels need the spectral matrices, which a failed read may have kept
    // while it emptied the field matrices: both must match.
    const bool spectra = matrices[kSpectrumReal].m_width == n && matrices[kSpectrumReal].m_height == frames &&
                         !matrices[kSpectrumImag].IsEmpty();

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
                work.sample_axis = axis;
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
                CutColumn(matrices, cuts[c], static_cast<int>(column - firstColumn[c]),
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
