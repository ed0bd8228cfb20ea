#include "CMyPropList.h"

namespace lumivo {

CMyPropList::CMyPropList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TKeptWhole<wxPropertyGrid>(parent, id, pos, size, style) {
    // The grid paints every pixel itself; erasing first would only flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

}  // namespace lumivo
