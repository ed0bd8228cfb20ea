/*
 * Paints a chart model into a kept bitmap and turns mouse drags into zooms. EnsurePicture renders
 * m_picture and m_frame together when the bitmap is missing or has another size; OnPaint copies
 * the bitmap and lays the rubber band over it. The mouse handlers measure against m_frame, so it
 * must belong to the picture on screen. Copying and saving render anew through the same Render and
 * leave the kept picture alone.
 */
#include "CChartCtrl.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "CReplacingFileStream.h"
#include "CWxUiServices.h"
#include "ChartPainter.h"
#include "ImageHandlers.h"

namespace lumivo {

namespace {

bool EndsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
    // of non-ASCII names may have as plain char.
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".png";
}

}  // namespace

CChartCtrl::CChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS) {
    // Leaves the whole surface to OnPaint, without the background being erased before it, which
    // would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CChartCtrl::OnPaint, this);
    Bind(wxEVT_SIZE, &CChartCtrl::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CChartCtrl::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CChartCtrl::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CChartCtrl::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CChartCtrl::OnCaptureLost, this);
    Bind(wxEVT_KEY_DOWN, &CChartCtrl::OnKeyDown, this);
}

// Only marks the window; the new picture is made by the next EnsurePicture.
void CChartCtrl::Redraw() {
    m_picture = wxNullBitmap;
    Refresh(false);
}

void CChartCtrl::ZoomOut() {
    m_model.ZoomOut();
    Redraw();
}

wxBitmap CChartCtrl::Render(wxSize size, uint32_t chartAreaFill, ChartFrame* frame) const {
    // A bitmap needs at least one pixel each way, even when the window has no client area.
    const int width = std::max(size.x, 1);
    const int height = std::max(size.y, 1);
    wxBitmap bitmap;
    if (chartAreaFill == kChartNoFill) {
        // Starts from an image whose alpha is zero throughout, so whatever the painter leaves
        // untouched stays transparent.
        wxImage clear(width, height);
        clear.InitAlpha();
        std::memset(clear.GetAlpha(), 0, static_cast<size_t>(width) * height);
        bitmap = wxBitmap(clear, 32);
    } else {
        bitmap.Create(width, height, 24);
    }
    {
        // The inner block ends the graphics context first and then the DC, so the drawing is
        // finished and the bitmap released before it is returned.
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (!gc) return wxNullBitmap;
        const ChartFrame painted = PaintChart(*gc, m_model, width, height, chartAreaFill);
        if (frame) *frame = painted;
    }
    return bitmap;
}

wxBitmap CChartCtrl::RenderBitmap() const { return Render(GetClientSize(), m_model.chartAreaFill); }

bool CChartCtrl::CopyPicture() const {
    const wxBitmap picture = RenderBitmap();
    // Uses the installed services when they are of the wxWidgets kind, otherwise a temporary
    // object that does the same job.
    if (auto* services = dynamic_cast<CWxUiServices*>(&Ui())) return services->CopyBitmapToClipboard(picture);
    CWxUiServices services;
    return services.CopyBitmapToClipboard(picture);
}

bool CChartCtrl::SaveImage(const std::string& path) const {
    return SaveImageFile(Render(GetClientSize(), kChartWhite).ConvertToImage(), path);
}

bool SaveImageFile(const wxImage& image, const std::string& path) {
    if (!image.IsOk()) return false;
    const bool png = EndsWithPng(path);
    // PNG needs a registered handler; wxImage has the BMP one from the start.
    if (png) EnsurePngHandler();
    wxMemoryOutputStream encoded;
    // Encoding into memory first means a failing encoder returns before the target is opened.
    if (!image.SaveFile(encoded, png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_BMP)) return false;
    std::vector<char> bytes(encoded.GetLength());
    encoded.CopyTo(bytes.data(), bytes.size());
    CReplacingFileStream file;
    if (!file.Open(path)) return false;
    try {
        file.Write(bytes.data(), bytes.size());
    } catch (...) {
        file.Discard();
        return false;
    }
    return file.Commit();
}

