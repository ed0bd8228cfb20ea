#pragma once
// The program's property grid (the formula help lists its functions in one).

#include <wx/propgrid/propgrid.h>

#include "TKeptWhole.h"

namespace lumivo {

class CMyPropList : public TKeptWhole<wxPropertyGrid> {
public:
    CMyPropList(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxPG_DEFAULT_STYLE);
};

}  // namespace lumivo
