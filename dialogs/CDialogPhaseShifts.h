#pragma once
// "Phase shifts": moves the document's first field in time by a slider of −100 … 100 (half the window
// either way), always from the field as it was when the dialog was created. OK keeps the shift,
// Cancel puts the field back.

#include "CDataArrayComplex.h"
#include "CMyDialog.h"

class wxSlider;

namespace lumivo {

class CDialogPhaseShifts : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 352;
    enum { kIdSlider = 1246 };

    // Takes the working copy of doc's first field (doc may be null).
    CDialogPhaseShifts(wxWindow* parent, CLumivoDoc* doc);

protected:
    void OnCancel() override;

private:
    void OnSlider();

    wxSlider* m_slider;
    CDataArrayComplex m_working;
};

}  // namespace lumivo