// With an empty client area nothing is painted, and the frame returned is the one from before.
const ChartFrame& CChartCtrl::GetFrame() {
    EnsurePicture();
    return m_frame;
}

DeviceRect CChartCtrl::GetBand() const {
    DeviceRect band{m_anchor.x, m_anchor.y, m_current.x, m_current.y};
    band.Normalize();
    return band;
}

void CChartCtrl::EnsurePicture() {
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0) {
        m_picture = wxNullBitmap;
        return;
    }
    // Compares the size only; a changed model goes unnoticed here until Redraw drops the picture.
    if (m_picture.IsOk() && m_picture.GetSize() == size) return;
    m_picture = Render(size, m_model.chartAreaFill, &m_frame);
}

void CChartCtrl::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    EnsurePicture();
    if (!m_picture.IsOk()) return;
    dc.DrawBitmap(m_picture, 0, 0, true);
    if (!m_dragging) return;
    // The band goes over the kept picture; every move repaints it, so nothing needs erasing.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc) return;
    const DeviceRect band = GetBand();
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(wxColour(64, 64, 64)).Width(1.0)));
    gc->SetBrush(gc->CreateBrush(wxBrush(wxColour(96, 96, 96, 64))));
    // Half a pixel moves the outline onto pixel centres, where a pen of width 1 covers one row or
    // column instead of two halves.
    gc->DrawRectangle(band.left + 0.5, band.top + 0.5, band.Width(), band.Height());
}

void CChartCtrl::OnSize(wxSizeEvent& event) {
    m_picture = wxNullBitmap;
    Refresh(false);
    event.Skip();
}

void CChartCtrl::OnLeftDown(wxMouseEvent& event) {
    EnsurePicture();
    const wxPoint p = event.GetPosition();
    const DeviceRect& plot = m_frame.plot;
    // The right and bottom edges are outside: with a plot from 40 to 360 a drag can start at x =
    // 40 to 359.
    if (p.x < plot.left || p.x >= plot.right || p.y < plot.top || p.y >= plot.bottom) {
        event.Skip();
        return;
    }
    m_dragging = true;
    m_anchor = m_current = p;
    // With the capture, moves and the release still arrive when the pointer has left the window.
    if (!HasCapture()) CaptureMouse();
    SetFocus();
}

void CChartCtrl::OnMotion(wxMouseEvent& event) {
    if (!m_dragging) {
        event.Skip();
        return;
    }
    const DeviceRect& plot = m_frame.plot;
    // Unlike the start, the end may lie on the right or bottom edge, so a band can reach across
    // the whole plot.
    m_current.x = std::clamp(event.GetPosition().x, plot.left, plot.right);
    m_current.y = std::clamp(event.GetPosition().y, plot.top, plot.bottom);
    Refresh(false);
}

void CChartCtrl::OnLeftUp(wxMouseEvent& event) {
    if (!m_dragging) {
        event.Skip();
        return;
    }
    // Takes in the release position with the same clamping. It has to come before EndDrag, after
    // which OnMotion ignores the event.
    OnMotion(event);
    const DeviceRect band = GetBand();
    EndDrag();
    // When the model does not zoom, the kept picture is still right and only the band has to
    // vanish.
    if (m_model.Zoom(band, m_frame))
        Redraw();
    else
        Refresh(false);
}

void CChartCtrl::EndDrag() {
    m_dragging = false;
    if (HasCapture()) ReleaseMouse();
}

// The capture is already gone here, so ReleaseMouse must not be called; the drag ends without a
// zoom.
void CChartCtrl::OnCaptureLost(wxMouseCaptureLostEvent&) {
    m_dragging = false;
    Refresh(false);
}

void CChartCtrl::OnKeyDown(wxKeyEvent& event) {
    // Escape drops the band without zooming; the button release that follows finds no drag and is
    // passed on.
    if (event.GetKeyCode() == WXK_ESCAPE && m_dragging) {
        EndDrag();
        Refresh(false);
        return;
    }
    event.Skip();
}

}  // namespace lumivo
