// The main view's window: the kept picture, activation, the view commands, the mouse and the copies
// of a panel's numbers. The panels themselves are drawn in CLumivoNewViewPanels.cpp.

#include "CLumivoNewView.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

#include "CDialogReplaceCommabyDot.h"
#include "CLumivoDoc.h"
#include "CWxAxisPainter.h"
#include "CommonUtilities.h"
#include "IDocumentPanes.h"
#include "PhysicalConstants.h"

namespace lumivo {

namespace {

// Spectral axis kinds whose copies carry frequencies, and the kind that carries wavelengths.
constexpr int kFirstFrequencyKind = 2;
constexpr int kLastFrequencyKind = 4;
constexpr int kWavelengthKind = 5;

bool IsMapContent(int content) {
    return content == kContentTemporalPropagation || content == kContentSpectralPropagation;
}

}  // namespace

CLumivoNewView::CLumivoNewView(wxWindow* parent, CLumivoDoc* document, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE),
      m_pDocument(document) {
    SetDocument(document);
    // The kept picture covers the whole client area: the system never erases it first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CLumivoNewView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CLumivoNewView::OnLButtonDown, this);
    Bind(wxEVT_LEFT_UP, &CLumivoNewView::OnLButtonUp, this);
    Bind(wxEVT_MOTION, &CLumivoNewView::OnMouseMove, this);
    Bind(wxEVT_LEFT_DCLICK, &CLumivoNewView::OnLButtonDblClk, this);
    // wxWidgets reports an error for a window that loses a mouse capture without handling this
    // event, so an empty handler is bound.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    RegisterCommands();
}

CLumivoNewView::~CLumivoNewView() {
    // Another view may have been linked in the meantime; only a link to this object is cleared, so
    // the document keeps no pointer to a destroyed view.
    if (m_pDocument != nullptr && m_pDocument->View == static_cast<IDocumentView*>(this))
        m_pDocument->LinkView(nullptr);
}

// ---- the document's side ------------------------------------------------------------------------

void CLumivoNewView::DropCachedBitmap() { m_cachedBitmap = wxBitmap(); }

void CLumivoNewView::UpdateAllViews() { Refresh(false); }

CMapBuffer& CLumivoNewView::GetTemporalMap(int panel) {
    // The returned buffer can be written by the caller, so every request counts as a new
    // generation of this panel's map.
    ++m_temporalGenerations[Index(panel)];
    return CMainViewContent::GetTemporalMap(panel);
}

CMapBuffer& CLumivoNewView::GetSpectralMap(int panel) {
    ++m_spectralGenerations[Index(panel)];
    return CMainViewContent::GetSpectralMap(panel);
}

// Does its work on the first activation and when the document asks for a reload; other activations
// return early. A call without a document does not use up the first time, because m_bActivatedOnce
// is set after those checks.
void CLumivoNewView::OnActivateView(bool activate, CLumivoNewView* activated, CLumivoNewView*) {
    if (!activate || activated == nullptr || activated->m_pDocument == nullptr || m_pDocument == nullptr) return;
    const bool first = !m_bActivatedOnce;
    const bool reload = m_pDocument->bReload;
    if (!first && !reload) return;
    m_bActivatedOnce = true;
    if (reload) DropCachedBitmap();
    m_pDocument->LinkView(this);
    // The settings bundle, the parameter set from the pane and a full update.
    m_pDocument->ReadSettingsOnActivation(first);
    m_pDocument->RefreshParameterPane();
    // Comes last, so that a change flagged by the steps above does not leave a reloaded document
    // marked as modified.
    if (reload) m_pDocument->SetModifiedFlag(false);
}

// ---- the kept picture ---------------------------------------------------------------------------

void CLumivoNewView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    OnDraw(dc);
}

double CLumivoNewView::DisplayScale() const { return GetDPIScaleFactor(); }

double CLumivoNewView::DesktopDiagonal() const {
    // A positive stored value replaces the measurement. Otherwise the display holding the window
    // counts, or display 0 if none is found; 1920 by 1080 pixels give a diagonal of about 2203.
    if (m_dDesktopDiagonal > 0.0) return m_dDesktopDiagonal;
    const int index = wxDisplay::GetFromWindow(this);
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetGeometry();
    return std::hypot(static_cast<double>(screen.width), static_cast<double>(screen.height));
}

