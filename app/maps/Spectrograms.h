#pragma once
// Spectrograms of the document's first field for the view's "Spectrogram" panels: the spectral
// intensity seen through a Gaussian gate of unit area that slides over the time window, one raw
// spectrogram of N × N values per panel (column = gate position, row = spectral sample in the
// order of TimeToFrequency), and the panel's map of at most 1024 × 1024 values cut from it over
// the panel's time and spectral selections. The raw spectrograms, maps and their axis are the
// document's; nothing here knows a window.

#include <cstdint>
#include <string>
#include <vector>

#include "CDataAxisTimeFrequency.h"
#include "CMapBuffer.h"

namespace lumivo {

class CDataArrayComplex;
class CPlotRangeSelector;

// One spectrogram panel: its time axis, its spectral axis (display mode and values), the range
// selectors of its time and spectrum plots, its map and raw spectrogram (element (gate position x,
// spectral sample y) at x·N + y), and the standard deviation of its gate in fs.
struct SpectrogramPanelEntry {
    CDataAxisTimeFrequency* timeAxis;
    CDataAxisTimeFrequency* spectralAxis;
    const CPlotRangeSelector* timeSelector;
    const CPlotRangeSelector* spectralSelector;
    CMapBuffer* map;
    CMapBuffer* raw;
    double resolution;
};

// The default memory budget of the raw spectrograms of all panels together: a quarter of the
// physical memory.
uint64_t DefaultSpectrogramBudget();

// The gate of standard deviation resolution (fs) over the times of axis (switched to time on a
// copy): g_i = exp(−t_i² / (2 s²)) / (s·sqrt(2π)) in 1/s, so that Σ g_i·dt = 1.
std::vector<double> SpectrogramGate(const CDataAxisTimeFrequency& axis, double resolution);

// Computes the raw spectrogram of each panel from field (nothing without a field): for each gate
// position x the field times the gate centred on sample x (wrapping around the window), transformed
// to the spectrum. axis receives the field's sample axis. A field of fewer than 2 samples, a
// resolution that is not a positive number, missing memory, or a raw spectrogram beyond what is
// left of memoryBudget leaves that panel's raw spectrogram empty; the budget case says so in the
// message pane, or, with refusals given, adds its text there instead (one per refused panel). Gate
// positions run on the threads of the parallel loop; "processing %d%%" shows in the status bar about
// every L-th position (L the number of digits of N). Returns the largest value.
double ComputeSpectrogram(const CDataArrayComplex* field, const std::vector<SpectrogramPanelEntry>& panels,
                          CDataAxisTimeFrequency& axis, uint64_t memoryBudget = DefaultSpectrogramBudget(),
                          std::vector<std::string>* refusals = nullptr);

// Cuts each panel's map from its raw spectrogram: at most maxWidth × maxHeight values, evenly
// spread over the time and spectral selections (limited to the raw spectrogram's samples); no
// panel's map is larger than an earlier one's. In wavelength mode the rows are equidistant in
// wavelength and interpolated.
void FillSpectrogramPanels(const std::vector<SpectrogramPanelEntry>& panels,
                           const CDataAxisTimeFrequency& axis, int maxWidth = 1024, int maxHeight = 1024);

}  // namespace lumivo
