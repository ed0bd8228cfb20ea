// The main view's panels: the curve panels (trace and spectrum), the map panels (propagation maps,
// stacked curves, spectrogram), the text panel, the zoom marks and what is drawn over the picture.

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/rawbmp.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "AxisStrips.h"
#include "CColorTable.h"
#include "CLumivoDoc.h"
#include "CLumivoNewView.h"
#include "CNLSEParameter.h"
#include "CWxAxisPainter.h"
#include "CommonUtilities.h"
#include "IMeasurementHost.h"
#include "NumberText.h"

namespace lumivo {

namespace {

// Draws each panel of the main view into whatever dc it is handed, choosing curves, a propagation
// map or a spectrogram by the panel's content setting. A panel is filled with the background, its
// bands are computed from measured text heights and label widths, and then axes, title and data go
// into those bands. Drawing also leaves state behind: the plot area in m_plotRects and the ranges
// in the panel's selectors, which the zoom marks and selection bands read, so panels must be drawn
// before them. Three stores avoid repeated work: fonts and text sizes shared by all views, one
// coloured map picture per panel, and whole map panels while a film is made.
constexpr int kOpaque = 255;
constexpr int kElementKindRateEquation = 4;
// The most labels whose widths are measured.
constexpr double kMaxTickLabels = 100.0;

// The view's fonts, made once per face, size and weight, and the sizes of texts in them, measured
// once: each picture of a film asks for the same few fonts and titles again, and making a font or
// measuring a text costs more than drawing it. UI thread only.
struct ViewTexts {
    // The first three members are the search key, and pixels is kept as requested, not as clamped
    // for the font, so that a request for size 0 finds its entry again.
    struct Made {
        std::string face;
        int pixels;
        wxFontWeight weight;
        wxFont font;
    };
    std::vector<Made> fonts;
    // Keyed by the font's shared data, which the font list keeps alive until both are cleared.
    std::unordered_map<std::string, wxSize> sizes;
};
// A function-local static, made at the first use and shared by every view in the process, so its
// contents depend on nothing but face, size, weight and text.
ViewTexts& Texts() {
    static ViewTexts texts;
    return texts;
}

// Searches linearly, which is cheap for at most 16 entries. The reference points into the vector
// and holds only until a later call adds a font or empties the list, so callers hand it straight
// to SetFont and do not keep it.
const wxFont& PixelFont(const std::string& face, int pixels, wxFontWeight weight = wxFONTWEIGHT_NORMAL) {
    ViewTexts& texts = Texts();
    for (const ViewTexts::Made& font : texts.fonts)
        if (font.pixels == pixels && font.weight == weight && font.face == face) return font.font;
    constexpr size_t kMostFonts = 16;
    // Fonts and sizes must go together: the sizes are keyed by the address of the font's data, and
    // a new font could be given the address of a freed one and would then find widths measured in
    // the old font.
    if (texts.fonts.size() >= kMostFonts) {
        texts.fonts.clear();
        texts.sizes.clear();
    }
    texts.fonts.push_back({face, pixels, weight,
                           wxFont(wxFontInfo(wxSize(0, std::max(pixels, 1))).FaceName(wxString::FromUTF8(face)).Weight(weight))});
    return texts.fonts.back().font;
}

// The size of text in the dc's font, which PixelFont made.
wxSize TextSize(wxDC& dc, const wxString& text) {
    constexpr size_t kMostSizes = 4096;
    ViewTexts& texts = Texts();
    // The separator keeps the address and the text apart. Without it, address 12 with text "34"
    // and address 123 with text "4" would share the key 1234.
    std::string key = std::to_string(reinterpret_cast<uintptr_t>(dc.GetFont().GetRefData()));
    key += '\x1f';
    key += text.utf8_string();
    if (auto found = texts.sizes.find(key); found != texts.sizes.end()) return found->second;
    const wxSize size = dc.GetTextExtent(text);
    // A full table is emptied as a whole and not trimmed by age. Texts still in use are measured
    // once more, so this costs time but never changes a result.
    if (texts.sizes.size() >= kMostSizes) texts.sizes.clear();
    texts.sizes.emplace(std::move(key), size);
    return size;
}

// A line of text in the dc's font and text colour on a transparent background. It goes straight to the
// graphics context when there is one: the dc would measure the text again for its bounding box.
void DrawTextLine(wxDC& dc, const wxString& text, int x, int y) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    // The direct way is taken only where it gives the same result as the dc: one non-empty line,
    // plain copying and no background behind the letters. Everything else, and a dc without a
    // graphics context, goes through dc.DrawText.
    if (gc != nullptr && !text.empty() && text.find('\n') == wxString::npos && dc.GetLogicalFunction() == wxCOPY &&
        dc.GetBackgroundMode() == wxBRUSHSTYLE_TRANSPARENT)
        gc->DrawText(text, x, y);
    else
        dc.DrawText(text, x, y);
}

// 0xFFRRGGBB of a colour table to the program's 0x00BBGGRR.
ColorRef FromPacked(uint32_t packed) { return MakeRgb((packed >> 16) & 0xFF, (packed >> 8) & 0xFF, packed & 0xFF); }

}  // namespace

