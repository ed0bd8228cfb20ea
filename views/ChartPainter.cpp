/*
 * Draws a chart model onto a wxGraphicsContext from back to front. PaintChart has the model lay
 * itself out, measuring texts on the same context that will paint them, then draws fills,
 * interlacing, grids, clipped series, border, axes and legend. The helpers take pixel positions
 * from the resulting frame, and titles, fonts and colours from the model. They share the context's
 * current pen and brush, so StrokeLine and PaintMarker draw in whatever look was set last.
 */
#include "ChartPainter.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ColorRef.h"

namespace lumivo {

namespace {

constexpr int kMinorTick = 3;
constexpr uint32_t kAxisColour = 0x000000;
constexpr uint32_t kTextColour = 0x000000;
constexpr uint32_t kMajorGridColour = 0xB4B4B4;
constexpr uint32_t kMinorGridColour = 0xDCDCDC;
constexpr uint32_t kLegendBorder = 0xA0A0A0;

// The centre of the pixel a coordinate falls in: one-pixel lines there come out sharp.
double Crisp(double coordinate) { return std::floor(coordinate) + 0.5; }

wxColour Colour(uint32_t colour, unsigned char alpha = 255) {
    return wxColour(RedOf(colour), GreenOf(colour), BlueOf(colour), alpha);
}

// The fill colour mixed with a share of black: the shade of interlaced intervals.
uint32_t Shade(uint32_t fill) {
    // Without a plot fill the shade is derived from white: a channel of 255 becomes 255 * 92 / 100
    // = 234 in integer arithmetic.
    const uint32_t base = fill == kChartNoFill ? kChartWhite : fill;
    auto darker = [](unsigned channel) { return channel * 92u / 100u; };
    return MakeRgb(darker(RedOf(base)), darker(GreenOf(base)), darker(BlueOf(base)));
}

void StrokeLine(wxGraphicsContext& gc, double x0, double y0, double x1, double y1) {
    const wxPoint2DDouble points[2] = {{x0, y0}, {x1, y1}};
    gc.StrokeLines(2, points);
}

void SetPen(wxGraphicsContext& gc, uint32_t colour, double width, wxPenStyle style = wxPENSTYLE_SOLID) {
    gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(Colour(colour)).Width(width).Style(style)));
}

void FillRect(wxGraphicsContext& gc, uint32_t colour, double x, double y, double w, double h) {
    // A missing fill colour or an empty rectangle paints nothing, so callers need not test for
    // either. Clearing the pen keeps an outline off the area, and a later stroke therefore has to
    // set its own pen.
    if (colour == kChartNoFill || w <= 0 || h <= 0) return;
    gc.SetPen(wxNullGraphicsPen);
    gc.SetBrush(gc.CreateBrush(wxBrush(Colour(colour))));
    gc.DrawRectangle(x, y, w, h);
}

// Every second interval between the major ticks (with the plot edges as the outer ends), shaded.
void PaintInterlacing(wxGraphicsContext& gc, const ChartFrame& frame, const ChartAxisFrame& axis, bool vertical,
                      uint32_t shade) {
    const DeviceRect& p = frame.plot;
    std::vector<double> edges;
    edges.push_back(vertical ? p.bottom : p.left);
    for (const ChartTick& t : axis.major) edges.push_back(axis.scale.ToPixel(t.value));
    edges.push_back(vertical ? p.top : p.right);
    // The interval before the first tick stays plain and shading starts at the first tick. With
    // plot edges at 100 and 500 and ticks at 200, 300 and 400, the bands are 200 to 300 and 400 to
    // 500. A tick on the far edge can leave a band of zero width, which FillRect skips.
    for (size_t i = 1; i + 1 < edges.size(); i += 2) {
        const double a = std::min(edges[i], edges[i + 1]);
        const double b = std::max(edges[i], edges[i + 1]);
        if (vertical)
            FillRect(gc, shade, p.left, a, p.Width(), b - a);
        else
            FillRect(gc, shade, a, p.top, b - a, p.Height());
    }
}

