/*
 * Shows a colour as a swatch on a button and lets the user replace it from a drop-down grid. A
 * click on the button opens PaletteGrid, which reads the palette and column count from its owner
 * whenever it sizes, paints or hit-tests itself. The chosen index goes back through
 * SelectPaletteEntry, which redraws the swatch and then notifies. SetColour alone changes the
 * colour silently.
 */
#include "CPaletteColorButton.h"

#include <wx/bitmap.h>
#include <wx/clrpicker.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/popupwin.h>

#include <algorithm>

namespace lumivo {

namespace {

constexpr int kSwatchWidth = 36;
constexpr int kSwatchHeight = 14;
constexpr int kCell = 18;  // size of one palette cell in the drop-down

// The drop-down grid: one cell per colour, a click takes the colour under the pointer.
class PaletteGrid : public wxPopupTransientWindow {
public:
    explicit PaletteGrid(CPaletteColorButton* owner)
        : wxPopupTransientWindow(owner, wxBORDER_SIMPLE), m_owner(owner) {
        // wxAutoBufferedPaintDC in OnPaint requires this style.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &PaletteGrid::OnPaint, this);
        Bind(wxEVT_LEFT_UP, &PaletteGrid::OnClick, this);
    }

    // Sized to the owner's palette as it is now.
    void Fit() override {
        const int columns = std::max(m_owner->GetColumns(), 1);
        const int count = static_cast<int>(m_owner->GetPalette().size());
        // Rounds up to whole rows: 10 colours in 8 columns give (10 + 7) / 8 = 2 rows, so a client
        // area of 146 by 38 pixels.
        const int rows = (count + columns - 1) / columns;
        SetClientSize(columns * kCell + 2, rows * kCell + 2);
    }

private:
    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const auto& palette = m_owner->GetPalette();
        const int columns = std::max(m_owner->GetColumns(), 1);
        dc.SetPen(wxPen(wxColour(128, 128, 128)));
        for (size_t i = 0; i < palette.size(); ++i) {
            dc.SetBrush(wxBrush(ToWxColour(palette[i])));
            const int column = static_cast<int>(i) % columns;
            const int row = static_cast<int>(i) / columns;
            dc.DrawRectangle(1 + column * kCell + 1, 1 + row * kCell + 1, kCell - 2, kCell - 2);
        }
    }
    void OnClick(wxMouseEvent& event) {
        const int columns = std::max(m_owner->GetColumns(), 1);
        // With 8 columns a click at (25, 25) gives column 1 and row 1, so index 9; at x = 145 the
        // column is 8 and the click is ignored.
        const int column = (event.GetX() - 1) / kCell;
        const int row = (event.GetY() - 1) / kCell;
        if (column < 0 || column >= columns || row < 0) return;
        // May lie past the end in a partly filled last row; SelectPaletteEntry then ignores it,
        // though the drop-down has closed.
        const int index = row * columns + column;
        CPaletteColorButton* owner = m_owner;
        Dismiss();
        owner->SelectPaletteEntry(index);
    }

    CPaletteColorButton* m_owner;
};

}  // namespace

CPaletteColorButton::CPaletteColorButton(wxWindow* parent, wxWindowID id, ColorRef colour)
    : wxButton(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), m_colour(colour) {
    UpdateSwatch();
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        if (event.GetEventObject() != this) {
            event.Skip();
            return;
        }
        if (!m_palette.empty()) ShowPalette();
    });
}

void CPaletteColorButton::SetPalette(std::vector<ColorRef> colours, int columns) {
    m_palette = std::move(colours);
    m_columns = std::max(columns, 1);
}

void CPaletteColorButton::SetColour(ColorRef colour) {
    m_colour = colour;
    UpdateSwatch();
}

void CPaletteColorButton::SelectPaletteEntry(int index) {
    if (index < 0 || index >= static_cast<int>(m_palette.size())) return;
    // Set before the event goes out, so that a handler calling GetColour reads the new colour;
    // picking the current colour notifies as well.
    SetColour(m_palette[static_cast<size_t>(index)]);
    wxColourPickerEvent changed(this, GetId(), ToWxColour(m_colour));
    ProcessWindowEvent(changed);
}

void CPaletteColorButton::ShowPalette() {
    // One drop-down per button, kept for the next click and destroyed with the button.
    if (m_grid == nullptr) m_grid = new PaletteGrid(this);
    // Fitted on each opening, since the palette may have changed, and before Position, which uses
    // the size.
    m_grid->Fit();
    m_grid->Position(GetScreenPosition(), wxSize(0, GetSize().GetHeight()));
    m_grid->Popup();
}

void CPaletteColorButton::UpdateSwatch() {
    wxBitmap swatch(kSwatchWidth, kSwatchHeight);
    {
        // The inner block ends the DC, which releases the bitmap before SetBitmap uses it.
        wxMemoryDC dc(swatch);
        dc.SetPen(wxPen(wxColour(64, 64, 64)));
        dc.SetBrush(wxBrush(ToWxColour(m_colour)));
        dc.DrawRectangle(0, 0, kSwatchWidth, kSwatchHeight);
    }
    SetBitmap(swatch);
}

void DDX_PaletteColorButton(CDataExchange* pDX, int controlId, ColorRef& colour) {
    auto* button = dynamic_cast<CPaletteColorButton*>(pDX->PrepareCtrl(controlId));
    wxASSERT_MSG(button != nullptr, wxString::Format("control %d is no palette colour button", controlId));
    if (button == nullptr) return;
    // SetColour sends nothing, so loading a dialog does not look like a change by the user.
    if (pDX->m_bSaveAndValidate)
        colour = button->GetColour();
    else
        button->SetColour(colour);
}

}  // namespace lumivo