void CLumivoNewView::FillBackground(wxDC& dc, const DeviceRect& rect) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(m_background)));
    dc.DrawRectangle(rect.left, rect.top, rect.Width(), rect.Height());
}

// Reuses the current picture's painter only if it was made for this very dc. Another dc, such as
// the memory dc of a kept map panel, gets a painter of its own in local, so the caller's local
// must live as long as the returned reference is used.
CWxAxisPainter& CLumivoNewView::PainterFor(wxDC& dc, std::unique_ptr<CWxAxisPainter>& local) {
    if (m_painter != nullptr && m_painterDc == &dc) return *m_painter;
    local = std::make_unique<CWxAxisPainter>(dc);
    return *local;
}

// Formats the labels at the axis's major ticks and measures the widest, so the axis must be scaled
// before this is called. If no tick qualifies, widest stays 0 and the strip is computed from the
// title's height alone.
int CLumivoNewView::YAxisBandFor(wxDC& dc, const CDataAxis& axis) {
    const CViewSettings& s = m_pDocument->ViewSettings;
    std::unique_ptr<CWxAxisPainter> local;
    CWxAxisPainter& painter = PainterFor(dc, local);
    const AxisFont labelFont{m_strFontFace, s.textfont_size, 400, 0};
    // The limits are sorted and the tick step is made positive because an axis may run downwards,
    // and the loop below only counts up.
    const double low = std::min(axis.dMin, axis.dMax);
    const double high = std::max(axis.dMin, axis.dMax);
    const double major = std::fabs(axis.MajorTicks);
    int widest = 0;
    if (major > 0.0 && std::isfinite(low) && std::isfinite(high) && (high - low) / major < kMaxTickLabels) {
        // Starts at the first multiple of the step inside the range: from 0.3 to 1.0 in steps of
        // 0.2, ceil(1.5) is 2, so the ticks are 0.4, 0.6, 0.8 and 1.0. The small allowance at the
        // end keeps the last tick when the repeated addition lands a rounding error above high.
        for (double tick = std::ceil(low / major) * major; tick <= high + 1e-9 * major; tick += major) {
            // One to eight decimals are printed as set; any other value gives whole numbers.
            const std::string text = axis.decimal >= 1 && axis.decimal <= 8 ? FormatC("%.*f", axis.decimal, tick)
                                                                            : FormatC("%.0f", tick);
            widest = std::max(widest, painter.MeasureText(text, labelFont).cx);
        }
    }
    const int titleHeight = painter.MeasureText("Xg", AxisFont{m_strFontFace, s.axistitlefont_size, 700, 0}).cy;
    return VerticalAxisStripWidth(widest, titleHeight);
}

// Only the heights of the sample texts count, so the strings stand for any label and title: "Xg"
// has both a capital and a descender and so spans the full line. Measuring with the painter and
// font sizes that DrawAxis uses keeps the bands in step with what is later drawn in them.
PanelGeometry CLumivoNewView::PanelGeometryFor(wxDC& dc, const DeviceRect& rect, bool xShown, int yAxisBand) {
    const CViewSettings& s = m_pDocument->ViewSettings;
    std::unique_ptr<CWxAxisPainter> local;
    CWxAxisPainter& painter = PainterFor(dc, local);
    const int labelHeight = painter.MeasureText("0.5", AxisFont{m_strFontFace, s.textfont_size, 400, 0}).cy;
    const int titleHeight =
        painter.MeasureText("Xg", AxisFont{m_strFontFace, s.axistitlefont_size, 400, 0}).cy;
    return ComputePanelGeometry(rect, m_layout.axisBand, s.title_space, s.titlefont_size, xShown, yAxisBand,
                                HorizontalAxisStripHeight(labelHeight, titleHeight), labelHeight,
                                titleHeight);
}

// The caller must have set the range of zoom for the current plot area before the call, because
// the axis is drawn from it. Value axes pass null, as they have no selection.
void CLumivoNewView::DrawAxis(wxDC& dc, CDataAxis& axis, const DeviceRect& band, bool vertical,
                              const CPlotRangeSelector* zoom) {
    const CViewSettings& s = m_pDocument->ViewSettings;
    std::unique_ptr<CWxAxisPainter> local;
    CWxAxisPainter& painter = PainterFor(dc, local);
    axis.Draw(painter, band, vertical, true, false, zoom, 1, m_strFontFace, nullptr, m_text, s.textfont_size,
              s.axistitlefont_size);
}

