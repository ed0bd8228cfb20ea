#pragma once
// The owner-drawn list of the measured-values pane: a caption row per group, then the group's value
// rows, each 20 pixels high, indented by 16 and marked at its left by the group's colour. Virtual:
// it draws the rows it shows from the pane's rows, so renewing the values only repaints.

#include <wx/vlbox.h>

#include <cstdint>
#include <vector>

#include "CMeasurementPaneRows.h"
#include "TKeptWhole.h"

namespace lumivo {

class CMeasurementListBox : public TKeptWhole<wxVListBox> {
public:
    CMeasurementListBox(wxWindow* parent, wxWindowID id, const CMeasurementPaneRows& rows,
                        const std::vector<uint32_t>& groupColours);

    // The rows changed in number (after they were built), or the texts of these rows changed; only
    // the rows shown are drawn again, at the next paint.
    void RowsBuilt();
    void TextsChanged(const std::vector<int>& rows);

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    void OnFontChanged();

    const CMeasurementPaneRows& m_rows;
    // Made once: a font made anew for every row would be looked up in the font system each time.
    wxFont m_font;
    wxFont m_bold;
    const std::vector<uint32_t>& m_groupColours;
};

}  // namespace lumivo
