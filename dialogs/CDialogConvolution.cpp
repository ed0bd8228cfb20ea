/*
 * Builds a one-slider dialog that passes the slider position, the document's first field and the
 * working copy to ApplyConvolution, then sends a tool update.
 */
#include "CDialogConvolution.h"

#include <wx/sizer.h>
#include <wx/slider.h>

#include "CLumivoDoc.h"
#include "FieldTools.h"
#include "SliderToolSupport.h"

namespace lumivo {

CDialogConvolution::CDialogConvolution(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Convolution") {
    m_slider = MakeToolSlider(this, kIdSlider, 0, 1000);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_slider, 0, wxEXPAND | wxALL, 12);
    SetSizerAndFit(top);
    BindSliderMoved(this, kIdSlider, [this] { OnSlider(); });
}

void CDialogConvolution::OnSlider() {
    if (m_pDoc == nullptr) return;
    // m_working is the source, so it must be filled before the first movement.
    ApplyConvolution(m_pDoc->CurrentData.FirstField, m_working, m_slider->GetValue());
    SendToolUpdate(m_pDoc);
}

}  // namespace lumivo