void CLumivoNewView::LayoutPanels(DeviceRect& client) {
    if (m_pDocument == nullptr) return;
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function. The result in m_layout also serves the mouse handlers' hit tests.
    lumivo::LayoutPanels(client, m_pDocument->ViewSettings, DesktopDiagonal(), DisplayScale(), m_layout);
}

// Shows the kept picture and rebuilds it only when it is missing, has another size than the client
// area or the document asks for a reload. A change of content must therefore drop the bitmap,
// since a repaint alone copies the old one.
void CLumivoNewView::OnDraw(wxDC& dc) {
    if (m_pDocument == nullptr) return;
    if (m_pDocument->bReload) DropCachedBitmap();
    m_background = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_text = FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    const wxSize size = GetClientSize();
    if (m_cachedBitmap.IsOk() && m_cachedBitmap.GetSize() != size) DropCachedBitmap();
    if (!m_cachedBitmap.IsOk() && size.x > 0 && size.y > 0) {
        m_cachedBitmap.Create(size);
        // The memory DC ends with this block, which releases the bitmap before it is drawn to the
        // window; Windows cannot reliably use a bitmap still selected into another DC.
        wxMemoryDC memory(m_cachedBitmap);
        RenderToDC(memory, wxRect(size));
        DrawZoomMarks(memory);
    }
    if (m_cachedBitmap.IsOk()) dc.DrawBitmap(m_cachedBitmap, 0, 0);
    m_pDocument->bLiveCopyDrawn = 1;
    // Drawn over the picture, never kept in it.
    DrawBands(dc);
    if (m_bShowPanelNumbers) DrawPanelNumbers(dc);
    if (m_bHighlightSelectedPanel) DrawHighlight(dc);
}

