#pragma once
// "Convolution": smooths the spectral magnitude of the document's first field by a Lorentzian whose
// width follows a slider of 0 … 1000, keeping the spectral phase and the energy, from a working copy
// the opener takes (after its undo snapshot). No OK or Cancel: Esc and the close box end it, the field
// as the last movement left it.

#include "CDataArrayComplex.h"
#include "CMyDialog.h"

class wxSlider;

namespace lumivo {

class CDialogConvolution : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 239;
    enum { kIdSlider = 1456 };

    explicit CDialogConvolution(wxWindow* parent);

    // The first field as it was when the command started; set by the opener.
    CDataArrayComplex m_working;

private:
    void OnSlider();

    wxSlider* m_slider;
};

}  // namespace lumivo
