/*
 * Renders the surface into a bitmap and paints the window from that kept bitmap. A new surface or
 * a resize only drops the picture and asks for a repaint; the next paint event renders it again.
 * Rendering goes in layers that depend on their order: the chart frame, which yields the plot
 * rectangle, then the cells inside that rectangle, then the colour scale beside the chart.
 * RenderBitmap leaves the kept picture alone, so a caller can ask for a picture on another fill
 * without disturbing the window.
 */
#include "CParameterVariationSurfaceCtrl.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <memory>

#include "ChartPainter.h"
#include "NumberText.h"

namespace lumivo {

namespace {

// Room on the right for the colour scale: its boxes and their labels.
constexpr int kScaleWidth = 110;
constexpr int kScaleBox = 14;

// The lowest byte is red, then green, then blue: 0x0000FF gives pure red and 0xFF0000 pure blue.
// The cell loop below unpacks its colours in the same order.
wxColour FromColourRef(uint32_t c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

CParameterVariationSurfaceCtrl::CParameterVariationSurfaceCtrl(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(400, 300), wxFULL_REPAINT_ON_RESIZE) {
    // OnPaint covers the whole client area with the picture, so the system need not erase the
    // background first, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CParameterVariationSurfaceCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_picture = wxNullBitmap;
        Refresh(false);
        event.Skip();
    });
}

void CParameterVariationSurfaceCtrl::SetSurface(const ParameterVariationSurface& surface,
                                                uint32_t chartAreaFill) {
    m_surface = surface;
    m_fill = chartAreaFill;
    m_picture = wxNullBitmap;
    Refresh(false);
}

wxBitmap CParameterVariationSurfaceCtrl::RenderBitmap(uint32_t chartAreaFill) const {
    const wxSize size = GetClientSize();
    // A window without size still gets a bitmap of one pixel, because a memory DC cannot draw into
    // an empty one.
    const int width = std::max(size.x, 1);
    const int height = std::max(size.y, 1);
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    // "No fill" still needs a defined background in a 24-bit bitmap, which has no transparency, so
    // it becomes white here. The model keeps the original value.
    dc.SetBackground(wxBrush(FromColourRef(chartAreaFill == kChartNoFill ? kChartWhite : chartAreaFill)));
    dc.Clear();

    CChartModel model;
    m_surface.FrameModel(model);
    model.chartAreaFill = chartAreaFill;
    model.plotAreaFill = kChartWhite;
    const int chartWidth = m_surface.legend ? std::max(width - kScaleWidth, 1) : width;
    ChartFrame frame;
    {
        // The graphics context lives only in this block. It has to be destroyed, and so flushed,
        // before the DC draws over the frame.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (!gc) return bitmap;
        frame = PaintChart(*gc, model, chartWidth, height, chartAreaFill);
    }

    // The cells, by their level, pixel by pixel into one picture of the plot area.
    const int plotWidth = frame.plot.Width();
    const int plotHeight = frame.plot.Height();
    if (plotWidth > 0 && plotHeight > 0 && !m_surface.cells.empty()) {
        wxImage map(plotWidth, plotHeight);
        // Three bytes per pixel, white at first, so plot pixels that no cell covers stay white.
        std::fill(map.GetData(), map.GetData() + static_cast<size_t>(plotWidth) * plotHeight * 3, 255);
        unsigned char* data = map.GetData();
        const std::vector<DeviceRect> rects = m_surface.CellRects(frame);
        for (size_t k = 0; k < rects.size(); ++k) {
            // rects and cells run in parallel: rectangle k belongs to cell k.
            const uint32_t colour =
                ParameterVariationSurface::LevelColour(m_surface.Level(m_surface.cells[k].value));
            const unsigned char rgb[3] = {static_cast<unsigned char>(colour & 0xFF),
                                          static_cast<unsigned char>((colour >> 8) & 0xFF),
                                          static_cast<unsigned char>((colour >> 16) & 0xFF)};
            const DeviceRect& r = rects[k];
            // Right and bottom are exclusive, so neighbouring cells can share an edge without
            // painting it twice. There is no clipping here: the rectangles have to lie within the
            // plot area. With a plot 200 pixels wide, the pixel 2 to the right and 1 below its
            // corner starts at byte (200 + 2) * 3 = 606.
            for (int y = r.top; y < r.bottom; ++y) {
                unsigned char* row = data + (static_cast<size_t>(y - frame.plot.top) * plotWidth) * 3;
                for (int x = r.left; x < r.right; ++x)
                    std::copy(rgb, rgb + 3, row + (x - frame.plot.left) * 3);
            }
        }
        dc.DrawBitmap(wxBitmap(map), frame.plot.left, frame.plot.top);
        // The opaque cell picture covers whatever the frame drew in the plot area, so the border
        // is drawn again on top.
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(frame.plot.left, frame.plot.top, plotWidth, plotHeight);
    }

    if (m_surface.legend) {
        // Twelve boxes from the lowest level at the bottom, each with the value where it starts.
        const int left = chartWidth + 8;
        // The scale hangs from the plot's bottom edge, but needs twelve boxes of 14 pixels, so
        // bottom is at least 168 and the top box does not start above the window.
        const int bottom = std::max(frame.plot.bottom, kScaleBox * kSurfaceLevelCount);
        dc.SetFont(GetFont());
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(wxString::FromUTF8(m_surface.valueTitle), left,
                    std::max(bottom - kScaleBox * (kSurfaceLevelCount + 3), 0));
        const double span = m_surface.maxValue - m_surface.minValue;
        for (int level = 0; level < kSurfaceLevelCount; ++level) {
            const int top = bottom - (level + 1) * kScaleBox;
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(wxBrush(FromColourRef(ParameterVariationSurface::LevelColour(level))));
            dc.DrawRectangle(left, top, kScaleBox, kScaleBox);
            // With values from 0 to 6, level 3 starts at 0 + 6 * 3 / 12 = 1.5. The maximum starts
            // no box, so it is written after the loop, above the topmost one.
            const double value = m_surface.minValue + span * level / kSurfaceLevelCount;
            dc.DrawText(wxString::FromUTF8(FormatC("%.3g", value)), left + kScaleBox + 4,
                        top + kScaleBox / 2 - 6);
        }
        dc.DrawText(wxString::FromUTF8(FormatC("%.3g", m_surface.maxValue)), left + kScaleBox + 4,
                    bottom - kSurfaceLevelCount * kScaleBox - kScaleBox / 2 - 6);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void CParameterVariationSurfaceCtrl::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (!m_picture.IsOk() || m_picture.GetSize() != GetClientSize()) m_picture = RenderBitmap(m_fill);
    if (m_picture.IsOk()) dc.DrawBitmap(m_picture, 0, 0);
}

}  // namespace lumivo