void CLumivoNewView::RenderToDC(wxDC& dc, const wxRect& rect) {
    if (m_pDocument == nullptr) return;
    const DeviceRect area{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    FillBackground(dc, DeviceRect{area.left, area.top, area.right + 1, area.bottom + 1});
    DeviceRect client = area;
    LayoutPanels(client);
    CWxAxisPainter painter(dc);
    // Points to a local painter, so it is valid only while the panels are drawn and is cleared
    // before the function goes on.
    m_painter = &painter;
    m_painterDc = &dc;
    for (int panel = 0; panel < ShownPanelCount(m_pDocument->ViewSettings); ++panel)
        DrawPanel(panel, dc, m_layout.panels[panel]);
    m_painter = nullptr;
    m_painterDc = nullptr;
    DrawTextPanel(dc, m_layout.textPanel);
}

// ---- commands -----------------------------------------------------------------------------------

void CLumivoNewView::RegisterCommands() {
    m_commands.On(kIdShowMemory, [this](unsigned) {
        if (m_pDocument == nullptr) return;
        m_pDocument->ViewSettings.display_memory = !m_pDocument->ViewSettings.display_memory;
        CViewUpdateRequest request(false);
        request.bMeasure = true;
        request.bMemoryTrace = true;
        request.bRedraw = true;
        m_pDocument->UpdateContents(&request, nullptr);
    });
    m_commands.OnUpdate(kIdShowMemory, [this](unsigned, CCmdUI& ui) {
        ui.SetCheck(m_pDocument != nullptr && m_pDocument->ViewSettings.display_memory);
    });
    // The second argument is the index of the arrangement option, one less than the panel count: 2
    // panels use option 1 and 4 panels option 3. A single view has no choice, and -1 leaves the
    // options alone.
    m_commands.On(kIdSingleView, [this](unsigned) { ArrangePanels(1, -1, 0); });
    m_commands.On(kIdTwoViewsAbove, [this](unsigned) { ArrangePanels(2, 1, 1); });
    m_commands.On(kIdTwoViewsSide, [this](unsigned) { ArrangePanels(2, 1, 0); });
    m_commands.On(kIdFourViews, [this](unsigned) { ArrangePanels(4, 3, 0); });
    m_commands.On(kIdShowTextPanel, [this](unsigned) {
        if (m_pDocument == nullptr) return;
        m_pDocument->ViewSettings.show_information_text = !m_pDocument->ViewSettings.show_information_text;
        DropCachedBitmap();
        Refresh(true);
        Update();
    });
    m_commands.OnUpdate(kIdShowTextPanel, [this](unsigned, CCmdUI& ui) {
        ui.SetCheck(m_pDocument != nullptr && m_pDocument->ViewSettings.show_information_text);
    });
}

void CLumivoNewView::ArrangePanels(int count, int optionIndex, int option) {
    if (m_pDocument == nullptr) return;
    CViewSettings& settings = m_pDocument->ViewSettings;
    settings.number_of_views = count;
    if (optionIndex >= 0) settings.view_rect_option_ID[optionIndex] = option;
    CViewUpdateRequest request(false);
    request.bNewField = true;
    request.bParameterSet = true;
    request.bStatistics = true;
    request.bPropagationMaps = true;
    request.bRedraw = true;
    request.bGraph = true;
    request.bResetFieldRanges = true;
    request.bResetMapRanges = true;
    m_pDocument->UpdateContents(&request, nullptr);
}

// ---- mouse --------------------------------------------------------------------------------------

CPlotRangeSelector* CLumivoNewView::SelectorOf(int panel, int content) {
    // A spectrogram uses the time selector, so its range is one in time. Contents outside these
    // cases have no selector, and callers that pass any content must test for null.
    switch (content) {
        case kContentField:
        case kContentTemporalPropagation:
        case kContentSpectrogram:
            return &GetTimeSelector(panel);
        case kContentSpectrum:
        case kContentSpectralPropagation:
            return &GetSpectrumSelector(panel);
        default:
            return nullptr;
    }
}

CDataArrayComplexPlot& CLumivoNewView::PlotOf(int panel, int content) {
    const bool spectral = content == kContentSpectrum || content == kContentSpectralPropagation;
    return spectral ? m_spectrumPlots[Index(panel)] : m_timePlots[Index(panel)];
}

DeviceRect CLumivoNewView::ZoomMarkRect(const DeviceRect& plot) const {
    // The mark sits in the plot's upper right corner and scales with the display; at a factor of
    // 1.5 a 20-pixel side would take 30 pixels.
    const int width = RoundToInt(kZoomMarkWidth * DisplayScale());
    const int height = RoundToInt(kZoomMarkHeight * DisplayScale());
    return DeviceRect{plot.right - width, plot.top, plot.right, plot.top + height};
}

// Hands the click to the panel's selector and updates the document only if the selected range has
// changed. The hit test uses the layout from the last drawing.
void CLumivoNewView::OnLButtonDown(wxMouseEvent& event) {
    event.Skip();
    if (m_pDocument == nullptr) return;
    const CViewSettings& settings = m_pDocument->ViewSettings;
    const DevicePoint point{event.GetX(), event.GetY()};
    const int panel = HitPanel(m_layout.panels, ShownPanelCount(settings), point);
    if (panel < 0) return;
    const int content = PanelContentOf(settings, panel);
    CPlotRangeSelector* selector = SelectorOf(panel, content);
    if (selector == nullptr) return;
    // Wavelengths between fixed limits are no range of samples to narrow.
    if ((content == kContentSpectrum || content == kContentSpectralPropagation) &&
        AxisKindOf(settings, panel, content, false) == kWavelengthKind && !settings.auto_scale_x_axis[panel])
        return;
    const int first = selector->GetFirstSelected();
    const int last = selector->GetLastSelected();
    CPlotSelectorWindow window(*this);
    if (!selector->OnLButtonDown(point, window)) return;
    // A click on the zoom mark selects all points again. It comes after the selector's own
    // handling, so the reset decides the final range.
    if (RectContains(ZoomMarkRect(selector->GetPlotRect()), point)) selector->Reset(selector->GetPointCount());
    // Both ends are compared in sorted order, since a range may be stored backwards: 200 to 10 and
    // 10 to 200 count as the same.
    const bool changed = std::min(first, last) != std::min(selector->GetFirstSelected(), selector->GetLastSelected()) ||
                         std::max(first, last) != std::max(selector->GetFirstSelected(), selector->GetLastSelected());
    if (!changed) return;
    const bool map = IsMapContent(content);
    // The maps are built before the update is requested, so that the update works with maps for
    // the new range.
    if (map) m_pDocument->BuildPropagationMaps(false, true, false);
    CViewUpdateRequest request(false);
    request.bParameterSet = true;
    request.bRedraw = true;
    if (map)
        request.bPropagationMaps = true;
    else
        request.bStatistics = true;
    m_pDocument->UpdateContents(&request, nullptr);
}

void CLumivoNewView::OnLButtonUp(wxMouseEvent& event) {
    event.Skip();
    // wxWidgets does not allow releasing a capture the window does not hold.
    if (HasCapture()) ReleaseMouse();
    if (m_pDocument == nullptr) return;
    const CViewSettings& settings = m_pDocument->ViewSettings;
    const DevicePoint point{event.GetX(), event.GetY()};
    CPlotSelectorWindow window(*this);
    const int count = ShownPanelCount(settings);
    for (int panel = 0; panel < count; ++panel) {
        // Every shown panel is checked, not just the one under the pointer, since a drag can end
        // outside its own panel.
        CPlotRangeSelector* selector = SelectorOf(panel, PanelContentOf(settings, panel));
        // A move without a button ends a drag.
        if (selector != nullptr && selector->IsDragging()) selector->OnMouseMove(0, point, window);
    }
    const int panel = HitPanel(m_layout.panels, count, point);
    if (panel >= 0 && panel != m_nSelectedPanel) {
        m_nSelectedPanel = panel;
        IDocumentPanes* panes = m_pDocument->GetPanes();
        if (panes != nullptr && panes->HasViewPropertiesPane()) panes->InitPropList("InitPropList from view");
    }
    // Zoom marks are part of the kept picture, so it is rebuilt after each release, even if no
    // range was dragged.
    DropCachedBitmap();
    Refresh(true);
    Update();
}

void CLumivoNewView::OnMouseMove(wxMouseEvent& event) {
    event.Skip();
    if (m_pDocument == nullptr) return;
    const CViewSettings& settings = m_pDocument->ViewSettings;
    const DevicePoint point{event.GetX(), event.GetY()};
    // 1 stands for the held left button and 0 for none, the value with which OnLButtonUp ends a
    // drag.
    const unsigned keys = event.LeftIsDown() ? 1u : 0u;
    CPlotSelectorWindow window(*this);
    const int count = ShownPanelCount(settings);
    // A band being dragged follows the pointer out of its panel too.
    for (int panel = 0; panel < count; ++panel) {
        CPlotRangeSelector* selector = SelectorOf(panel, PanelContentOf(settings, panel));
        if (selector != nullptr && selector->IsDragging() && keys != 0) {
            selector->OnMouseMove(keys, point, window);
            return;
        }
    }
    const int panel = HitPanel(m_layout.panels, count, point);
    if (panel < 0) return;
    const int content = PanelContentOf(settings, panel);
    // A spectrogram gets no moves without a drag; one already under way was served above.
    if (content == kContentSpectrogram) return;
    if (CPlotRangeSelector* selector = SelectorOf(panel, content)) selector->OnMouseMove(keys, point, window);
}

void CLumivoNewView::OnLButtonDblClk(wxMouseEvent& event) {
    event.Skip();
    if (m_pDocument == nullptr) return;
    const CViewSettings& settings = m_pDocument->ViewSettings;
    const DevicePoint point{event.GetX(), event.GetY()};
    for (int panel = 0; panel < ShownPanelCount(settings); ++panel) {
        // Tests the plot areas rather than whole panels, so a double click on axes or margins
        // copies nothing.
        if (!RectContains(m_plotRects[panel], point)) continue;
        const int content = PanelContentOf(settings, panel);
        if (content == kContentField || content == kContentSpectrum) {
            CopyPanel(panel, content);
        } else if (IsMapContent(content) && m_exportPropagationMatrix) {
            // Not null here: both map contents have a selector in SelectorOf.
            const CPlotRangeSelector* selector = SelectorOf(panel, content);
            m_exportPropagationMatrix(content == kContentTemporalPropagation, selector->GetFirstSelected(),
                                      selector->GetLastSelected());
        }
    }
}

void CLumivoNewView::CopyPanel(int panel, int content) {
    bool decimalPoint = true;
    if (!AskDecimalSeparator(this, decimalPoint)) return;
    CLumivoDoc& doc = *m_pDocument;
    const CPlotRangeSelector* selector = SelectorOf(panel, content);
    const int first = selector->GetFirstSelected();
    const int last = selector->GetLastSelected();

    // Column 1 the energy of each sample, column 2 its phase, the x column in SI units.
    CDataArrayComplex copy;
    const CDataArrayComplex* phase = nullptr;
    std::vector<double> x;
    std::string header;
    int axisKind = 0;
    if (content == kContentField) {
        // Taken into a local array, because the axis switch and the final loop rewrite it while
        // the document's field stays as it is.
        copy = doc.CurrentData.FirstField;
        phase = &doc.TemporalPhase;
        header = "time in s, Energy in J, Phase in rad";
        copy.sample_axis.SwitchToTime();
    } else {
        const int kind = AxisKindOf(doc.ViewSettings, panel, content, false);
        // Both the configured kind and the panel's axis must say wavelength. If only the kind
        // does, its number 5 lies outside 2 to 4 and the copy falls back to data point numbers.
        const bool wavelength = kind == kWavelengthKind &&
                                GetFirstSampleAxis(panel).current_option == CDataAxisTimeFrequency::modeWavelength;
        // On wavelengths the panel shows the spectrum resampled onto a linear grid: that is copied.
        copy = wavelength ? m_resampledAmplitude : doc.FirstSpectrum;
        phase = wavelength ? &m_resampledPhase : &doc.SpectralPhase;
        copy.sample_axis.SwitchToFrequency();
        if (wavelength) {
            header = "wavelength in m, Energy in J, Phase in rad";
            axisKind = 2;
        } else if (kind >= kFirstFrequencyKind && kind <= kLastFrequencyKind) {
            header = "frequency in Hz, Energy in J, Phase in rad";
            axisKind = 1;
        } else {
            header = "datapoint, Energy in J, Phase in rad";
            axisKind = 3;
        }
        if (wavelength) {
            const CDataAxisTimeFrequency& axis = GetFirstSampleAxis(panel);
            // The axis limits are in units of ten to the power pow. With pow = -9, limits 400 and
            // 800 and five samples, sample 1 lies at 500, written as 5e-7 m. The divisor is at
            // least 1, so a single sample causes no division by zero.
            const double scale = std::pow(10.0, axis.pow);
            const int n = copy.GetSize();
            x.resize(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                x[static_cast<size_t>(i)] =
                    (axis.dMin + (axis.dMax - axis.dMin) * i / std::max(n - 1, 1)) * scale;
        }
    }
    const int n = copy.GetSize();
    // Filled here unless the wavelength branch has done it: the sample number for data points,
    // otherwise the copy's own time or frequency axis.
    if (x.empty()) {
        x.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            x[static_cast<size_t>(i)] = axisKind == 3 ? i : copy.sample_axis.GetValue(i);
    }
    // Each sample's intensity is read before SetValue replaces it with the pair of energy and
    // phase. A missing or shorter phase array gives phase 0.
    for (int i = 0; i < n; ++i)
        copy.SetValue(i, copy.GetIntensity(i), phase != nullptr && i < phase->GetSize() ? phase->GetReal(i) : 0.0);
    // The x column covers all n samples, while first and last carry the panel's selected range.
    // axisKind is 0 for time, 1 for frequency, 2 for wavelength and 3 for data points.
    copy.CopyToClipboard(axisKind, false, false, first, last, true, true, decimalPoint, true, true, header, false,
                         x.data(), n);
}

}  // namespace lumivo