void PaintGrid(wxGraphicsContext& gc, const ChartFrame& frame, const ChartAxisFrame& axis, const ChartAxis& look,
               bool vertical) {
    const DeviceRect& p = frame.plot;
    // The flag vertical describes the axis, not the line: a y axis gets horizontal lines across
    // the plot, the x axis gets upright ones.
    auto line = [&](double value) {
        const double at = Crisp(axis.scale.ToPixel(value));
        if (vertical)
            StrokeLine(gc, p.left, at, p.right, at);
        else
            StrokeLine(gc, at, p.top, at, p.bottom);
    };
    // Minor lines go first so that the axis's darker major lines stay on top where both fall on
    // the same pixels.
    if (look.minorGrid) {
        SetPen(gc, kMinorGridColour, 1.0);
        for (double value : axis.minor) line(value);
    }
    if (look.majorGrid) {
        SetPen(gc, kMajorGridColour, 1.0);
        for (const ChartTick& t : axis.major) line(t.value);
    }
}

// Ticks, labels and title of one axis outside the plot area.
void PaintAxis(wxGraphicsContext& gc, CChartTextPainter& text, const ChartFrame& frame, ChartAxisId id,
               const ChartAxis& look) {
    const ChartAxisFrame& axis = frame.Axis(id);
    const DeviceRect& p = frame.plot;
    SetPen(gc, kAxisColour, 1.0);
    // The line on which the ticks start lies half a pixel outside the plot, the same line that
    // PaintChart strokes as the border. Ticks grow away from the plot: down for x, left for the
    // left y axis, right for the right one.
    const double edge = id == ChartAxisId::kX ? p.bottom + 0.5 : id == ChartAxisId::kLeftY ? p.left - 0.5 : p.right + 0.5;
    const double out = id == ChartAxisId::kLeftY ? -1.0 : 1.0;
    auto tick = [&](double value, int length) {
        const double at = Crisp(axis.scale.ToPixel(value));
        if (id == ChartAxisId::kX)
            StrokeLine(gc, at, edge, at, edge + length);
        else
            StrokeLine(gc, edge, at, edge + out * length, at);
    };
    for (double value : axis.minor) tick(value, kMinorTick);
    for (size_t i = 0; i < axis.major.size(); ++i) {
        const ChartTick& t = axis.major[i];
        tick(t.value, kChartMajorTick);
        // The labelled flags run parallel to the major ticks, so both must have the same length. A
        // tick without a label is still drawn.
        if (!axis.labelled[i]) continue;
        const DeviceSize size = text.MeasureText(t.label, look.labelFont);
        const double at = axis.scale.ToPixel(t.value);
        if (id == ChartAxisId::kX)
            text.DrawText(t.label, look.labelFont, kTextColour, at - size.cx / 2.0, p.bottom + kChartMajorTick + 2);
        else if (id == ChartAxisId::kLeftY)
            text.DrawText(t.label, look.labelFont, kTextColour, p.left - kChartMajorTick - 3 - size.cx, at - size.cy / 2.0);
        else
            text.DrawText(t.label, look.labelFont, kTextColour, p.right + kChartMajorTick + 3, at - size.cy / 2.0);
    }
    if (!look.showTitle || look.title.empty()) return;
    const DeviceRect& box = axis.titleBox;
    const DeviceSize size = text.MeasureText(look.title, look.titleFont);
    // Y titles are turned by a quarter and read upward from their start point, so the start lies
    // half a text width below the middle of the box. In a box from 100 to 300, a title 80 wide
    // starts at 240 and ends at 160.
    if (id == ChartAxisId::kX)
        text.DrawText(look.title, look.titleFont, kTextColour, (box.left + box.right - size.cx) / 2.0, box.top);
    else
        text.DrawText(look.title, look.titleFont, kTextColour, box.left, (box.top + box.bottom + size.cx) / 2.0,
                      M_PI / 2);
}

void PaintMarker(wxGraphicsContext& gc, const ChartSeries& s, double x, double y) {
    // The size is a diameter of at least one pixel, and the ellipse is centred on the point. Pen
    // and brush must already be set by SetMarkerLook.
    const double d = std::max(1, s.markerSize);
    gc.DrawEllipse(x - d / 2, y - d / 2, d, d);
}

void SetMarkerLook(wxGraphicsContext& gc, const ChartSeries& s) {
    SetPen(gc, s.markerOutline, 1.0);
    gc.SetBrush(gc.CreateBrush(wxBrush(Colour(s.markerFill))));
}

void SetLinePen(wxGraphicsContext& gc, const ChartSeries& s) {
    // Butt caps end a line exactly at its last point, and round joins avoid long spikes at sharp
    // turns. The width is kept at 0.1 or more.
    gc.SetPen(gc.CreatePen(
        wxGraphicsPenInfo(Colour(s.lineColour)).Width(std::max(s.lineWidth, 0.1)).Join(wxJOIN_ROUND).Cap(wxCAP_BUTT)));
}