void CLumivoNewView::DrawPanel(int panel, wxDC& dc, const DeviceRect& rect) {
    if (m_pDocument == nullptr || panel < 0 || panel >= kPanelCount) return;
    // Cleared before anything is drawn, so that a panel that is too small or has no known content
    // leaves an empty plot area. DrawZoomMarks skips such panels instead of using the rectangle of
    // an earlier picture.
    m_plotRects[panel] = DeviceRect{};
    const int content = PanelContentOf(m_pDocument->ViewSettings, panel);
    switch (content) {
        case kContentField:
        case kContentSpectrum:
            DrawCurvePanel(dc, panel, content, rect);
            break;
        case kContentTemporalPropagation:
        case kContentSpectralPropagation:
            // Only the propagation maps may be kept during a film. Curves and the spectrogram
            // follow the field and are drawn for every frame.
            if (m_keepMapPanels)
                DrawKeptMapPanel(dc, panel, content, rect);
            else
                DrawMapPanel(dc, panel, content, rect);
            break;
        case kContentSpectrogram:
            DrawSpectrogramPanel(dc, panel, rect);
            break;
        default:
            break;
    }
}

// Sets the title against the right edge of the band, centred vertically. With band.right 500 and a
// text 120 wide it starts at 380, and that 380 is returned as the limit for the measured values to
// its left.
int CLumivoNewView::DrawTitle(wxDC& dc, const DeviceRect& band, const std::string& title) {
    dc.SetFont(PixelFont(m_strFontFace, m_pDocument->ViewSettings.titlefont_size));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(ToWxColour(m_text));
    const wxString text = wxString::FromUTF8(title);
    const wxSize size = TextSize(dc, text);
    DrawTextLine(dc, text, band.right - size.x, band.top + (band.Height() - size.y) / 2);
    return band.right - size.x;
}

void CLumivoNewView::DrawMeasuredValues(wxDC& dc, const DeviceRect& band, const std::array<int, 3>& ids,
                                        int titleLeft) {
    IMeasurementHost* pane = GetDockedMeasurementPane();
    if (pane == nullptr) return;
    // The font, three quarters of the title's size (20 gives 15), must be set before the gap and
    // the items are measured, because TextSize measures in the dc's current font.
    dc.SetFont(PixelFont(m_strFontFace, m_pDocument->ViewSettings.titlefont_size * 3 / 4));
    // The values keep clear of the title: items that would run into it are left out.
    const int gap = TextSize(dc, "    ").x;
    // The width on offer runs from the band's left edge to the gap before the title: with
    // titleLeft 380, a gap of 12 and band.left 50 it is 318 pixels. The lambda goes through the
    // size cache, so trying the same items again for the next picture is cheap.
    const std::string line = FitMeasuredValuesText(
        pane->GetCurrentTable(), ids, titleLeft - gap - band.left,
        [&dc](const std::string& text) { return TextSize(dc, wxString::FromUTF8(text)).x; });
    if (line.empty()) return;
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(ToWxColour(m_text));
    const wxString text = wxString::FromUTF8(line);
    const wxSize size = TextSize(dc, text);
    DrawTextLine(dc, text, band.left, band.top + (band.Height() - size.y) / 2);
}

// ---- curve panels -------------------------------------------------------------------------------

