#include "CStaticPNG.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/log.h>

#include "ImageHandlers.h"
#include "RegularFile.h"

namespace lumivo {

CStaticPNG::CStaticPNG(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxControl(parent, id, pos, size, wxBORDER_NONE) {
    // An empty but valid list, so that a picture without an image paints nothing.
    m_Images.Create(1, 1, false, 0);
    Bind(wxEVT_PAINT, &CStaticPNG::OnPaint, this);
}

bool CStaticPNG::LoadPng(const std::string& path) {
    EnsurePngHandler();
    wxBitmap picture;
    wxLogNull quiet;  // the caller hears of a failure through the result
    if (!CanOpenRegularFile(path)) return false;
    if (!picture.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) return false;
    SetPicture(picture);
    return true;
}

void CStaticPNG::SetPicture(const wxBitmap& picture) {
    m_Images.Create(picture.GetWidth(), picture.GetHeight(), false, 1);
    m_Images.Add(picture);
    SetMinSize(picture.GetSize());
    Refresh();
}

void CStaticPNG::Draw(wxDC& dc) {
    if (m_Images.GetImageCount() > 0) m_Images.Draw(0, dc, 0, 0, wxIMAGELIST_DRAW_TRANSPARENT);
}

void CStaticPNG::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Draw(dc);
}

}  // namespace lumivo
