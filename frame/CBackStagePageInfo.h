#pragma once
// The "Information" page of the File page: the open project's title and full path and a thumbnail
// of the main window; a click on the thumbnail closes the page. Shown over the client area.

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <functional>
#include <string>

class wxBitmapButton;

namespace lumivo {

class CBackStagePageInfo : public wxPanel {
public:
    static constexpr int kTemplateId = 430;
    static constexpr int kIdThumbnail = 1152;

    CBackStagePageInfo(wxWindow* parent, std::string title, std::string path);

    // Fits the snapshot into the thumbnail button, with a shadow; nothing when there is none.
    void MakeThumbnail(const wxBitmap& snapshot);
    // Draws the header, the title and the path, each on one line ending in "..." when too long.
    void DrawInfo(wxDC& dc);

    wxBitmapButton* GetThumbnail() const { return m_thumbnail; }
    const std::string& GetTitleText() const { return m_strTitle; }
    const std::string& GetPathText() const { return m_strPath; }
    // What a click on the thumbnail does (the frame closes the page).
    std::function<void()> m_onClose;

private:
    wxRect HeaderRect() const;
    wxRect InfoRect() const;
    void Relayout();

    wxBitmapButton* m_thumbnail = nullptr;
    std::string m_strTitle;
    std::string m_strPath;
};

}  // namespace lumivo
