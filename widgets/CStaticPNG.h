#pragma once
// A static picture: image 0 of its image list, drawn at the top left with its own transparency.
// The owner loads and sizes the list.

#include <wx/control.h>
#include <wx/imaglist.h>

#include <string>

namespace lumivo {

class CStaticPNG : public wxControl {
public:
    CStaticPNG(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize);

    // Replaces the list by the one picture of a PNG file; false when it cannot be read.
    bool LoadPng(const std::string& path);
    // Replaces the list by the one picture.
    void SetPicture(const wxBitmap& picture);
    // What painting draws.
    void Draw(wxDC& dc);

    wxImageList m_Images;

private:
    void OnPaint(wxPaintEvent& event);
};

}  // namespace lumivo
