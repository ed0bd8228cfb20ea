#pragma once
// The main view: up to four panels (temporal trace, spectrum, temporal and spectral propagation map,
// spectrogram) and the text panel, drawn into a kept picture of the client area that a paint only
// copies until a change drops it. What the panels show lives in CMainViewContent; the settings live
// in the document. The mouse narrows a panel's range, resets it on the zoom mark, selects the panel
// for the view-properties pane and copies its numbers on a double click. The view handles the
// display commands of the command road (Commands()).

#include <wx/bitmap.h>
#include <wx/window.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CCommandRouter.h"
#include "CDataArrayComplexPlot.h"
#include "CMainViewContent.h"
#include "MainViewLayout.h"
#include "MapPicture.h"

namespace lumivo {

class CLumivoDoc;
class CWxAxisPainter;

class CLumivoNewView : public wxWindow, public CMainViewContent {
public:
    // View commands.
    enum : unsigned {
        kIdShowMemory = 32982,
        kIdSingleView = 33105,
        kIdTwoViewsAbove = 33107,
        kIdTwoViewsSide = 33109,
        kIdFourViews = 33112,
        kIdShowTextPanel = 32931,
    };
    // The zoom mark's size at 96 dpi.
    static constexpr int kZoomMarkWidth = 32;
    static constexpr int kZoomMarkHeight = 16;

    CLumivoNewView(wxWindow* parent, CLumivoDoc* document, wxWindowID id = wxID_ANY);
    ~CLumivoNewView() override;

    // ---- the document's side (IDocumentView)
    void DropCachedBitmap() override;
    void UpdateAllViews() override;
    // Every mutable access may change a map: its picture is made again at the next draw.
    CMapBuffer& GetTemporalMap(int panel) override;
    CMapBuffer& GetSpectralMap(int panel) override;

    // At the first activation and after the document was made anew or opened: links the view to the
    // document and reads the settings bundle with a full update.
    void OnActivateView(bool activate, CLumivoNewView* activated, CLumivoNewView* deactivated);

    // ---- drawing
    // The client area from the kept picture, made first when there is none of the client's size.
    void OnDraw(wxDC& dc);
    // Background, panels and text panel into rect of dc, without the kept picture, zoom marks, panel
    // numbers and highlight (the frames of a movie).
    void RenderToDC(wxDC& dc, const wxRect& rect);
    // While a film is made its frames change the field, never the propagation maps: panels that show
    // a map are drawn once and copied into the later pictures. Off again (and forgotten) after the film.
    void KeepMapPanels(bool keep);
    void LayoutPanels(DeviceRect& client);
    void DrawPanel(int panel, wxDC& dc, const DeviceRect& rect);
    void DrawTextPanel(wxDC& dc, const DeviceRect& rect);
    void DrawZoomMarks(wxDC& dc);
    // Returns the left edge of the title.
    int DrawTitle(wxDC& dc, const DeviceRect& band, const std::string& title);
    // Left of titleLeft, with a gap.
    void DrawMeasuredValues(wxDC& dc, const DeviceRect& band, const std::array<int, 3>& ids, int titleLeft);
    bool HasCachedBitmap() const { return m_cachedBitmap.IsOk(); }
    const wxBitmap& GetCachedBitmap() const { return m_cachedBitmap; }
    const MainViewLayout& GetLayout() const { return m_layout; }
    const std::array<DeviceRect, kPanelCount>& GetPlotRects() const { return m_plotRects; }
    // The zoom mark of a plot area: its top right corner, 32 × 16 pixels at 96 dpi.
    DeviceRect ZoomMarkRect(const DeviceRect& plot) const;

    // ---- mouse (the handlers of the window's events, callable with synthetic events)
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnLButtonDblClk(wxMouseEvent& event);

    // ---- commands
    CCommandMap& Commands() { return m_commands; }

