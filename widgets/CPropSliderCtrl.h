#pragma once
// The in-place slider of a CSliderProp: it writes every position into its entry at once.

#include <wx/slider.h>

#include "ColorRef.h"

namespace lumivo {

class CSliderProp;

class CPropSliderCtrl : public wxSlider {
public:
    // The control id of every in-place slider.
    static constexpr int kControlId = 3;

    CPropSliderCtrl(CSliderProp* entry, ColorRef background, wxWindow* parent, const wxPoint& pos,
                    const wxSize& size);

    CSliderProp* GetEntry() const { return m_pProp; }

private:
    void OnScroll(wxCommandEvent& event);

    ColorRef m_clrBackground;
    CSliderProp* m_pProp;  // not owned
};

}  // namespace lumivo