void PaintSeries(wxGraphicsContext& gc, CChartTextPainter& text, const CChartModel& model, const ChartFrame& frame,
                 int index, ChartPath& path, std::vector<wxPoint2DDouble>& scratch) {
    const ChartSeries& s = model.GetSeries(index);
    model.BuildPath(index, frame, text, path);
    if (!path.points.empty()) {
        SetLinePen(gc, s);
        // Each entry of starts is the index of a run's first point, and the run ends before the
        // next start or at the last point. With 10 points and starts 0 and 4, the lines cover
        // points 0 to 3 and 4 to 9, with a gap between them.
        for (size_t k = 0; k < path.starts.size(); ++k) {
            const size_t begin = path.starts[k];
            const size_t end = k + 1 < path.starts.size() ? path.starts[k + 1] : path.points.size();
            scratch.clear();
            for (size_t i = begin; i < end; ++i) scratch.push_back({path.points[i].x, path.points[i].y});
            gc.StrokeLines(scratch.size(), scratch.data());
        }
    }
    if (!path.spans.empty()) {
        // Rectangles only: filled far faster than a stroked line of as many turns.
        const double w = std::max(s.lineWidth, 1.0);
        wxGraphicsPath boxes = gc.CreatePath();
        // Each box is centred on its pixel column and extended by half the line width at both
        // ends. With w = 1, a span in column 20 from 5 to 9 covers x from 20 to 21 and y from 4.5
        // to 9.5.
        for (const ChartSpan& span : path.spans)
            boxes.AddRectangle(span.column + 0.5 - w / 2, span.top - w / 2, w, span.bottom - span.top + w);
        gc.SetPen(wxNullGraphicsPen);
        gc.SetBrush(gc.CreateBrush(wxBrush(Colour(s.lineColour))));
        // Boxes of neighbouring columns overlap when the line is wider than one pixel. The winding
        // rule keeps those overlaps filled, where the odd-even rule would leave holes.
        gc.FillPath(boxes, wxWINDING_RULE);
    }
    if (!path.markers.empty()) {
        SetMarkerLook(gc, s);
        for (const ChartPoint& m : path.markers) PaintMarker(gc, s, m.x, m.y);
    }
    for (const ChartLabel& label : path.labels) {
        const DeviceSize size = text.MeasureText(label.text, model.legendFont);
        // The gap clears the marker: a marker of size 6 puts the text's lower edge 3 + 2 = 5
        // pixels above the point, and without markers the gap is 3.
        const double above = s.showMarkers ? s.markerSize / 2.0 + 2.0 : 3.0;
        text.DrawText(label.text, model.legendFont, s.lineColour, label.at.x - size.cx / 2.0, label.at.y - above - size.cy);
    }
}

void PaintLegend(wxGraphicsContext& gc, CChartTextPainter& text, const CChartModel& model, const ChartFrame& frame,
                 uint32_t chartAreaFill) {
    const DeviceRect& box = frame.legend;
    // The box always gets an opaque fill, white if the chart area has none, so that whatever was
    // painted beneath does not show through the entries.
    const uint32_t fill = chartAreaFill == kChartNoFill ? kChartWhite : chartAreaFill;
    SetPen(gc, kLegendBorder, 1.0);
    gc.SetBrush(gc.CreateBrush(wxBrush(Colour(fill))));
    // The half pixel inset keeps the one-pixel border inside the box: at left 10 and width 50 it
    // is stroked from 10.5 to 59.5 and covers pixels 10 to 59.
    gc.DrawRectangle(box.left + 0.5, box.top + 0.5, box.Width() - 1, box.Height() - 1);
    for (const ChartLegendEntry& entry : frame.legendEntries) {
        const ChartSeries& s = model.GetSeries(entry.series);
        const double middle = (entry.sample.top + entry.sample.bottom) / 2.0;
        if (s.curve != ChartCurve::kNoLine) {
            SetLinePen(gc, s);
            StrokeLine(gc, entry.sample.left, middle, entry.sample.right, middle);
        }
        if (s.showMarkers) {
            SetMarkerLook(gc, s);
            PaintMarker(gc, s, (entry.sample.left + entry.sample.right) / 2.0, middle);
        }
        text.DrawText(s.name, model.legendFont, kTextColour, entry.text.x, entry.text.y);
    }
}

}  // namespace

