/*
 * Shifts the document's first field live while the slider moves, with m_working as the untouched
 * source. OK needs no handler, because the document already holds the shifted field by then.
 */
#include "CDialogPhaseShifts.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "CLumivoDoc.h"
#include "FieldTools.h"
#include "SliderToolSupport.h"

namespace lumivo {

CDialogPhaseShifts::CDialogPhaseShifts(wxWindow* parent, CLumivoDoc* doc)
    : CMyDialog(kTemplateId, parent, "Phase shifts") {
    m_pDoc = doc;
    if (doc != nullptr) m_working = doc->CurrentData.FirstField;
    m_slider = MakeToolSlider(this, kIdSlider, -100, 100);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "time shift"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(m_slider, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    BindSliderMoved(this, kIdSlider, [this] { OnSlider(); });
}

void CDialogPhaseShifts::OnSlider() {
    if (m_pDoc == nullptr) return;
    // Target first, then source: starting from m_working keeps shifts from adding up, so moving to
    // 30 and then to 10 gives a shift of 10, not 40.
    ApplyTimeShift(m_pDoc->CurrentData.FirstField, m_working, m_slider->GetValue());
    SendToolUpdate(m_pDoc);
}

void CDialogPhaseShifts::OnCancel() {
    if (m_pDoc != nullptr) {
        // Restore and update come before the base class ends the dialog.
        m_pDoc->CurrentData.FirstField = m_working;
        SendToolUpdate(m_pDoc);
    }
    CMyDialog::OnCancel();
}

}  // namespace lumivo
