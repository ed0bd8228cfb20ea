/*
 * Draws the chosen curves of a complex field and the selection band over them. Draw takes the
 * sample range and the plot rectangle from m_selector, scales each sample with GetPlotValue, lets
 * ReduceToColumns bring the samples down to one height per pixel column and strokes these as a
 * line. DrawBand gets its rectangle from the same selector. CPlotSelectorWindow carries out
 * capture and repaint requests on a wxWindow.
 */
#include "CDataArrayComplexPlot.h"

#include <wx/brush.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "CDataArrayComplex.h"
#include "CurveColumns.h"

namespace lumivo {

double CDataArrayComplexPlot::GetPlotValue(const CDataArrayComplex& field, int curve, int i, bool logarithmic,
                                           double decades, double scale) {
    double v = 0.0;
    switch (curve) {
        // Real and imaginary part can be negative, so they return here and stay linear even when
        // logarithmic is set.
        case kReal: return field.GetNormalizedReal(i) * scale;
        case kImag: return field.GetNormalizedImag(i) * scale;
        case kAmplitude: v = field.GetAmplitude(i) / field.max_abs; break;
        default: v = field.GetIntensity(i) / (field.max_abs * field.max_abs); break;
    }
    if (!logarithmic) return v * scale;
    // NaN arises as 0/0 when the field's maximum is 0; such samples go to the baseline.
    if (v != v) return 0.0;
    const double floor = std::pow(10.0, -decades);
    // Maps the floor to 0 and the maximum to scale. With 3 decades the floor is 0.001, so v = 0.01
    // gives a third of scale; smaller values are raised to the floor, which also keeps zero out of
    // the logarithm.
    const double result = (std::log(std::max(v, floor)) - std::log(floor)) / std::fabs(std::log(floor)) * scale;
    // No depth (0 dB) leaves the scale undefined: such values sit on the baseline.
    return std::isfinite(result) ? result : 0.0;
}

void CDataArrayComplexPlot::Draw(const CDataArrayComplex* field, wxDC& dc, bool baselineAtBottom, bool logarithmic,
                                 int penWidth, double scale, unsigned char alpha) {
    if (!field || !field->HasData() || field->GetSize() <= 0) return;
    const DeviceRect& rect = m_selector.GetPlotRect();
    if (rect.left < 0 || rect.top < 0 || rect.right < 0 || rect.bottom < 0 || rect.Width() <= 0) return;
    const int first = m_selector.GetFirstSelected();
    const int last = m_selector.GetLastSelected();
    // A selector not set for this field (SetRange is the caller's) draws nothing rather than read
    // samples the field does not have.
    if (first < 0 || last < first || last >= field->GetSize()) return;

    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc) return;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    // Ten decibels make one decade: 30 dB gives 3.
    const double decades = m_dDecibelRange * 0.1;
    const int width = rect.Width();
    // Row of the value zero, counted from the top of the rectangle: the bottom edge, or the middle
    // to leave room for negative values.
    const int zero = baselineAtBottom ? rect.Height() : rect.Height() / 2;
    std::vector<wxPoint2DDouble> polyline(width);
    for (int kind = kReal; kind <= kIntensity; ++kind) {
        if (!m_bCurve[kind]) continue;
        const ColorRef colour = m_colour[kind];
        gc->SetPen(gc->CreatePen(
            wxGraphicsPenInfo(wxColour(RedOf(colour), GreenOf(colour), BlueOf(colour), alpha)).Width(penWidth)));
        // Both ends are included: samples 10 to 19 make 10 values.
        m_values.resize(static_cast<size_t>(last - first) + 1);
        for (int k = first; k <= last; ++k)
            m_values[k - first] = GetPlotValue(*field, kind, k, logarithmic, decades, scale) * m_dValueScale;
        ReduceToColumns(m_values.data(), static_cast<int>(m_values.size()), width, zero,
                        m_selector.IsReversed(), m_columns);
        // Device rows grow downwards, so the height is subtracted and positive values point up.
        for (int c = 0; c < width; ++c) polyline[c] = {static_cast<double>(rect.left + c),
                                                       static_cast<double>(rect.top + zero - m_columns[c])};
        gc->StrokeLines(polyline.size(), polyline.data());
    }
}

void CDataArrayComplexPlot::DrawBand(wxDC& dc) const {
    DeviceRect band;
    if (!m_selector.GetBandRect(band)) return;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc) return;
    // No outline, only the half-transparent filling, so the curves stay visible beneath.
    gc->SetPen(wxNullGraphicsPen);
    gc->SetBrush(gc->CreateBrush(wxBrush(wxColour(96, 96, 96, 128))));
    gc->DrawRectangle(band.left, band.top, band.Width(), band.Height());
}

void CPlotSelectorWindow::CaptureMouse() {
    // wxWidgets expects a release for each capture, so a window that already holds the mouse does
    // not capture it again.
    if (!m_window.HasCapture()) m_window.CaptureMouse();
}

void CPlotSelectorWindow::RedrawNow() {
    m_window.Refresh(true);
    // Refresh only marks the window; Update has it painted before the call returns.
    m_window.Update();
}

void CPlotSelectorWindow::BandMoved(const DeviceRect* previous, const DeviceRect& current) {
    wxRect strip(current.left, current.top, current.Width(), current.Height());
    // Covers the old band as well as the new one; otherwise a shrinking band would leave its
    // former edge on screen. There is no previous band to cover when the pointer is null.
    if (previous) strip.Union(wxRect(previous->left, previous->top, previous->Width(), previous->Height()));
    m_window.RefreshRect(strip.Inflate(1), false);
}

}  // namespace lumivo
