#pragma once
// "Constant Phase": turns every sample of the document's first field by one phase, chosen with a
// slider of 0 … 100 (a whole turn), from the field as it was when the dialog opened. The field stays
// as the last slider movement left it, whichever way the dialog closes.

#include "CDataArrayComplex.h"
#include "CMyDialog.h"

class wxSlider;

namespace lumivo {

class CDialogConstantPhase : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 262;
    enum { kIdSlider = 1162 };

    explicit CDialogConstantPhase(wxWindow* parent);

    // The field the slider turns (the document's first field); set by the opener.
    CDataArrayComplex* m_pTarget = nullptr;
    double m_dPhase = 0.0;

protected:
    bool OnInitDialog() override;

private:
    void OnSlider();

    wxSlider* m_slider;
    CDataArrayComplex m_working;
};

}  // namespace lumivo