    // Options of the view-properties pane.
    bool m_bShowPanelNumbers = false;
    bool m_bHighlightSelectedPanel = false;
    int m_nSelectedPanel = 0;
    // The document's selection commands act on the panel the user selected.
    int GetSelectedPanel() override { return m_nSelectedPanel; }
    // The view-properties pane's choice of panel, and its edits switch the panel marks off.
    void SetSelectedPanel(int panel) override { m_nSelectedPanel = panel; }
    void HidePanelMarks() override {
        m_bShowPanelNumbers = false;
        m_bHighlightSelectedPanel = false;
    }
    // The application's font face.
    std::string m_strFontFace = "Calibri";
    // The screen's diagonal in pixels for the text sizes; 0 takes the display the view is on.
    double m_dDesktopDiagonal = 0.0;
    // Exports the propagation map of a double-clicked map panel (temporal: true) over the range
    // first .. last; none: such a double click does nothing.
    std::function<void(bool temporal, int first, int last)> m_exportPropagationMatrix;

private:
    // A panel's map colours, kept until the map, the plot size or a colour setting changes.
    struct MapPictureCache {
        const double* data = nullptr;
        int mapWidth = 0, mapHeight = 0;
        unsigned generation = 0;
        int width = 0, height = 0, filter = -1;
        MapColourScale scale;
        double minimum = 0.0, maximum = 0.0;
        bool valid = false;
        CMapBuffer scratch;
        std::vector<uint32_t> pixels;
        wxBitmap bitmap;
    };

    // A map panel's picture kept during a film, with the plot area its drawing left behind.
    struct KeptPanel {
        wxBitmap picture;
        DeviceRect rect;
        DeviceRect plot;
        int content = 0;
    };

    void OnPaint(wxPaintEvent& event);
    void RegisterCommands();
    void ArrangePanels(int count, int optionIndex, int option);
    void DrawCurvePanel(wxDC& dc, int panel, int content, const DeviceRect& rect);
    void DrawMapPanel(wxDC& dc, int panel, int content, const DeviceRect& rect);
    void DrawKeptMapPanel(wxDC& dc, int panel, int content, const DeviceRect& rect);
    void DrawSpectrogramPanel(wxDC& dc, int panel, const DeviceRect& rect);
    // The picture of a map into the plot area, then its frame.
    void DrawMapPicture(wxDC& dc, int panel, const CMapBuffer& map, bool useStoredRange, const DeviceRect& plot,
                        const MapColourScale& scale, unsigned generation);
    void DrawStackedCurves(wxDC& dc, int panel, CMapBuffer& map, const DeviceRect& plot);
    void DrawAxis(wxDC& dc, CDataAxis& axis, const DeviceRect& band, bool vertical, const CPlotRangeSelector* zoom);
    void FillBackground(wxDC& dc, const DeviceRect& rect);
    // The width a vertical axis needs for its tick labels and title, in the view's fonts.
    int YAxisBandFor(wxDC& dc, const CDataAxis& axis);
    // The bands and plot area of a curve or map panel, with room for the axes' texts in the view's fonts.
    PanelGeometry PanelGeometryFor(wxDC& dc, const DeviceRect& rect, bool xShown, int yAxisBand);
    void DrawPanelNumbers(wxDC& dc);
    void DrawHighlight(wxDC& dc);
    void DrawBands(wxDC& dc);
    // The selector a panel's content uses (time plot for 1, 3, 5; spectrum plot for 2, 4), or null.
    CPlotRangeSelector* SelectorOf(int panel, int content);
    CDataArrayComplexPlot& PlotOf(int panel, int content);
    double DisplayScale() const;
    double DesktopDiagonal() const;
    void CopyPanel(int panel, int content);

    // The painter of the picture being drawn, so that its fonts are made once per picture.
    CWxAxisPainter* m_painter = nullptr;
    wxDC* m_painterDc = nullptr;
    CWxAxisPainter& PainterFor(wxDC& dc, std::unique_ptr<CWxAxisPainter>& local);

    CLumivoDoc* m_pDocument;
    CCommandMap m_commands;
    wxBitmap m_cachedBitmap;
    uint32_t m_background = 0xFFFFFF;  // 0x00BBGGRR
    uint32_t m_text = 0;
    MainViewLayout m_layout;
    std::array<DeviceRect, kPanelCount> m_plotRects{};
    bool m_bActivatedOnce = false;
    std::array<CDataArrayComplexPlot, kPanelCount> m_timePlots;
    std::array<CDataArrayComplexPlot, kPanelCount> m_spectrumPlots;
    std::array<unsigned, kPanelCount> m_temporalGenerations{};
    std::array<unsigned, kPanelCount> m_spectralGenerations{};
    std::array<MapPictureCache, kPanelCount> m_mapPictures;
    bool m_keepMapPanels = false;
    std::array<KeptPanel, kPanelCount> m_keptPanels;
};

}  // namespace lumivo
