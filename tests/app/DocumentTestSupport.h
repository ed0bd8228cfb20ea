/*
 * Lets a test drive a real document without a GUI and then check which calls it made and in what
 * order. CLinkedDocumentOf owns one log and passes it by reference to the fake view and the fake
 * panes, so their entries interleave in call order. Getters and state queries log nothing; they
 * hand out public members that a test sets beforehand or reads afterwards. The measured values
 * pane is reached through SetDockedMeasurementPane instead and does not log. CRequestRecordingDoc
 * keeps the update requests themselves, which SetFlags turns into comparable text.
 */
#pragma once
// A view and panes that record, in one shared log, what the document asks of them, and a measured
// values pane for the document's tests.

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "CDataAxisTimeFrequency.h"
#include "CLumivoDoc.h"
#include "CMapBuffer.h"
#include "CMeasuredValueTable.h"
#include "CPlotRangeSelector.h"
#include "CValueSeries.h"
#include "IDocumentPanes.h"
#include "IDocumentView.h"
#include "IMeasurementHost.h"
#include "PhysicalConstants.h"

namespace lumivo::testing {

using CallLog = std::vector<std::string>;

// Holds the state of four panels. The getters return references into the arrays, so what the
// document changes there stays visible to the test. The panel index is not checked and must be 0
// to 3.
class CFakeView : public IDocumentView {
public:
    explicit CFakeView(CallLog& log) : m_log(log) {}

    CPlotRangeSelector& GetTimeSelector(int panel) override { return timeSelectors[panel]; }
    CPlotRangeSelector& GetSpectrumSelector(int panel) override { return spectrumSelectors[panel]; }
    // Logs first, then assigns a fresh selector into the same array element, so a reference
    // fetched earlier stays valid and sees the new state. Panel 1 with 1024 samples logs
    // "view.ResetTimeSelector(1,1024)".
    void ResetTimeSelector(int panel, int count) override {
        m_log.push_back("view.ResetTimeSelector(" + std::to_string(panel) + "," + std::to_string(count) +
                        ")");
        timeSelectors[panel] = CPlotRangeSelector(count);
    }
    void ResetSpectrumSelector(int panel, int count) override {
        m_log.push_back("view.ResetSpectrumSelector(" + std::to_string(panel) + "," + std::to_string(count) +
                        ")");
        spectrumSelectors[panel] = CPlotRangeSelector(count);
    }
    CDataAxisTimeFrequency& GetFirstSampleAxis(int panel) override { return firstAxes[panel]; }
    CDataAxisTimeFrequency& GetSecondSampleAxis(int panel) override { return secondAxes[panel]; }
    CMapBuffer& GetTemporalMap(int panel) override { return temporalMaps[panel]; }
    CMapBuffer& GetSpectralMap(int panel) override { return spectralMaps[panel]; }
    CValueSeries& GetTemporalMapSeries(int panel) override { return temporalSeries[panel]; }
    CValueSeries& GetSpectralMapSeries(int panel) override { return spectralSeries[panel]; }
    // Computes nothing and ignores the four fields. The entry lists the panel and then curves,
    // maps, spectrogram and compute: panel 0 with curves and compute set logs
    // "view.RecreateContent(0,1,0,0,1)". A non-null memory spectrum adds ",memory" before the
    // bracket.
    void RecreateContent(CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&, CDataArrayComplex&,
                         int panel, bool curves, bool maps, bool spectrogram, bool compute,
                         CDataArrayComplex* memorySpectrum) override {
        m_log.push_back("view.RecreateContent(" + std::to_string(panel) +
                        Flags({curves, maps, spectrogram, compute}) +
                        (memorySpectrum != nullptr ? ",memory)" : ")"));
    }
    void DropCachedBitmap() override { m_log.push_back("view.DropCachedBitmap"); }
    void UpdateAllViews() override { m_log.push_back("view.UpdateAllViews"); }

    std::array<CPlotRangeSelector, 4> timeSelectors;
    std::array<CPlotRangeSelector, 4> spectrumSelectors;
    std::array<CDataAxisTimeFrequency, 4> firstAxes;
    std::array<CDataAxisTimeFrequency, 4> secondAxes;
    std::array<CMapBuffer, 4> temporalMaps;
    std::array<CMapBuffer, 4> spectralMaps;
    std::array<CValueSeries, 4> temporalSeries;
    std::array<CValueSeries, 4> spectralSeries;

private:
    // Puts a comma before each flag, so the text can directly follow the panel number: {true,
    // false} gives ",1,0".
    static std::string Flags(std::initializer_list<bool> flags) {
        std::string text;
        for (bool flag : flags) text += flag ? ",1" : ",0";
        return text;
    }
    // Not owned; the log must outlive the view.
    CallLog& m_log;
};

class CFakePanes : public IDocumentPanes {
public:
    explicit CFakePanes(CallLog& log) : m_log(log) {}

    bool HasParameterPane() override { return parameterPane; }
    bool HasPendingParameterEdits() override { return pendingEdits; }
    // The three digits follow the parameter order: taking edits without the other two logs
    // "panes.RefreshParameterPane(1,0,0)".
    void RefreshParameterPane(bool takeEdits, bool rebuildLists, bool reserved) override {
        m_log.push_back(std::string("panes.RefreshParameterPane(") + (takeEdits ? "1," : "0,") +
                        (rebuildLists ? "1," : "0,") + (reserved ? "1)" : "0)"));
    }
    bool HasGraphPane() override { return graphPane; }
    void UpdateGraph(bool rebuild) override {
        m_log.push_back(rebuild ? "panes.UpdateGraph(1)" : "panes.UpdateGraph(0)");
    }
    void RecalculateGraph() override { m_log.push_back("panes.RecalculateGraph"); }
    // The argument is dropped, so the log shows that the values were updated but not with which
    // flag.
    void UpdateValues(bool) override { m_log.push_back("panes.UpdateValues"); }
    bool HasViewPropertiesPane() override { return propertiesPane; }
    void InitPropList(const std::string& reason) override {
        m_log.push_back("panes.InitPropList(" + reason + ")");
    }

