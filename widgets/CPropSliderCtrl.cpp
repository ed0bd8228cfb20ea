/*
 * Passes each slider move on to the property entry the slider edits, which stores the position as
 * its value.
 */
#include "CPropSliderCtrl.h"

#include <wx/propgrid/propgrid.h>

#include "CSliderProp.h"

namespace lumivo {

CPropSliderCtrl::CPropSliderCtrl(CSliderProp* entry, ColorRef background, wxWindow* parent,
                                 const wxPoint& pos, const wxSize& size)
    : wxSlider(parent, kControlId, entry->GetIntValue(), entry->m_nMin, entry->m_nMax, pos, size,
               wxSL_HORIZONTAL),
      m_clrBackground(background),
      m_pProp(entry) {
    SetBackgroundColour(ToWxColour(m_clrBackground));
    Bind(wxEVT_SLIDER, &CPropSliderCtrl::OnScroll, this);
}

void CPropSliderCtrl::OnScroll(wxCommandEvent&) {
    m_pProp->OnUpdateValue(GetValue());
    // The entry sets an unchanged integer without going through the grid's change call, so the row
    // is redrawn here in either case.
    if (wxPropertyGrid* grid = m_pProp->GetGrid()) grid->RefreshProperty(m_pProp);
}

}  // namespace lumivo