void CLumivoNewView::DrawCurvePanel(wxDC& dc, int panel, int content, const DeviceRect& rect) {
    CLumivoDoc& doc = *m_pDocument;
    const CViewSettings& s = doc.ViewSettings;
    // One pixel more to the right and below, because a panel includes its right and bottom edge.
    FillBackground(dc, DeviceRect{rect.left, rect.top, rect.right + 1, rect.bottom + 1});
    const bool xShown = AxisKindOf(s, panel, content, false) != 0;
    const PanelGeometry g = PanelGeometryFor(dc, rect, xShown, YAxisBandFor(dc, GetFirstValueAxis(panel)));
    // Too little room: the panel keeps just its background, and its plot area stays empty as
    // DrawPanel left it.
    if (!g.drawn) return;
    m_plotRects[panel] = g.plotArea;
    const bool trace = content == kContentField;
    // Without a title its left edge is taken to be the band's right edge, which gives the measured
    // values the full width.
    const int titleLeft = s.show_title[panel]
                              ? DrawTitle(dc, g.titleBand, trace ? s.content_names[kContentField] : "Spectrum")
                              : g.titleBand.right;
    DrawMeasuredValues(dc, g.titleBand, trace ? doc.ViewSetupSettings.time_rows : doc.ViewSetupSettings.spectral_rows,
                       titleLeft);
    DrawAxis(dc, GetFirstValueAxis(panel), g.yAxisBand, true, nullptr);

    CDataAxisTimeFrequency& xAxis = GetFirstSampleAxis(panel);
    const bool wavelength = !trace && xAxis.current_option == CDataAxisTimeFrequency::modeWavelength;
    const CDataArrayComplex* main = trace ? &doc.FieldBank[static_cast<size_t>(doc.BankIndex)] : &doc.FirstSpectrum;
    const CDataArrayComplex* phase = trace ? &doc.TemporalPhase : &doc.SpectralPhase;
    const CDataArrayComplex* memory = trace ? &doc.MemoryShown : &doc.MemorySpectrumShown;
    // On a wavelength axis all three arrays change to their resampled forms together. This has to
    // come before SetRange, which takes its number of points from main.
    if (wavelength) {
        main = &m_resampledAmplitude;
        phase = &m_resampledPhase;
        memory = &m_resampledMemory;
    }
    CPlotRangeSelector& selector = *SelectorOf(panel, content);
    // The selector gets direction, point count and plot area first; the x axis and the plot's copy
    // below both depend on it.
    selector.SetRange(xAxis.reverse != 0, main->GetSize(), g.plotArea);
    if (xShown) DrawAxis(dc, xAxis, g.xAxisBand, false, &selector);

    CDataArrayComplexPlot& plot = PlotOf(panel, content);
    // A copy, so whatever is done to the plot's selector while drawing leaves the panel's own
    // selection alone.
    plot.m_selector = selector;
    plot.m_dDecibelRange = s.scale_dyn_range[panel];
    const bool log = s.scale_log[panel];
    const int pen = std::max(1, RoundToInt(DisplayScale()));
    using Curve = CDataArrayComplexPlot::Curve;

    if (!trace && s.show_cross_sections[panel] && !wavelength) {
        CNLSEParameter gain;
        gain.NLSE_TYPE_OF_PROPAGATION = kElementKindRateEquation;
        gain.PreparePropagation(main, nullptr, false, false, false, false, false);
        plot.m_bCurve = {1, 1, 0, 0};
        plot.m_colour[Curve::kReal] = MakeRgb(250, 160, 160);
        plot.m_colour[Curve::kImag] = MakeRgb(160, 250, 160);
        // The cross sections have their own number of points, so the plot's selector is set to
        // that count for this one curve and then put back. Otherwise the curves that follow would
        // be placed with the wrong count.
        CPlotRangeSelector saved = plot.m_selector;
        plot.m_selector.SetRange(xAxis.reverse != 0, gain.cross_section_array.GetSize(), g.plotArea);
        plot.Draw(&gain.cross_section_array, dc, true, false, pen, 1.0, kOpaque);
        plot.m_selector = saved;
    }
    if (s.display_memory) {
        const ColorRef intensity = plot.m_colour[Curve::kIntensity];
        plot.m_colour[Curve::kIntensity] = MakeRgb(128, 128, 255);
        plot.Draw(memory, dc, true, log, pen, 1.0, kOpaque);
        plot.m_colour[Curve::kIntensity] = intensity;
    }
    // The phase is an array of its own and is drawn through the first curve slot, the one also
    // used for the real part, which is why the colour of kReal is set for it. Later curves cover
    // earlier ones: phase, then real and imaginary part, then the intensity on top.
    plot.m_bCurve = {s.show_phase[panel] ? 1 : 0, 0, 0, 0};
    plot.m_colour[Curve::kReal] = MakeRgb(255, 128, 0);
    plot.Draw(phase, dc, false, false, pen, 1.0, kOpaque);
    plot.m_bCurve = {s.show_real[panel] ? 1 : 0, s.show_imag[panel] ? 1 : 0, 0, 0};
    plot.Draw(main, dc, false, log, pen, 1.0, kOpaque);
    plot.m_bCurve = {0, 0, 0, 1};
    plot.m_colour[Curve::kIntensity] = m_text;
    plot.Draw(main, dc, true, log, pen, 1.0, kOpaque);
    // The parabolic-fit dialog's fit of the trace, in red over it while the dialog shows it.
    if (trace && doc.bShowParabolicFit != 0 && doc.ParabolicFit.GetSize() == main->GetSize()) {
        plot.m_colour[Curve::kIntensity] = MakeRgb(220, 0, 0);
        plot.Draw(&doc.ParabolicFit, dc, true, log, pen, 1.0, kOpaque);
        plot.m_colour[Curve::kIntensity] = m_text;
    }

    dc.SetPen(wxPen(ToWxColour(m_text), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(g.plotArea.left, g.plotArea.top, g.plotArea.Width(), g.plotArea.Height());
}

// ---- map panels ---------------------------------------------------------------------------------

void CLumivoNewView::DrawMapPicture(wxDC& dc, int panel, const CMapBuffer& map, bool useStoredRange,
                                    const DeviceRect& plot, const MapColourScale& scale, unsigned generation) {
    MapPictureCache& cache = m_mapPictures[static_cast<size_t>(panel)];
    const int width = plot.Width();
    const int height = plot.Height();
    const int filter = FilterOf(m_pDocument->ViewSettings, panel);
    // The data pointer and sizes can't reveal values rewritten in place, so the generation has to
    // tell of those. The stored extremes are compared only when the colours are taken from them.
    const bool same = cache.valid && cache.data == map.m_data && cache.mapWidth == map.m_width &&
                      cache.mapHeight == map.m_height && cache.generation == generation && cache.width == width &&
                      cache.height == height && cache.filter == filter &&
                      cache.scale.colorMapId == scale.colorMapId && cache.scale.colorCount == scale.colorCount &&
                      cache.scale.logarithmic == scale.logarithmic &&
                      cache.scale.referenceLevel == scale.referenceLevel &&
                      cache.scale.dynamicRange == scale.dynamicRange && cache.scale.lowerClip == scale.lowerClip &&
                      cache.scale.upperClip == scale.upperClip &&
                      (!useStoredRange || (cache.minimum == map.m_min && cache.maximum == map.m_max));
    if (!same) {
        // Dropped before the new picture is built, so that a failed build leaves no bitmap and an
        // outdated map is never shown. The entry is still marked valid below, which saves
        // repeating the failed build until an input changes.
        cache.valid = false;
        cache.bitmap = wxBitmap();
        double minimum = map.m_min;
        double maximum = map.m_max;
        // The propagation maps carry their extremes from their cutting; the spectrogram's are its own.
        if (!useStoredRange) FindMapRange(map, minimum, maximum);
        if (BuildMapPicture(map, minimum, maximum, width, height, filter, scale, cache.scratch, cache.pixels)) {
            wxBitmap bitmap(width, height, 24);
            wxNativePixelData data(bitmap);
            if (data) {
                wxNativePixelData::Iterator row(data);
                const uint32_t* source = cache.pixels.data();
                for (int j = 0; j < height; ++j) {
                    wxNativePixelData::Iterator pixel = row;
                    for (int x = 0; x < width; ++x, ++pixel, ++source) {
                        // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to
                        // 7: 0xFF102030 gives 0x10, 0x20 and 0x30. The top byte is dropped, as the
                        // bitmap has 24 bits.
                        pixel.Red() = (*source >> 16) & 0xFF;
                        pixel.Green() = (*source >> 8) & 0xFF;
                        pixel.Blue() = *source & 0xFF;
                    }
                    // Moves on from the start of the row, not from pixel, which has already run
                    // past the row's end.
                    row.OffsetY(data, 1);
                }
                cache.bitmap = bitmap;
            }
        }
        cache.data = map.m_data;
        cache.mapWidth = map.m_width;
        cache.mapHeight = map.m_height;
        cache.generation = generation;
        cache.width = width;
        cache.height = height;
        cache.filter = filter;
        cache.scale = scale;
        // The map's own extremes are stored, not the local ones that FindMapRange may have filled,
        // because the comparison above is made against map.m_min and map.m_max.
        cache.minimum = map.m_min;
        cache.maximum = map.m_max;
        cache.valid = true;
    }
    if (cache.bitmap.IsOk()) dc.DrawBitmap(cache.bitmap, plot.left, plot.top);
    dc.SetPen(wxPen(ToWxColour(m_text), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(plot.left, plot.top, plot.Width(), plot.Height());
}

// Draws each map row as one intensity curve, from row 0 up, so later rows lie over earlier ones;
// the opacity setting governs how far those show through. An empty map returns before the frame is
// drawn.
void CLumivoNewView::DrawStackedCurves(wxDC& dc, int panel, CMapBuffer& map, const DeviceRect& plot) {
    const CViewSettings& s = m_pDocument->ViewSettings;
    if (map.IsEmpty()) return;
    const int content = PanelContentOf(s, panel);
    CDataArrayComplexPlot& plot2 = PlotOf(panel, content);
    // The curves span the map's columns over the whole plot; the panel's own selection stays.
    plot2.m_selector.SetRange(GetFirstSampleAxis(panel).reverse != 0, map.m_width, plot);
    plot2.m_selector.Reset(map.m_width);
    const int opacity = StackedCurveOpacity(s.alpha_blending[panel]);
    double minimum = 0.0;
    double maximum = 0.0;
    FindMapRange(map, minimum, maximum);
    // The extremes found are also written into the map, where DrawMapPicture reads them when it
    // uses the stored range.
    map.m_min = minimum;
    map.m_max = maximum;
    CColorTable table(0);
    table.SetColorMap(ColorMapOf(s, panel));
    // The table runs over row numbers, not map values: with 5 rows its range is 0 to 4 and row 2
    // takes the colour in the middle. A curve's colour thus tells its place in the propagation.
    table.SetRange(ColorCountOf(s, panel), 0.0, map.m_height - 1, false, 0.0, 30.0, 0.0, 100.0);
    CDataArrayComplex row(map.m_width);
    const int pen = std::max(1, RoundToInt(DisplayScale()));
    plot2.m_bCurve = {0, 0, 0, 1};
    plot2.m_dDecibelRange = s.scale_dyn_range_2D[panel];
    const ColorRef intensity = plot2.m_colour[CDataArrayComplexPlot::kIntensity];
    for (int i = 0; i < map.m_height; ++i) {
        // The map holds intensities while the row holds amplitudes, so the root is stored: 9
        // becomes 3, whose squared magnitude is 9 again. Negative values are raised to 0 first, as
        // their root would not be a number.
        for (int x = 0; x < map.m_width; ++x) row.SetValue(x, std::sqrt(std::max(map.At(x, i), 0.0)), 0.0);
        // All rows share the scale of the map's largest value.
        row.max_abs = std::sqrt(std::max(maximum, 0.0));
        plot2.m_colour[CDataArrayComplexPlot::kIntensity] = FromPacked(table.ColorOf(i));
        plot2.Draw(&row, dc, true, s.scale_log2D[panel], pen, 1.0, static_cast<unsigned char>(opacity));
    }
    plot2.m_colour[CDataArrayComplexPlot::kIntensity] = intensity;
    dc.SetPen(wxPen(ToWxColour(m_text), 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(plot.left, plot.top, plot.Width(), plot.Height());
}

void CLumivoNewView::DrawMapPanel(wxDC& dc, int panel, int content, const DeviceRect& rect) {
    const CViewSettings& s = m_pDocument->ViewSettings;
    FillBackground(dc, DeviceRect{rect.left, rect.top, rect.right + 1, rect.bottom + 1});
    const bool xShown = AxisKindOf(s, panel, content, false) != 0;
    const bool stacked = s.show_projection_instead_2DMap[panel];
    // Stacked curves have no vertical axis, so they ask for a band of width 0.
    const PanelGeometry g = PanelGeometryFor(dc, rect, xShown, stacked ? 0 : YAxisBandFor(dc, GetSecondValueAxis(panel)));
    if (!g.drawn) return;
    m_plotRects[panel] = g.plotArea;
    CDataAxisTimeFrequency& xAxis = GetFirstSampleAxis(panel);
    CPlotRangeSelector& selector = *SelectorOf(panel, content);
    selector.SetRange(xAxis.reverse != 0, xAxis.datapoints, g.plotArea);
    const bool temporal = content == kContentTemporalPropagation;
    if (s.show_title[panel]) DrawTitle(dc, g.titleBand, temporal ? "Temporal Propagation" : "Spectral Propagation");
    // The base class's getters are named on purpose. The view's own overrides count as a possible
    // change of the map, and calling them here would force the picture to be made anew at every
    // draw.
    CMapBuffer& map = temporal ? CMainViewContent::GetTemporalMap(panel) : CMainViewContent::GetSpectralMap(panel);

    if (stacked) {
        DrawStackedCurves(dc, panel, map, g.plotArea);
    } else {
        DrawAxis(dc, GetSecondValueAxis(panel), g.yAxisBand, true, nullptr);
        MapColourScale scale;
        scale.colorMapId = ColorMapOf(s, panel);
        scale.colorCount = ColorCountOf(s, panel);
        scale.logarithmic = s.scale_log2D[panel];
        scale.referenceLevel = s.scale_ref_2D[panel];
        scale.dynamicRange = s.scale_dyn_range_2D[panel];
        scale.lowerClip = s.scale_min_2D[panel];
        scale.upperClip = s.scale_max_2D[panel];
        DrawMapPicture(dc, panel, map, true, g.plotArea, scale,
                       temporal ? m_temporalGenerations[panel] : m_spectralGenerations[panel] + 0x80000000u);
    }
    if (!xShown) return;
    // Before a propagation file was read the map has no axis of its own.
    if (xAxis.datapoints <= 0 || m_pDocument->MapPositions.empty()) {
        // A stand-alone axis from -1 to 1 is drawn without a selector, so the panel's own axis and
        // selection stay as they are.
        CDataAxis unset;
        unset.AutoScale(2, -1.0, 1.0, "not set", "", false, false);
        DrawAxis(dc, unset, g.xAxisBand, false, nullptr);
    } else {
        DrawAxis(dc, xAxis, g.xAxisBand, false, &selector);
    }
}

// Switching on drops nothing; the pictures go only when it is switched off. Each film must
// therefore end with a call with false, or the next one would begin with the old panels.
void CLumivoNewView::KeepMapPanels(bool keep) {
    m_keepMapPanels = keep;
    if (!keep) m_keptPanels = {};
}

void CLumivoNewView::DrawKeptMapPanel(wxDC& dc, int panel, int content, const DeviceRect& rect) {
    KeptPanel& kept = m_keptPanels[static_cast<size_t>(panel)];
    // Only the rectangle and the content are compared. A change to the map or its colour settings
    // does not show until KeepMapPanels(false) has dropped the picture.
    if (!kept.picture.IsOk() || kept.rect != rect || kept.content != content) {
        // A bitmap needs at least one pixel each way. Width 0 still gives 1 through the added
        // pixel, but a negative size does not, so such a panel is drawn directly.
        if (rect.Width() < 0 || rect.Height() < 0) {
            DrawMapPanel(dc, panel, content, rect);
            return;
        }
        // The panel covers its rectangle including the right and bottom edge.
        kept.picture = wxBitmap(rect.Width() + 1, rect.Height() + 1, 24);
        {
            // The inner block ends the memory dc, and with it the selection of the bitmap, before
            // the picture is drawn to another dc.
            wxMemoryDC memory(kept.picture);
            // Moves the panel's corner to the bitmap's origin: with rect.left 400, column 400
            // lands on column 0. DrawMapPanel can so go on using client coordinates, and the plot
            // area it leaves needs no conversion.
            memory.SetDeviceOrigin(-rect.left, -rect.top);
            DrawMapPanel(memory, panel, content, rect);
        }
        kept.rect = rect;
        kept.content = content;
        kept.plot = m_plotRects[static_cast<size_t>(panel)];
    }
    dc.DrawBitmap(kept.picture, rect.left, rect.top);
    // DrawPanel has just cleared this entry and a copied picture does not fill it, so the plot
    // area noted when the picture was made is put back for the zoom marks.
    m_plotRects[static_cast<size_t>(panel)] = kept.plot;
}

// Both directions are sample axes here, so each has its own selector over the same plot area: time
// across, spectrum upwards. Each selector gets its range before its axis is drawn with it.
void CLumivoNewView::DrawSpectrogramPanel(wxDC& dc, int panel, const DeviceRect& rect) {
    CLumivoDoc& doc = *m_pDocument;
    const CViewSettings& s = doc.ViewSettings;
    FillBackground(dc, DeviceRect{rect.left, rect.top, rect.right + 1, rect.bottom + 1});
    const bool xShown = AxisKindOf(s, panel, kContentSpectrogram, false) != 0;
    const PanelGeometry g = PanelGeometryFor(dc, rect, xShown, YAxisBandFor(dc, GetSecondSampleAxis(panel)));
    if (!g.drawn) return;
    m_plotRects[panel] = g.plotArea;
    CDataAxisTimeFrequency& timeAxis = GetFirstSampleAxis(panel);
    CDataAxisTimeFrequency& spectralAxis = GetSecondSampleAxis(panel);
    CPlotRangeSelector& timeSelector = GetTimeSelector(panel);
    CPlotRangeSelector& spectrumSelector = GetSpectrumSelector(panel);
    timeSelector.SetRange(timeAxis.reverse != 0, timeAxis.datapoints, g.plotArea);
    if (s.show_title[panel]) DrawTitle(dc, g.titleBand, "Spectrogram");
    spectrumSelector.SetRange(spectralAxis.reverse != 0, spectralAxis.datapoints, g.plotArea);
    DrawAxis(dc, spectralAxis, g.yAxisBand, true, &spectrumSelector);

    MapColourScale scale;
    scale.colorMapId = ColorMapOf(s, panel);
    scale.colorCount = ColorCountOf(s, panel);
    // The spectrogram takes the panel's ordinary scale settings, the ones without 2D in their
    // names, while the propagation maps use the 2D ones.
    scale.logarithmic = s.scale_log[panel];
    scale.referenceLevel = s.scale_ref[panel];
    scale.dynamicRange = s.scale_dyn_range[panel];
    scale.lowerClip = s.scale_min[panel];
    scale.upperClip = s.scale_max[panel];
    // The spectrogram follows the field: its picture is made at every draw.
    MapPictureCache& cache = m_mapPictures[static_cast<size_t>(panel)];
    // One more than the cached generation can't match it, so DrawMapPicture always builds anew. If
    // the cache holds 7, 8 is passed and stored, and the next draw passes 9.
    DrawMapPicture(dc, panel, doc.SpectrogramMaps[static_cast<size_t>(panel)], false, g.plotArea, scale,
                   cache.generation + 1);

    if (!xShown) return;
    if (timeAxis.datapoints <= 0) {
        CDataAxis unset;
        unset.AutoScale(2, -1.0, 1.0, "not set", "", false, false);
        DrawAxis(dc, unset, g.xAxisBand, false, nullptr);
    } else {
        DrawAxis(dc, timeAxis, g.xAxisBand, false, &timeSelector);
    }
}

// ---- text panel, zoom marks and what lies over the picture --------------------------------------

void CLumivoNewView::DrawTextPanel(wxDC& dc, const DeviceRect& rect) {
    const CViewSettings& s = m_pDocument->ViewSettings;
    if (!s.show_information_text || rect.Width() <= 0 || rect.Height() <= 0) return;
    FillBackground(dc, rect);
    const std::string line =
        BuildInformationText(s, m_pDocument->CurrentData.Position, m_pDocument->CurrentData.FirstField);
    dc.SetFont(PixelFont(m_strFontFace, s.textfont_size));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(ToWxColour(m_text));
    const wxString text = wxString::FromUTF8(line);
    const wxSize size = TextSize(dc, text);
    // The line is centred one and a half font sizes above the bottom edge: with size 20 and bottom
    // 800 the centre is at 770, and a text 24 high starts at 758.
    const int centreY = rect.bottom - (3 * s.textfont_size) / 2;
    DrawTextLine(dc, text, rect.left + (rect.Width() - size.x) / 2, centreY - size.y / 2);
}

// Relies on the plot areas and selectors left by the last drawing of the panels. A mark appears
// only on a panel whose selection is narrower than its data.
void CLumivoNewView::DrawZoomMarks(wxDC& dc) {
    const CViewSettings& s = m_pDocument->ViewSettings;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc) return;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    for (int panel = 0; panel < ShownPanelCount(s); ++panel) {
        const CPlotRangeSelector* selector = SelectorOf(panel, PanelContentOf(s, panel));
        if (selector == nullptr || m_plotRects[panel].Width() <= 0) continue;
        // The last index is one less than the count: of 1024 points, 0 to 1023 is the whole range
        // and gets no mark, while 10 to 1023 does.
        const bool zoomed =
            selector->GetFirstSelected() > 0 || selector->GetLastSelected() < selector->GetPointCount() - 1;
        if (!zoomed) continue;
        // A magnifier with a minus: back to the whole range.
        const DeviceRect mark = ZoomMarkRect(m_plotRects[panel]);
        const double w = mark.Width();
        const double h = mark.Height();
        gc->SetPen(wxPen(wxColour(90, 90, 90), 1));
        gc->SetBrush(wxBrush(wxColour(255, 255, 220, 230)));
        // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays sharp and
        // inside the mark.
        gc->DrawRoundedRectangle(mark.left + 0.5, mark.top + 0.5, w - 1.0, h - 1.0, h * 0.2);
        // All parts scale with the mark. At 32 by 16 the lens has a radius of 4.48 around a point
        // 13.44 across and 6.72 down. The handle starts at 0.7 r in both directions, a distance of
        // about 0.99 r, and so meets the ring.
        const double r = h * 0.28;
        const double cx = mark.left + w * 0.42;
        const double cy = mark.top + h * 0.42;
        gc->SetPen(wxPen(wxColour(40, 40, 40), std::max(1, RoundToInt(h / 10.0))));
        gc->SetBrush(*wxTRANSPARENT_BRUSH);
        gc->DrawEllipse(cx - r, cy - r, 2 * r, 2 * r);
        gc->StrokeLine(cx + r * 0.7, cy + r * 0.7, cx + r * 1.7, cy + r * 1.7);
        gc->StrokeLine(cx - r * 0.55, cy, cx + r * 0.55, cy);
    }
}

void CLumivoNewView::DrawBands(wxDC& dc) {
    const CViewSettings& s = m_pDocument->ViewSettings;
    for (int panel = 0; panel < ShownPanelCount(s); ++panel) {
        const int content = PanelContentOf(s, panel);
        const CPlotRangeSelector* selector = SelectorOf(panel, content);
        if (selector == nullptr) continue;
        CDataArrayComplexPlot& plot = PlotOf(panel, content);
        // Copied afresh because the plot's selector may be out of date: the panel's selection can
        // have moved since the last drawing, and stacked curves leave the plot's selector on the
        // whole range.
        plot.m_selector = *selector;
        plot.DrawBand(dc);
    }
}

void CLumivoNewView::DrawPanelNumbers(wxDC& dc) {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc) return;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    for (int panel = 0; panel < ShownPanelCount(m_pDocument->ViewSettings); ++panel) {
        const DeviceRect& r = m_layout.panels[panel];
        // Half the shorter side, so a panel of 800 by 600 gets a digit 300 pixels high. A panel
        // without area gives 0 and is skipped.
        const int em = std::min(r.Width(), r.Height()) / 2;
        if (em <= 0) continue;
        gc->SetFont(PixelFont(m_strFontFace, em), wxColour(255, 0, 0, 0x80));
        const wxString text = wxString::Format("%d", panel + 1);
        double width = 0.0;
        double height = 0.0;
        // Measured by the graphics context, since the font is set there and not in the dc, whose
        // font TextSize would use.
        gc->GetTextExtent(text, &width, &height);
        gc->DrawText(text, r.left + r.Width() / 2.0 - width / 2.0, r.top + r.Height() / 2.0 - height / 2.0);
    }
}

void CLumivoNewView::DrawHighlight(wxDC& dc) {
    // After a change to fewer panels the selection may lie outside them: with panel 3 selected and
    // two shown, 3 is above 1 and the selection goes back to 0. This is written to the member, so
    // later readers of the selection see it too, and it keeps the index below within the shown
    // panels.
    if (m_nSelectedPanel > ShownPanelCount(m_pDocument->ViewSettings) - 1) m_nSelectedPanel = 0;
    if (ShownPanelCount(m_pDocument->ViewSettings) == 0) return;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc) return;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    const DeviceRect& r = m_layout.panels[m_nSelectedPanel];
    // A 3-pixel frame inside the panel.
    gc->SetPen(wxPen(wxColour(255, 0, 0, 255), 3));
    gc->SetBrush(*wxTRANSPARENT_BRUSH);
    // The pen is centred on the path, so an inset of half its width, 1.5, makes the stroke cover
    // exactly the outer three pixels of the panel on every side.
    gc->DrawRectangle(r.left + 1.5, r.top + 1.5, r.Width() - 3.0, r.Height() - 3.0);
}

}  // namespace lumivo
