#pragma once
// What the main view shows, without a window: per panel the range selectors of its time plot and
// spectrum plot, its sample and value axes, its propagation maps with their curve series, and the
// spectrum resampled onto a linear wavelength grid. Content recreation fills the axes from the
// document's fields and settings and asks the document for the maps. The main view window
// (CLumivoNewView) derives from it and draws what it holds.

#include <array>

#include "CDataArrayComplex.h"
#include "CDataAxis.h"
#include "CDataAxisTimeFrequency.h"
#include "CMapBuffer.h"
#include "CPlotRangeSelector.h"
#include "CValueSeries.h"
#include "CViewSettings.h"
#include "IDocumentView.h"

namespace lumivo {

class CLumivoDoc;

class CMainViewContent : public IDocumentView {
public:
    CMainViewContent() = default;
    CMainViewContent(const CMainViewContent&) = delete;
    CMainViewContent& operator=(const CMainViewContent&) = delete;
    ~CMainViewContent() override = default;

    void SetDocument(CLumivoDoc* document) { m_pDoc = document; }
    CLumivoDoc* GetDocument() const { return m_pDoc; }

    // ---- IDocumentView: the panels' data
    CPlotRangeSelector& GetTimeSelector(int panel) override { return m_timeSelectors[Index(panel)]; }
    CPlotRangeSelector& GetSpectrumSelector(int panel) override { return m_spectrumSelectors[Index(panel)]; }
    void ResetTimeSelector(int panel, int count) override { GetTimeSelector(panel).Reset(count); }
    void ResetSpectrumSelector(int panel, int count) override { GetSpectrumSelector(panel).Reset(count); }
    CDataAxisTimeFrequency& GetFirstSampleAxis(int panel) override { return m_firstSampleAxes[Index(panel)]; }
    CDataAxisTimeFrequency& GetSecondSampleAxis(int panel) override { return m_secondSampleAxes[Index(panel)]; }
    CMapBuffer& GetTemporalMap(int panel) override { return m_temporalMaps[Index(panel)]; }
    CMapBuffer& GetSpectralMap(int panel) override { return m_spectralMaps[Index(panel)]; }
    CValueSeries& GetTemporalMapSeries(int panel) override { return m_temporalSeries[Index(panel)]; }
    CValueSeries& GetSpectralMapSeries(int panel) override { return m_spectralSeries[Index(panel)]; }
    CDataAxis& GetFirstValueAxis(int panel) { return m_firstValueAxes[Index(panel)]; }
    CDataAxis& GetSecondValueAxis(int panel) { return m_secondValueAxes[Index(panel)]; }

    // Prepares the axes of one panel (0 to 3) or of every shown panel (below 0); curves: contents 1
    // and 2, maps: 3 and 4, spectrogram: 5. Then asks the document to cut the propagation maps and
    // the spectrogram maps of the panels that need them. The arrays are the document's shown field,
    // its spectrum and phases; memorySpectrum (may be null) is resampled with the spectrum.
    void RecreateContent(CDataArrayComplex& field, CDataArrayComplex& spectrum, CDataArrayComplex& temporalPhase,
                         CDataArrayComplex& spectralPhase, int panel, bool curves, bool maps, bool spectrogram,
                         bool computeSpectrogram, CDataArrayComplex* memorySpectrum) override;

    // The spectrum's amplitude, phase and the memory spectrum's amplitude on a linear wavelength grid
    // (ascending wavelength), made while a spectrum panel shows wavelengths.
    CDataArrayComplex m_resampledAmplitude;
    CDataArrayComplex m_resampledPhase;
    CDataArrayComplex m_resampledMemory;
    // The pulse width that scales the normalised time and frequency axes; 0 leaves them unscaled.
    double m_dNormalization = 0.0;

protected:
    static int Index(int panel) { return panel < 0 ? 0 : (panel >= kPanelCount ? kPanelCount - 1 : panel); }

private:
    void SetTimeAxis(CDataAxisTimeFrequency& axis, const CDataAxisTimeFrequency& source, int kind);
    void SetSpectralAxis(CDataAxisTimeFrequency& axis, const CDataAxisTimeFrequency& source, int kind,
                         bool autoScale, double startNm, double stopNm, CPlotRangeSelector& selector);
    void SetTraceValueAxis(CDataAxis& axis, CDataArrayComplex& field, int panel);
    void SetSpectrumValueAxis(CDataAxis& axis, CDataArrayComplex& spectrum, int panel);
    void SetMapRowAxis(CDataAxis& axis);
    void ResampleToWavelength(const CDataAxisTimeFrequency& axis, CDataArrayComplex& spectrum,
                              CDataArrayComplex& spectralPhase, CDataArrayComplex* memorySpectrum);

    CLumivoDoc* m_pDoc = nullptr;
    std::array<CPlotRangeSelector, kPanelCount> m_timeSelectors;
    std::array<CPlotRangeSelector, kPanelCount> m_spectrumSelectors;
    std::array<CDataAxisTimeFrequency, kPanelCount> m_firstSampleAxes;
    std::array<CDataAxisTimeFrequency, kPanelCount> m_secondSampleAxes;
    std::array<CDataAxis, kPanelCount> m_firstValueAxes;
    std::array<CDataAxis, kPanelCount> m_secondValueAxes;
    std::array<CMapBuffer, kPanelCount> m_temporalMaps;
    std::array<CMapBuffer, kPanelCount> m_spectralMaps;
    std::array<CValueSeries, kPanelCount> m_temporalSeries;
    std::array<CValueSeries, kPanelCount> m_spectralSeries;
};

}  // namespace lumivo
