#pragma once
// The propagation maps of the last propagation file: the whole file held in memory as four
// sample-by-frame matrices (field and spectrum, real and imaginary parts) with the frame positions
// and the sample axis (the document's store), and the maps of the view's "Temporal Propagation"
// and "Spectral Propagation" panels cut from them over each panel's selected sample range. The
// document calls these when a file was read or a panel's range or axis changed; nothing here knows
// a window.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "CDataAxisTimeFrequency.h"
#include "CMapBuffer.h"
#include "CPropagationPosition.h"

namespace lumivo {

class CPlotRangeSelector;

// The four matrices of the store, each n × F (n samples, F frames): the field's real and
// imaginary part, then its spectrum's (in the centred, reversed order of TimeToFrequency). Element
// (sample i, frame k) lies at k + i·F: column i, row k.
enum PropagationMatrix { kFieldReal = 0, kFieldImag = 1, kSpectrumReal = 2, kSpectrumImag = 3 };
using PropagationMatrices = std::array<CMapBuffer, 4>;

// One map panel as the cutting sees it: its first sample axis (display mode and values), the range
// selector of the plot the map belongs to and the panel's map.
struct PropagationPanelEntry {
    CDataAxisTimeFrequency* axis;
    const CPlotRangeSelector* selector;
    CMapBuffer* map;
};

// The default memory budget of the store's matrices: half of the physical memory.
uint64_t DefaultPropagationMapBudget();

// Reads every frame of the propagation file at path: axis becomes the sample axis of field 1 of the
// first frame, positions the frames' positions, matrices the fields and spectra. A file that cannot
// be opened frees the two field matrices and leaves the rest as it was; a frame that cannot be read,
// or holds another number of samples than the file's header, becomes a column of zeros. Shows
// "reading %d%%" in the status bar every 10th frame. Matrices larger than memoryBudget bytes
// together stay empty, with a line in the message pane; memory that runs out while the file is read
// leaves all four empty.
void ReadPropagationFrames(const std::string& path, CDataAxisTimeFrequency& axis,
                           std::vector<CPropagationPosition>& positions, PropagationMatrices& matrices,
                           uint64_t memoryBudget = DefaultPropagationMapBudget());

// Cuts each panel's map from the matrices (axis: their sample axis): |field|² for the temporal panels,
// |spectrum|² for the spectral ones (in wavelength mode interpolated at equidistant wavelengths), one column
// per selected sample (the selection limited to the store's samples), one row per frame; m_min and m_max of
// each map are its extremes (a value that is not finite counts as 0). Shows "2D map %d%%" in the status bar
// every 100th frame.
void FillPropagationPanels(const PropagationMatrices& matrices, const CDataAxisTimeFrequency& axis,
                           const std::vector<PropagationPanelEntry>& temporal,
                           const std::vector<PropagationPanelEntry>& spectral);

}  // namespace lumivo
