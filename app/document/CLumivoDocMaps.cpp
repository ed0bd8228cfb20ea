// The entries of the propagation maps and the spectrograms. The store they fill is the document's
// (MapAxis, MapPositions, PropagationMaps, SpectrogramRawMaps, SpectrogramMaps, SpectrogramAxis); the
// panel maps, axes and selectors are the view's. The central update reads the results: map ranges
// (bResetMapRanges), the dB ranges of the spectrogram panels and the colour scales of the map panels.

#include "CLumivoDoc.h"

#include <algorithm>
#include <string>
#include <vector>

#include "IDocumentView.h"
#include "PropagationDriver.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// Panels of the view settings, at most the four the view has.
int ShownPanels(const CViewSettings& settings) {
    // A count of -1 gives 0, so the panel loops do nothing; a count above kPanelCount is cut to
    // it, which keeps the loops inside the per-panel arrays.
    return std::clamp(settings.number_of_views, 0, kPanelCount);
}

}  // namespace

// The result tells whether a read was asked for, not whether it brought any frames; without a view
// it is false and nothing is touched.
bool CLumivoDoc::BuildPropagationMaps(bool readFile, bool buildMaps, bool resetRanges) {
    if (View == nullptr) return false;
    // Every call leaves the map panels empty until a build.
    for (int panel = 0; panel < ShownPanels(ViewSettings); ++panel) {
        View->GetTemporalMapSeries(panel).Free();
        View->GetSpectralMapSeries(panel).Free();
        View->GetTemporalMap(panel).Free();
        View->GetSpectralMap(panel).Free();
    }
    // The entries hold pointers to the view's own axes, selectors and maps, so filling them writes
    // straight into the panels.
    std::vector<PropagationPanelEntry> temporal, spectral;
    for (int panel = 0; panel < ShownPanels(ViewSettings); ++panel) {
        const int content = ViewSettings.content_id[panel];
        if (content == kContentTemporalPropagation)
            temporal.push_back({&View->GetFirstSampleAxis(panel), &View->GetTimeSelector(panel),
                                &View->GetTemporalMap(panel)});
        if (content == kContentSpectralPropagation)
            spectral.push_back({&View->GetFirstSampleAxis(panel), &View->GetSpectrumSelector(panel),
                                &View->GetSpectralMap(panel)});
    }
    // The order matters: the range reset takes its sample count from MapAxis, which the read is
    // handed to fill, and the fill comes last because its entries point at the selectors just
    // reset. Without a read, both work from the frames already stored.
    if (readFile) ReadPropagationFrames(std::string(last_bpf_filename_used));
    if (resetRanges) ResetMapRanges();
    if (buildMaps) FillPropagationPanels(temporal, spectral);
    return readFile;
}

void CLumivoDoc::ReadPropagationFrames(const std::string& path) {
    // The qualifier is needed: inside the class the bare name finds this one-argument member and
    // hides the free function.
    lumivo::ReadPropagationFrames(path, MapAxis, MapPositions, PropagationMaps);
}

void CLumivoDoc::FillPropagationPanels(const std::vector<PropagationPanelEntry>& temporal,
                                       const std::vector<PropagationPanelEntry>& spectral) {
    lumivo::FillPropagationPanels(PropagationMaps, MapAxis, temporal, spectral);
}

// Only the display maps are freed here. The raw maps stay, so a call with compute off and
// buildMaps on redraws from what an earlier call stored. The result is true whenever there is a
// view, even if no panel shows a spectrogram.
bool CLumivoDoc::BuildSpectrogramMaps(bool compute, bool buildMaps, bool resetRanges) {
    if (View == nullptr) return false;
    std::vector<SpectrogramPanelEntry> panels;
    std::vector<int> panelIndexes;
    for (int panel = 0; panel < ShownPanels(ViewSettings); ++panel) {
        SpectrogramMaps[panel].Free();
        if (ViewSettings.content_id[panel] != kContentSpectrogram) continue;
        panels.push_back({&View->GetFirstSampleAxis(panel), &View->GetSecondSampleAxis(panel),
                          &View->GetTimeSelector(panel), &View->GetSpectrumSelector(panel),
                          &SpectrogramMaps[panel], &SpectrogramRawMaps[panel],
                          ViewSettings.spectrogram_resolution[panel]});
        // Kept in step with panels, since an entry carries no panel number and the range reset
        // below needs one.
        panelIndexes.push_back(panel);
    }
    // The entries point at these selectors, so the reset has to precede the computation and the
    // fill that receive them.
    if (resetRanges) {
        const int samples = CurrentData.FirstField.GetSize();
        for (int panel : panelIndexes) {
            View->ResetTimeSelector(panel, samples);
            View->ResetSpectrumSelector(panel, samples);
        }
    }
    if (compute) ComputeSpectrogram(&CurrentData.FirstField, panels);
    if (buildMaps) FillSpectrogramPanels(panels, 1024, 1024);
    return true;
}

double CLumivoDoc::ComputeSpectrogram(const CDataArrayComplex* field,
                                      const std::vector<SpectrogramPanelEntry>& panels) {
    std::vector<std::string> refusals;
    const double largest =
        lumivo::ComputeSpectrogram(field, panels, SpectrogramAxis, SpectrogramMemoryBudget, &refusals);
    if (refusals.empty()) return largest;
    // A run that is closing still counts as a run, so its last spectrograms do not repeat the
    // message.
    const bool inRun = m_closingRun || IsPropagationActive();
    const uint64_t run = GetPropagationRunNumber();
    // If run 7 has already reported a refusal, later refusals in run 7 stay silent, while run 8
    // reports again. Outside a run each call reports.
    if (inRun && m_spectrogramRefusalRun == run) return largest;
    for (const std::string& text : refusals) Ui().AppendOutputText(text);
    if (inRun) m_spectrogramRefusalRun = run;
    return largest;
}

void CLumivoDoc::FillSpectrogramPanels(const std::vector<SpectrogramPanelEntry>& panels, int maxWidth,
                                       int maxHeight) {
    lumivo::FillSpectrogramPanels(panels, SpectrogramAxis, maxWidth, maxHeight);
}

}  // namespace lumivo
