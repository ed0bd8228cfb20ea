#include "CWxAxisPainter.h"

#include <wx/graphics.h>
#include <wx/math.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <unordered_map>

#include "ColorRef.h"
#include "SafeConvert.h"

namespace lumivo {

namespace {

// More faces and sizes than a plot uses at once; past it the cache starts again.
constexpr size_t kMaxCachedFonts = 32;
// More labels than the panels show at once.
constexpr size_t kMaxCachedExtents = 4096;

// Fonts and label sizes outlive the painters (a view makes one per axis and drawing): a frame of a
// movie or a repaint measures the same few labels in the same few fonts again. UI thread only.
struct CachedFont {
    AxisFont key;
    wxFont font;
};
std::vector<CachedFont>& Fonts() {
    static std::vector<CachedFont> fonts;
    return fonts;
}
std::unordered_map<std::string, DeviceSize>& Extents() {
    static std::unordered_map<std::string, DeviceSize> extents;
    return extents;
}
// Graphics-context objects of the same few fonts, colours, pens and brushes, made once: making one
// per text or line cost more than drawing it. An entry is found by the wx object it came from (the
// same shared data, so that a changed copy is a new entry) and the renderer that made it.
template <class WxObject, class GraphicsObject>
class GraphicsCache {
public:
    template <class Make>
    const GraphicsObject& Get(const wxGraphicsRenderer* renderer, const WxObject& object, const wxColour& colour,
                              Make make) {
        for (const Entry& entry : m_entries)
            if (entry.renderer == renderer && entry.object.IsSameAs(object) && entry.colour == colour)
                return entry.graphics;
        if (m_entries.size() >= kMaxCachedFonts) m_entries.clear();
        m_entries.push_back({renderer, object, colour, make()});
        return m_entries.back().graphics;
    }

private:
    struct Entry {
        const wxGraphicsRenderer* renderer;
        WxObject object;
        wxColour colour;
        GraphicsObject graphics;
    };
    std::vector<Entry> m_entries;
};
GraphicsCache<wxFont, wxGraphicsFont>& GraphicsFonts() {
    static GraphicsCache<wxFont, wxGraphicsFont> fonts;
    return fonts;
}
GraphicsCache<wxPen, wxGraphicsPen>& GraphicsPens() {
    static GraphicsCache<wxPen, wxGraphicsPen> pens;
    return pens;
}
GraphicsCache<wxBrush, wxGraphicsBrush>& GraphicsBrushes() {
    static GraphicsCache<wxBrush, wxGraphicsBrush> brushes;
    return brushes;
}
// The solid brushes of the rectangles, one per colour.
const wxBrush& SolidBrush(uint32_t colour) {
    static std::unordered_map<uint32_t, wxBrush> brushes;
    auto found = brushes.find(colour);
    if (found == brushes.end()) {
        if (brushes.size() >= kMaxCachedFonts) brushes.clear();
        found = brushes.emplace(colour, wxBrush(ToWxColour(colour))).first;
    }
    return found->second;
}

std::string ExtentKey(const std::string& text, const AxisFont& font) {
    return font.faceName + '\x1f' + std::to_string(font.height) + '\x1f' + std::to_string(font.weight) + '\x1f' + text;
}

// A width below 1 still draws, one pixel wide, as the classic cosmetic pen does.
int LineWidth(int width) { return std::max(width, 1); }

// The half-open pixel range a line covers along its direction: from the start up to, not
// including, the end, whichever way it runs.
void CoveredRange(int from, int to, int& first, int& count) {
    if (to >= from) {
        first = from;
        count = to - from;
    } else {
        first = to + 1;
        count = from - to;
    }
}

int CellHeight(const AxisFont& font) {
    if (font.height == INT_MIN) return INT_MAX;
    return font.height < 0 ? -font.height : font.height;
}

}  // namespace

CWxAxisPainter::CWxAxisPainter(wxDC& dc) : m_dc(dc) {
    const wxPen& pen = dc.GetPen();
    if (pen.IsOk()) m_pen = {pen.GetWidth(), FromWxColour(pen.GetColour())};
}

CWxAxisPainter::~CWxAxisPainter() { FlushPending(); }

void CWxAxisPainter::BeginLineBatch() { ++m_batchDepth; }

void CWxAxisPainter::EndLineBatch() {
    if (m_batchDepth > 0) --m_batchDepth;
    if (m_batchDepth == 0) FlushPending();
}

void CWxAxisPainter::FillRect(int x, int y, int w, int h, uint32_t colour) {
    PendingRect& p = m_pending;
    if (m_batchDepth > 0 && p.active && p.colour == colour) {
        if (p.y == y && p.h == h && (x == p.x + p.w || x + w == p.x)) {
            p.x = std::min(p.x, x);
            p.w += w;
            return;
        }
        if (p.x == x && p.w == w && (y == p.y + p.h || y + h == p.y)) {
            p.y = std::min(p.y, y);
            p.h += h;
            return;
        }
        // Not joined: it waits beside the others of its colour, all filled in one go (their order
        // does not matter in one opaque colour).
        m_filled.push_back(p);
        m_pending = {x, y, w, h, colour, true};
        return;
    }
    FlushPending();
    m_pending = {x, y, w, h, colour, true};
    if (m_batchDepth == 0) FlushPending();
}

void CWxAxisPainter::FlushPending() {
    if (!m_pending.active) return;
    m_pending.active = false;
    m_filled.push_back(m_pending);
    const wxBrush& fill = SolidBrush(m_pending.colour);
    if (wxGraphicsContext* gc = DirectContext()) {
        gc->SetPen(wxNullGraphicsPen);
        gc->SetBrush(GraphicsBrushes().Get(gc->GetRenderer(), fill, wxColour(), [&] { return gc->CreateBrush(fill); }));
        if (m_filled.size() == 1) {
            gc->DrawRectangle(m_pending.x, m_pending.y, m_pending.w, m_pending.h);
        } else {
            // Overlaps stay filled by the winding rule.
            wxGraphicsPath path = gc->CreatePath();
            for (const PendingRect& r : m_filled) path.AddRectangle(r.x, r.y, r.w, r.h);
            gc->FillPath(path, wxWINDING_RULE);
        }
        RestoreContext(*gc, false);
    } else {
        wxDCPenChanger pen(m_dc, *wxTRANSPARENT_PEN);
        wxDCBrushChanger brush(m_dc, fill);
        for (const PendingRect& r : m_filled) m_dc.DrawRectangle(r.x, r.y, r.w, r.h);
    }
    m_filled.clear();
}

wxGraphicsContext* CWxAxisPainter::DirectContext() const {
    if (m_dc.GetLogicalFunction() != wxCOPY || m_dc.GetBackgroundMode() != wxBRUSHSTYLE_TRANSPARENT) return nullptr;
    return m_dc.GetGraphicsContext();
}

void CWxAxisPainter::RestoreContext(wxGraphicsContext& gc, bool text) {
    const wxGraphicsRenderer* renderer = gc.GetRenderer();
    if (text) {
        const wxFont& font = m_dc.GetFont();
        const wxColour colour = m_dc.GetTextForeground();
        if (!font.IsOk())
            gc.SetFont(wxNullGraphicsFont);
        else
            gc.SetFont(GraphicsFonts().Get(renderer, font, colour, [&] { return gc.CreateFont(font, colour); }));
        return;
    }
    const wxPen& pen = m_dc.GetPen();
    if (!pen.IsOk() || pen.GetStyle() == wxPENSTYLE_TRANSPARENT)
        gc.SetPen(wxNullGraphicsPen);
    else
        gc.SetPen(GraphicsPens().Get(renderer, pen, wxColour(), [&] { return gc.CreatePen(pen); }));
    const wxBrush& brush = m_dc.GetBrush();
    if (!brush.IsOk() || brush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT)
        gc.SetBrush(wxNullGraphicsBrush);
    else
        gc.SetBrush(GraphicsBrushes().Get(renderer, brush, wxColour(), [&] { return gc.CreateBrush(brush); }));
}

void CWxAxisPainter::SelectPen(int width, uint32_t colour) {
    FlushPending();
    m_previousPens.push_back(m_pen);
    m_pen = {width, colour};
}

void CWxAxisPainter::RestorePen() {
    FlushPending();
    if (m_previousPens.empty()) return;
    m_pen = m_previousPens.back();
    m_previousPens.pop_back();
}

void CWxAxisPainter::DrawLine(int x0, int y0, int x1, int y1) {
    const int width = LineWidth(m_pen.width);
    const wxColour colour = ToWxColour(m_pen.colour);
    if (x0 == x1 || y0 == y1) {
        // Filled as a rectangle: a stroked line ends where the stroker puts its caps and would
        // paint the end point, or the pixel before the start of a line drawn backwards.
        int x = 0, y = 0, w = 0, h = 0;
        if (y0 == y1) {
            CoveredRange(x0, x1, x, w);
            y = y0 - width / 2;
            h = width;
        } else {
            CoveredRange(y0, y1, y, h);
            x = x0 - width / 2;
            w = width;
        }
        if (w <= 0 || h <= 0) return;
        FillRect(x, y, w, h, m_pen.colour);
        return;
    }
    FlushPending();
    wxPen pen(colour, width, wxPENSTYLE_SOLID);
    pen.SetCap(wxCAP_BUTT);
    wxDCPenChanger changer(m_dc, pen);
    wxGraphicsContext* gc = m_dc.GetGraphicsContext();
    const wxAntialiasMode previous = gc ? gc->GetAntialiasMode() : wxANTIALIAS_NONE;
    if (gc) gc->SetAntialiasMode(wxANTIALIAS_NONE);
    m_dc.DrawLine(x0, y0, x1, y1);
    if (gc) gc->SetAntialiasMode(previous);
}

DeviceSize CWxAxisPainter::MeasureText(const std::string& text, const AxisFont& font) {
    std::string key = ExtentKey(text, font);
    auto& extents = Extents();
    if (auto found = extents.find(key); found != extents.end()) return found->second;
    wxCoord width = 0;
    wxCoord height = 0;
    m_dc.GetTextExtent(wxString::FromUTF8(text), &width, &height, nullptr, nullptr, &FontFor(font));
    if (extents.size() >= kMaxCachedExtents) extents.clear();
    extents.emplace(std::move(key), DeviceSize{width, height});
    return {width, height};
}

void CWxAxisPainter::DrawText(int x, int y, const std::string& text, const AxisFont& font, uint32_t colour) {
    FlushPending();
    const wxString wide = wxString::FromUTF8(text);
    if (wide.empty()) return;
    wxGraphicsContext* gc = wide.find('\n') == wxString::npos ? DirectContext() : nullptr;
    if (gc != nullptr) {
        const wxFont& face = FontFor(font);
        const wxColour ink = ToWxColour(colour);
        gc->SetFont(GraphicsFonts().Get(gc->GetRenderer(), face, ink, [&] { return gc->CreateFont(face, ink); }));
        if (font.orientation == 0)
            gc->DrawText(wide, x, y);
        else
            gc->DrawText(wide, x, y, wxDegToRad(font.orientation / 10.0));
        RestoreContext(*gc, true);
        return;
    }
    wxDCFontChanger fontChanger(m_dc, FontFor(font));
    wxDCTextColourChanger colourChanger(m_dc, ToWxColour(colour));
    if (font.orientation == 0) {
        m_dc.DrawText(wide, x, y);
    } else {
        m_dc.DrawRotatedText(wide, x, y, font.orientation / 10.0);
    }
}

const wxFont& CWxAxisPainter::FontFor(const AxisFont& font) {
    AxisFont key = font;
    key.orientation = 0;
    std::vector<CachedFont>& fonts = Fonts();
    for (const CachedFont& cached : fonts)
        if (cached.key == key) return cached.font;
    if (fonts.size() >= kMaxCachedFonts) fonts.clear();
    fonts.push_back({key, MakeFont(key)});
    return fonts.back().font;
}

wxFont CWxAxisPainter::MakeFont(const AxisFont& font) {
    const int cell = CellHeight(font);
    wxFontInfo info = cell > 0 ? wxFontInfo(wxSize(0, cell)) : wxFontInfo(wxNORMAL_FONT->GetPointSize());
    info.Family(wxFONTFAMILY_SWISS);
    if (!font.faceName.empty()) info.FaceName(wxString::FromUTF8(font.faceName));
    wxFont result(info);
    result.SetNumericWeight(std::clamp(font.weight, 1, 1000));
    if (cell > 0) {
        // The axis code asks for the height of the character cell (ascent plus descent), while a
        // pixel size sets the em of the face; one correction brings the cell to the height asked.
        wxCoord width = 0;
        wxCoord measured = 0;
        m_dc.GetTextExtent("Xg", &width, &measured, nullptr, nullptr, &result);
        if (measured > 0 && measured != cell) {
            const double scaled = std::round(static_cast<double>(cell) * cell / measured);
            result.SetPixelSize(wxSize(0, std::max(1, SaturatingToInt(scaled))));
        }
    }
    return result;
}

}  // namespace lumivo
