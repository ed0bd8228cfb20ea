/*
 * Paints a title and a path as text beside a clickable picture. The text is redrawn from the
 * stored strings on each paint, while the picture lives in a child button that has to be moved
 * when the panel is resized. The picture is supplied after construction through MakeThumbnail, and
 * until then the button shows a blank bitmap. Closing is left to the owner's callback.
 */
#include "CBackStagePageInfo.h"

#include <wx/bmpbuttn.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "FrameGeometry.h"

namespace lumivo {
namespace {

constexpr int kButtonWidth = 420;
constexpr int kButtonHeight = 300;
constexpr int kPad = 20;

}  // namespace

CBackStagePageInfo::CBackStagePageInfo(wxWindow* parent, std::string title, std::string path)
    : wxPanel(parent, kTemplateId), m_strTitle(std::move(title)), m_strPath(std::move(path)) {
    // wxAutoBufferedPaintDC requires this style; it also stops the background being erased
    // separately, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_thumbnail = new wxBitmapButton(this, kIdThumbnail, wxBitmap(kButtonWidth, kButtonHeight), wxDefaultPosition,
                                     wxSize(kButtonWidth, kButtonHeight), wxBORDER_NONE);
    m_thumbnail->SetToolTip("Back to the work");
    m_thumbnail->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Tested at click time, because the owner sets the callback after construction.
        if (m_onClose) m_onClose();
    });
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
        dc.Clear();
        DrawInfo(dc);
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Relayout();
        event.Skip();
    });
}

wxRect CBackStagePageInfo::HeaderRect() const {
    const wxSize size = GetClientSize();
    return {size.x - kButtonWidth - kPad, kPad, kButtonWidth, 40};
}

wxRect CBackStagePageInfo::InfoRect() const {
    const wxSize size = GetClientSize();
    // A client width of 1000 leaves 1000 - 420 - 60 = 520, from x 20 to 540, and the header starts
    // at 560. Narrow windows get a width of 10 instead of a negative one.
    return {kPad, kPad, std::max(size.x - kButtonWidth - 3 * kPad, 10), 200};
}

void CBackStagePageInfo::Relayout() {
    // The header and the thumbnail keep their size and follow the right edge; the info area stretches.
    const wxRect header = HeaderRect();
    // GetBottom() is the last row inside the rectangle, 20 + 40 - 1 = 59, so the button starts at
    // y 79.
    m_thumbnail->Move(header.x, header.GetBottom() + kPad);
    Refresh();
}

void CBackStagePageInfo::DrawInfo(wxDC& dc) {
    wxFont header = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    header.SetPointSize(header.GetPointSize() * 2);
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.SetBackgroundMode(wxTRANSPARENT);

    auto drawLine = [&dc](const std::string& text, const wxRect& rect) {
        const wxString line =
            wxControl::Ellipsize(wxString::FromUTF8(text), dc, wxELLIPSIZE_END, rect.width, wxELLIPSIZE_FLAGS_NONE);
        dc.DrawText(line, rect.x, rect.y);
        // The caller places the next line by this height; an empty text is measured as "Ag" so
        // that it still takes up a line.
        return dc.GetTextExtent(line.empty() ? wxString("Ag") : line).y;
    };
    dc.SetFont(header);
    drawLine("Information", HeaderRect());
    wxRect info = InfoRect();
    const int height = drawLine(m_strTitle, info);
    info.y += height + 5;
    dc.SetFont(normal);
    drawLine(m_strPath, info);
}

void CBackStagePageInfo::MakeThumbnail(const wxBitmap& snapshot) {
    if (!snapshot.IsOk()) return;
    const wxSize button = m_thumbnail->GetClientSize();
    const ThumbnailSize size = FitThumbnail(snapshot.GetWidth(), snapshot.GetHeight(), button.x, button.y);
    // The picture is scaled to 10 pixels less each way, so a smaller size would leave nothing to
    // scale to.
    if (size.width <= 10 || size.height <= 10) return;
    wxBitmap thumbnail(size.width, size.height);
    wxMemoryDC dc(thumbnail);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.Clear();
    // A soft shadow below and to the right of the picture.
    for (int depth = 5; depth > 0; --depth) {
        // The grey runs from 240 at depth 5 to 168 at depth 1. The palest rectangle is drawn first
        // and furthest out, and darker ones cover it towards the picture.
        const unsigned char grey = static_cast<unsigned char>(150 + depth * 18);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(grey, grey, grey)));
        // At depth 5 the far edge is 10 + (width - 10), exactly the edge of the bitmap.
        dc.DrawRectangle(5 + depth, 5 + depth, size.width - 10, size.height - 10);
    }
    const wxImage picture =
        snapshot.ConvertToImage().Scale(size.width - 10, size.height - 10, wxIMAGE_QUALITY_HIGH);
    dc.DrawBitmap(wxBitmap(picture), 5, 5);
    // The bitmap must be out of the memory DC before the button uses it.
    dc.SelectObject(wxNullBitmap);
    m_thumbnail->SetBitmap(thumbnail);
    // Shrinks the button to the fitted picture. Relayout only moves it, so this size survives
    // resizing.
    m_thumbnail->SetSize(size.width, size.height);
}

}  // namespace lumivo
