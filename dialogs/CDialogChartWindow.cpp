/*
 * Draws line charts with axes, limit labels, titles and an optional legend. SetData stores the
 * data and requests a repaint; OnPaint then derives everything from m_data and the current window
 * size, so no scaling is kept between paints. It first settles the value ranges, then draws the
 * curves clipped to the plot, and last the texts around and over them.
 */
#include "CDialogChartWindow.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "NumberText.h"

namespace lumivo {

CDialogChartWindow::CDialogChartWindow(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SIMPLE | wxFULL_REPAINT_ON_RESIZE) {
    // wxAutoBufferedPaintDC in OnPaint requires this style; it also leaves clearing the background
    // to OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(size);
    Bind(wxEVT_PAINT, &CDialogChartWindow::OnPaint, this);
}

void CDialogChartWindow::SetData(CChartData data) {
    m_data = std::move(data);
    Refresh();
}

namespace {

// Red is in the top byte of the 24 bits: 0xFF8000 gives 255, 128, 0.
wxColour ToColour(std::uint32_t rgb) { return wxColour((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

void CDialogChartWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Declared after dc and so destroyed before it, while the target it draws on still exists.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    if (!gc) return;

    const wxSize size = GetClientSize();
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Scaled(0.85f);
    gc->SetFont(font, *wxBLACK);
    // The margins hold the labels. A client area of 400 by 300 gives a plot of 344 by 260, leaving
    // 8 pixels at the right and 32 below; the lower bound of 10 keeps tiny windows from a negative
    // size.
    const wxRect plot(48, 8, std::max(10, size.x - 56), std::max(10, size.y - 40));

    double xMin = m_data.xMin;
    double xMax = m_data.xMax;
    double yMin = HUGE_VAL;
    double yMax = -HUGE_VAL;
    for (const CChartSeries& s : m_data.series) {
        // The y values are read with the index of x, so a series needs at least as many y as x.
        for (size_t i = 0; i < s.x.size(); ++i) {
            // Equal limits in the data ask for a range taken from the samples, widened from that
            // shared value.
            if (m_data.xMin == m_data.xMax) {
                xMin = std::min(xMin, s.x[i]);
                xMax = std::max(xMax, s.x[i]);
            }
            // With given limits only samples inside them scale the y axis, so the visible part
            // fills the height.
            if (std::isfinite(s.y[i]) && (m_data.xMin == m_data.xMax || (s.x[i] >= xMin && s.x[i] <= xMax))) {
                yMin = std::min(yMin, s.y[i]);
                yMax = std::max(yMax, s.y[i]);
            }
        }
    }
    // Also true when no sample counted. A constant 5 gets the range 4 to 6, an empty chart -1 to
    // 1, and py never divides by zero.
    if (!(yMax > yMin)) {
        const double y = std::isfinite(yMin) ? yMin : 0.0;
        yMin = y - 1.0;
        yMax = y + 1.0;
    }
    if (!(xMax > xMin)) xMax = xMin + 1.0;

    gc->SetPen(wxPen(wxColour(160, 160, 160)));
    gc->StrokeLine(plot.x, plot.GetBottom(), plot.GetRight(), plot.GetBottom());
    gc->StrokeLine(plot.x, plot.y, plot.x, plot.GetBottom());
    const auto px = [&](double x) { return plot.x + (x - xMin) / (xMax - xMin) * plot.width; };
    // Pixel rows grow downwards, so yMin lies at the bottom edge.
    const auto py = [&](double y) { return plot.GetBottom() - (y - yMin) / (yMax - yMin) * plot.height; };

    // Given x limits can leave samples outside the plot; clipping cuts their lines at its edge.
    gc->Clip(plot.x, plot.y, plot.width + 1, plot.height + 1);
    for (const CChartSeries& s : m_data.series) {
        if (s.x.size() < 2) continue;
        wxGraphicsPath path = gc->CreatePath();
        bool started = false;
        for (size_t i = 0; i < s.x.size(); ++i) {
            // A sample that is not finite is left out, and its neighbours are joined by a straight
            // line.
            if (!std::isfinite(s.y[i])) continue;
            if (started)
                path.AddLineToPoint(px(s.x[i]), py(s.y[i]));
            else
                path.MoveToPoint(px(s.x[i]), py(s.y[i]));
            started = true;
        }
        gc->SetPen(wxPen(ToColour(s.colour), 1));
        gc->StrokePath(path);
    }
    // The labels and titles lie outside the plot and would be cut off otherwise.
    gc->ResetClip();

    const auto label = [](double v) { return wxString::FromUTF8(FormatC("%g", v)); };
    gc->DrawText(label(xMin), plot.x, plot.GetBottom() + 2);
    double w = 0, h = 0;
    gc->GetTextExtent(label(xMax), &w, &h);
    gc->DrawText(label(xMax), plot.GetRight() - w, plot.GetBottom() + 2);
    gc->GetTextExtent(label(yMax), &w, &h);
    // Right-aligned against the axis; a label wider than the margin starts at the window's edge
    // instead.
    gc->DrawText(label(yMax), std::max(0.0, plot.x - w - 2), plot.y);
    gc->GetTextExtent(label(yMin), &w, &h);
    gc->DrawText(label(yMin), std::max(0.0, plot.x - w - 2), plot.GetBottom() - h);
    const wxString xTitle = wxString::FromUTF8(m_data.xTitle);
    gc->GetTextExtent(xTitle, &w, &h);
    gc->DrawText(xTitle, plot.x + (plot.width - w) / 2, plot.GetBottom() + 2 + h);
    // The quarter turn makes the title read upwards, so it starts 40 pixels below the middle of
    // the plot.
    gc->DrawText(wxString::FromUTF8(m_data.yTitle), 2, plot.y + plot.height / 2 + 40, M_PI / 2);

    if (m_data.legend) {
        double y = plot.y + 4;
        for (const CChartSeries& s : m_data.series) {
            const wxString name = wxString::FromUTF8(s.name);
            gc->GetTextExtent(name, &w, &h);
            // The 28 pixels are a line sample of 20, a gap of 4 and a margin of 4 right of the
            // name.
            const double x = plot.GetRight() - w - 28;
            gc->SetPen(wxPen(ToColour(s.colour), 2));
            gc->StrokeLine(x, y + h / 2, x + 20, y + h / 2);
            gc->DrawText(name, x + 24, y);
            y += h + 2;
        }
    }
}

}  // namespace lumivo
