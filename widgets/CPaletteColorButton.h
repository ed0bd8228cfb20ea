#pragma once
// A colour button that offers a fixed palette: a click drops down the palette's colours in a grid
// of the given number of columns, and a click on one of them takes it. A change sends
// wxEVT_COLOURPICKER_CHANGED with the button's id, as a wxColourPickerCtrl does.

#include <wx/button.h>

#include <vector>

#include "CDataExchange.h"
#include "ColorRef.h"

class wxPopupTransientWindow;

namespace lumivo {

class CPaletteColorButton : public wxButton {
public:
    CPaletteColorButton(wxWindow* parent, wxWindowID id, ColorRef colour = 0);

    void SetPalette(std::vector<ColorRef> colours, int columns);
    const std::vector<ColorRef>& GetPalette() const { return m_palette; }
    int GetColumns() const { return m_columns; }

    // Shows the colour; sends nothing.
    void SetColour(ColorRef colour);
    ColorRef GetColour() const { return m_colour; }

    // Takes palette entry index as a click in the drop-down does: shows it and notifies.
    void SelectPaletteEntry(int index);

protected:
    // Drops the palette down below the button; a seam for tests.
    virtual void ShowPalette();

private:
    void UpdateSwatch();

    ColorRef m_colour;
    wxPopupTransientWindow* m_grid = nullptr;  // the drop-down, a child of the button
    std::vector<ColorRef> m_palette;
    int m_columns = 8;
};

// The exchange of a palette colour button's colour.
void DDX_PaletteColorButton(CDataExchange* pDX, int controlId, ColorRef& colour);

}  // namespace lumivo
