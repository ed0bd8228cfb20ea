#pragma once
// What the document needs of its main view: the panels' range selectors, axes and maps, content
// recreation and redrawing. The main view implements it and links itself to the document at its
// first activation (CLumivoDoc::LinkView); until then the document asks nothing of it. Panels are
// numbered 0 to 3.

namespace lumivo {

class CDataArrayComplex;
class CDataAxisTimeFrequency;
class CMapBuffer;
class CPlotRangeSelector;
class CValueSeries;

class IDocumentView {
public:
    virtual ~IDocumentView() = default;

    // The range selector of the panel's time plot (contents 1, 3, 5) and of its spectrum plot
    // (contents 2, 4).
    virtual CPlotRangeSelector& GetTimeSelector(int panel) = 0;
    virtual CPlotRangeSelector& GetSpectrumSelector(int panel) = 0;
    // Selects the whole range 0 .. count − 1 of that selector, whatever it held before.
    virtual void ResetTimeSelector(int panel, int count) = 0;
    virtual void ResetSpectrumSelector(int panel, int count) = 0;

    // The panel's first sample axis (trace, spectrum, maps) and second one (the spectral axis of a
    // spectrogram).
    virtual CDataAxisTimeFrequency& GetFirstSampleAxis(int panel) = 0;
    virtual CDataAxisTimeFrequency& GetSecondSampleAxis(int panel) = 0;
    // The panel's temporal and spectral propagation map (m_min, m_max: the map's range) and the
    // curve series that go with them.
    virtual CMapBuffer& GetTemporalMap(int panel) = 0;
    virtual CMapBuffer& GetSpectralMap(int panel) = 0;
    virtual CValueSeries& GetTemporalMapSeries(int panel) = 0;
    virtual CValueSeries& GetSpectralMapSeries(int panel) = 0;

    // Rebuilds the axes and curves or maps of one panel (0 to 3) or of all shown panels (−1): curves
    // for contents 1 and 2, maps for 3 and 4, spectrogram for 5; computeSpectrogram recomputes the
    // spectrogram data. memorySpectrum may be null.
    virtual void RecreateContent(CDataArrayComplex& field, CDataArrayComplex& spectrum,
                                 CDataArrayComplex& temporalPhase, CDataArrayComplex& spectralPhase,
                                 int panel, bool curves, bool maps, bool spectrogram, bool computeSpectrogram,
                                 CDataArrayComplex* memorySpectrum) = 0;
    // Drops the cached picture, so that the next paint draws everything anew.
    virtual void DropCachedBitmap() = 0;

    // The panel the user selected last (0 to 3; 0 until the user selects one), which the
    // view-properties pane edits and the selection commands act on, and its choice.
    virtual int GetSelectedPanel() { return 0; }
    virtual void SetSelectedPanel(int panel) { (void)panel; }
    // Switches off the panel-number overlay and the selected-panel highlight.
    virtual void HidePanelMarks() {}
    // Marks a panel to be drawn anew at the next paint.
    virtual void MarkPanelChanged(int panel) { (void)panel; }
    // Repaints every view of the document.
    virtual void UpdateAllViews() = 0;
};

}  // namespace lumivo
