#pragma once
// The program's chart window: shows a CChartModel, zooms with a rubber band drawn with the left
// mouse button, undoes every zoom with ZoomOut, copies its picture to the clipboard and saves it as
// BMP or PNG. The window paints from a kept picture; change the model, then call Redraw.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

#include <string>

#include "CChartModel.h"

namespace lumivo {

// Writes image as PNG for a name ending in ".png" (any letter case), BMP otherwise; the file is
// replaced only when the picture was written whole.
bool SaveImageFile(const wxImage& image, const std::string& path);

class CChartCtrl : public wxWindow {
public:
    CChartCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxSize(400, 300));

    CChartModel& Model() { return m_model; }
    const CChartModel& Model() const { return m_model; }

    // Drops the kept picture and repaints: call after changing the model.
    void Redraw();
    void ZoomOut();

    // The chart as it is shown, at the window's size (a fill of kChartNoFill stays transparent).
    wxBitmap RenderBitmap() const;
    // Puts RenderBitmap() on the clipboard; false when the clipboard could not be used.
    bool CopyPicture() const;
    // Writes the chart at the window's size on a white chart area: PNG for a name ending in ".png"
    // (any letter case), BMP otherwise. The file is replaced only when the picture was written whole.
    bool SaveImage(const std::string& path) const;

    // The frame of the picture shown (plot area, axes), painting it first when it is out of date.
    const ChartFrame& GetFrame();
    // True while the user drags a rubber band; its rectangle in window pixels.
    bool IsDraggingBand() const { return m_dragging; }
    DeviceRect GetBand() const;

private:
    wxBitmap Render(wxSize size, uint32_t chartAreaFill, ChartFrame* frame = nullptr) const;
    void EnsurePicture();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void EndDrag();

    CChartModel m_model;
    wxBitmap m_picture;
    ChartFrame m_frame;  // of m_picture
    bool m_dragging = false;
    wxPoint m_anchor;
    wxPoint m_current;
};

}  // namespace lumivo
