/*
 * Builds the slider dialog and turns the target field live: a slider movement recomputes it from
 * the copy taken at opening, then sends a tool update for the document.
 */
#include "CDialogConstantPhase.h"

#include <wx/sizer.h>
#include <wx/slider.h>

#include "CLumivoDoc.h"
#include "FieldTools.h"
#include "SliderToolSupport.h"

namespace lumivo {

CDialogConstantPhase::CDialogConstantPhase(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Constant Phase") {
    m_slider = MakeToolSlider(this, kIdSlider, 0, 100);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_slider, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    BindSliderMoved(this, kIdSlider, [this] { OnSlider(); });
}

bool CDialogConstantPhase::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // m_pTarget must be set before the dialog opens; while it is null, OnSlider returns at once.
    if (m_pTarget != nullptr) m_working = *m_pTarget;
    return true;
}

void CDialogConstantPhase::OnSlider() {
    if (m_pTarget == nullptr) return;
    UpdateData(true);
    const int position = m_slider->GetValue();
    m_dPhase = position * kConstantPhasePerStep;
    // Starts from the copy, so movements replace one another: 10 and then 30 gives 30 steps, not
    // 40.
    ApplyConstantPhase(*m_pTarget, m_working, position);
    SendToolUpdate(m_pDoc);
    UpdateData(false);
}

}  // namespace lumivo