wxFont CChartTextPainter::MakeFont(const ChartFont& font) {
    wxFont f = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    f.SetFamily(wxFONTFAMILY_SWISS);
    // The height is rounded to whole pixels and kept at 1 or more, since a font of height 0 would
    // be unusable. A width of 0 lets the font choose its own proportions.
    f.SetPixelSize(wxSize(0, std::max(1, static_cast<int>(std::lround(font.size)))));
    f.SetNumericWeight(std::clamp(font.weight, 1, 1000));
    return f;
}

void CChartTextPainter::Select(const ChartFont& font, uint32_t colour) {
    // The colour is part of the key because a graphics font carries its text colour: the same face
    // in two colours needs two entries. The fonts belong to this context, so the painter must not
    // outlive it.
    const auto key = std::make_tuple(font.size, font.weight, colour);
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) found = m_fonts.emplace(key, m_gc.CreateFont(MakeFont(font), Colour(colour))).first;
    m_gc.SetFont(found->second);
}

DeviceSize CChartTextPainter::MeasureText(const std::string& text, const ChartFont& font) {
    Select(font, kTextColour);
    double width = 0.0;
    double height = 0.0;
    m_gc.GetTextExtent(wxString::FromUTF8(text), &width, &height);
    // Sizes are rounded up so that space reserved from them holds the whole text: a width of 12.2
    // counts as 13.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void CChartTextPainter::DrawText(const std::string& text, const ChartFont& font, uint32_t colour, double x, double y,
                                 double angle) {
    if (text.empty()) return;
    Select(font, colour);
    if (angle == 0.0)
        m_gc.DrawText(wxString::FromUTF8(text), x, y);
    else
        m_gc.DrawText(wxString::FromUTF8(text), x, y, angle);
}

ChartFrame PaintChart(wxGraphicsContext& gc, const CChartModel& model, int width, int height, uint32_t chartAreaFill) {
    CChartTextPainter text(gc);
    const ChartFrame frame = model.Layout(width, height, text);
    gc.PushState();
    gc.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    FillRect(gc, chartAreaFill, 0, 0, width, height);
    const DeviceRect& p = frame.plot;
    if (p.Width() > 0 && p.Height() > 0) {
        FillRect(gc, model.plotAreaFill, p.left, p.top, p.Width(), p.Height());
        const uint32_t shade = Shade(model.plotAreaFill);
        const ChartAxisId ids[3] = {ChartAxisId::kX, ChartAxisId::kLeftY, ChartAxisId::kRightY};
        // Bands of all axes are finished before the first grid line, as a later axis's shading
        // would otherwise cover the grid of an earlier one.
        for (ChartAxisId id : ids)
            if (frame.Axis(id).shown && model.Axis(id).interlacing)
                PaintInterlacing(gc, frame, frame.Axis(id), id != ChartAxisId::kX, shade);
        for (ChartAxisId id : ids)
            if (frame.Axis(id).shown) PaintGrid(gc, frame, frame.Axis(id), model.Axis(id), id != ChartAxisId::kX);

        // The inner state limits the clip to the series. Without the matching PopState, ticks,
        // labels and titles outside the plot would be cut off.
        gc.PushState();
        gc.Clip(p.left, p.top, p.Width(), p.Height());
        ChartPath path;
        // Shared by all series so that the point buffer keeps its memory between runs instead of
        // being allocated for each line.
        std::vector<wxPoint2DDouble> scratch;
        for (int i = 0; i < model.GetSeriesCount(); ++i) PaintSeries(gc, text, model, frame, i, path, scratch);
        gc.PopState();

        SetPen(gc, kAxisColour, 1.0);
        gc.SetBrush(wxNullGraphicsBrush);
        // Drawn after the series so that curves reaching the edge do not cover the border. The
        // fifth point repeats the first to close the rectangle.
        gc.StrokeLines(5, std::vector<wxPoint2DDouble>{{p.left - 0.5, p.top - 0.5},
                                                       {p.right + 0.5, p.top - 0.5},
                                                       {p.right + 0.5, p.bottom + 0.5},
                                                       {p.left - 0.5, p.bottom + 0.5},
                                                       {p.left - 0.5, p.top - 0.5}}
                                  .data());
        for (ChartAxisId id : ids)
            if (frame.Axis(id).shown) PaintAxis(gc, text, frame, id, model.Axis(id));
    }
    // The legend comes last, on top of everything, and is painted even if the plot area has no
    // room.
    if (frame.legendShown) PaintLegend(gc, text, model, frame, chartAreaFill);
    gc.PopState();
    return frame;
}

}  // namespace lumivo
