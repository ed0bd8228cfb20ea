#pragma once
// What a change made stale: the caller of the central update (CLumivoDoc::UpdateContents) sets the
// flags that name it, the update decides the order of the work. Built all clear or all set, then set
// flag by flag; it carries no data and lives on the caller's stack for one call.

namespace lumivo {

class CViewUpdateRequest {
public:
    explicit CViewUpdateRequest(bool value = false)
        : bNewField(value),
          bPropertyGrid(value),
          bParameterSet(value),
          bDecibelRanges(value),
          bMeasure(value),
          bMemoryTrace(value),
          bStatistics(value),
          bPropagationMaps(value),
          bRedraw(value),
          bGraph(value),
          bGraphRebuild(value),
          bResetFieldRanges(value),
          bResetMapRanges(value),
          bPrepareParameterSet(value) {}

    // The current field pair changed: statistics, banks, phases, spectra, shown copies,
    // autocorrelations, memory display, curve panels and their dB ranges. Marks the document modified.
    bool bNewField;
    // Rebuild the view-properties grid.
    bool bPropertyGrid;
    // Prepare the given parameter set, refresh the element-parameter pane, rebuild the properties grid.
    bool bParameterSet;
    // Automatic dB ranges of the curve and spectrogram panels and 2-D colour scales of the map panels.
    bool bDecibelRanges;
    // Measure every value and refresh the measured-values pane.
    bool bMeasure;
    // Resample the memory field (while it is displayed) and rebuild the curve and spectrogram panels.
    bool bMemoryTrace;
    // Statistics of both fields, dB ranges, curve and spectrogram panels. Marks the document modified.
    bool bStatistics;
    // Rebuild the propagation-map panels and their automatic 2-D colour scales.
    bool bPropagationMaps;
    // Drop the view's cached picture and redraw the views.
    bool bRedraw;
    // Repaint the measured-graph pane.
    bool bGraph;
    // With bGraph: rebuild the graph's series from the recorded values instead of only repainting.
    bool bGraphRebuild;
    // The field, spectrum and spectrogram panels select their whole range again.
    bool bResetFieldRanges;
    // The propagation-map panels select their whole range again.
    bool bResetMapRanges;
    // Prepare the given parameter set and refresh the element-parameter pane. Marks the document
    // modified.
    bool bPrepareParameterSet;
};

}  // namespace lumivo