    // By default every pane exists and no edits are pending; a test changes these before the call
    // it examines.
    bool parameterPane = true;
    bool pendingEdits = false;
    bool graphPane = true;
    bool propertiesPane = true;

private:
    CallLog& m_log;
};

class CFakeMeasurementPane : public IMeasurementHost {
public:
    // Registers itself on construction and keeps the pane that was docked before, which the
    // destructor puts back. Nested instances must therefore be destroyed in reverse order of
    // creation. Copying is deleted because a copy would restore the previous pane a second time.
    CFakeMeasurementPane() : m_previous(SetDockedMeasurementPane(this)) {}
    ~CFakeMeasurementPane() override { SetDockedMeasurementPane(m_previous); }
    CFakeMeasurementPane(const CFakeMeasurementPane&) = delete;
    CFakeMeasurementPane& operator=(const CFakeMeasurementPane&) = delete;

    CMeasuredValueTable& GetStartTable() override { return start; }
    CMeasuredValueTable& GetCurrentTable() override { return current; }
    CMeasuredValueTable start;
    CMeasuredValueTable current;

private:
    // Only remembered for the restore, not owned.
    IMeasurementHost* m_previous;
};

}  // namespace lumivo::testing

namespace lumivo::testing {

// A document that keeps every request of the central update it receives.
class CRequestRecordingDoc : public CLumivoDoc {
public:
    // Stores a copy before the base class acts on the request, so a request raised during that
    // work would be listed after the one that caused it. A null request is passed on but not
    // recorded.
    void UpdateContents(const CViewUpdateRequest* request, CNLSEParameter* parameters) override {
        if (request != nullptr) requests.push_back(*request);
        CLumivoDoc::UpdateContents(request, parameters);
    }
    std::vector<CViewUpdateRequest> requests;
};

// Every flag of a request as one text, for comparisons: the names of the set flags.
inline std::string SetFlags(const CViewUpdateRequest& r) {
    std::string text;
    // Puts a space before every name but the first. The order is that of the calls below, so
    // bNewField and bRedraw read "bNewField bRedraw" whichever was set first; a request without
    // flags gives an empty text.
    auto add = [&text](bool flag, const char* name) {
        if (flag) text += text.empty() ? name : std::string(" ") + name;
    };
    add(r.bNewField, "bNewField");
    add(r.bPropertyGrid, "bPropertyGrid");
    add(r.bParameterSet, "bParameterSet");
    add(r.bDecibelRanges, "bDecibelRanges");
    add(r.bMeasure, "bMeasure");
    add(r.bMemoryTrace, "bMemoryTrace");
    add(r.bStatistics, "bStatistics");
    add(r.bPropagationMaps, "bPropagationMaps");
    add(r.bRedraw, "bRedraw");
    add(r.bGraph, "bGraph");
    add(r.bGraphRebuild, "bGraphRebuild");
    add(r.bResetFieldRanges, "bResetFieldRanges");
    add(r.bResetMapRanges, "bResetMapRanges");
    add(r.bPrepareParameterSet, "bPrepareParameterSet");
    return text;
}

}  // namespace lumivo::testing

namespace lumivo::testing {

// A document with a recording view, panes and measured-values pane linked to it.
template <typename Document>
struct CLinkedDocumentOf {
    // The order of the members matters: log comes first because view and panes take a reference to
    // it, and document comes last so that it is destroyed while the others still exist. The
    // measurement pane is already registered when the document is constructed.
    CLinkedDocumentOf() : view(log), panes(log) {
        document.SetPanes(&panes);
        document.LinkView(&view);
    }
    CallLog log;
    CFakeView view;
    CFakePanes panes;
    CFakeMeasurementPane measurement;
    Document document;
};
using CLinkedDocument = CLinkedDocumentOf<CLumivoDoc>;
using CRecordingLinkedDocument = CLinkedDocumentOf<CRequestRecordingDoc>;

}  // namespace lumivo::testing

namespace lumivo::testing {

// A Gaussian of T0 = 300 fs at 1060 nm over n samples of a 10 ps window, about 0.5 nJ.
inline void FillShortGaussian(CDataArrayComplex& field, int n) {
    field.SetSize(n);
    const double dt = field.sample_axis.SetTimeWindow(n, 10e-12, kSpeedOfLight / 1060e-9);
    field.sample_axis.SwitchToTime();
    for (int i = 0; i < n; ++i) {
        // Time in units of T0, with sample n/2 at zero.
        const double t = (i - n / 2) * dt / 300e-15;
        // The squared amplitude is the energy of one sample, 1 kW times dt at the peak. The sum
        // over the samples is about 1 kW · √π · 300 fs = 0.53 nJ, whatever n is, as long as the
        // grid resolves the pulse.
        field.SetValue(i, std::sqrt(1e3 * dt) * std::exp(-t * t / 2.0), 0.0);
    }
    field.UpdateStatistics();
}

}  // namespace lumivo::testing
