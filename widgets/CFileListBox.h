#pragma once
// The owner-drawn list of a recent-file pop-up: caption rows, and file rows with an image, a text
// whose tab aligns the time, a description line under it, a pin at the right and a disabled look.
// A click on a pin reports the row instead of selecting it.

#include <wx/bitmap.h>
#include <wx/vlbox.h>

#include <functional>
#include <string>
#include <vector>

namespace lumivo {

class CFileListBox : public wxVListBox {
public:
    struct Row {
        bool caption = false;
        std::string text;
        std::string description;
        bool pinned = false;
        bool enabled = true;
        wxBitmap image;
    };

    CFileListBox(wxWindow* parent, wxWindowID id);

    void SetRows(std::vector<Row> rows);
    const std::vector<Row>& GetRows() const { return m_rows; }
    Row& RowAt(size_t row) { return m_rows[row]; }
    // Draws the rows again after RowAt changed them.
    void RefreshRows();
    // Where row's pin is drawn, in the list's client coordinates (empty for a caption).
    wxRect GetPinRect(size_t row) const;

    std::function<void(int row)> m_onPinClicked;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    void OnLeftDown(wxMouseEvent& event);

    std::vector<Row> m_rows;
};

}  // namespace lumivo
