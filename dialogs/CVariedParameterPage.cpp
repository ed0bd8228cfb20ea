/*
 * Builds and serves the controls of one varied parameter, with m_second choosing which axis's
 * members of the settings are used. AddAxisControls must run first, because OnInitDialog and
 * ShowUnitAndLabels use the button it creates. ExchangeAxis then moves values between the controls
 * and the settings, and ShowUnitAndLabels refreshes the unit and the element names, which that
 * exchange does not cover.
 */
#include "CVariedParameterPage.h"

#include <wx/choice.h>
#include <wx/sizer.h>

#include "CMyMenuButtonWithPopupDlg.h"
#include "CParameterVariationSettings.h"
#include "DataExchange.h"
#include "ParameterVariationPageLayout.h"

namespace lumivo {

CVariedParameterPage::CVariedParameterPage(unsigned templateId, const std::string& caption, bool secondAxis,
                                           AxisIds ids)
    : CParameterVariationPage(templateId, caption), m_ids(ids), m_second(secondAxis) {}

void CVariedParameterPage::AddAxisControls(wxSizer* top) {
    m_parameter = MakeParameterChoice(this, m_ids.parameter);
    m_elements = new CMyMenuButtonWithPopupDlg(this, m_ids.selectElements, "select element(s)");
    top->Add(MakeVariedValueRow(this, m_parameter, m_ids.equals, m_ids.expression, m_ids.unit, m_ids.in,
                                m_elements, m_ids.with, m_second ? ", with y" : ", with x"),
             0, wxEXPAND | wxALL, 6);
    top->Add(MakeRangeRow(this, m_ids.start, m_ids.end, m_ids.points, m_ids.logSteps), 0,
             wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            CParameterVariationSettings* s = Settings();
            // The typed values are taken before the new choice is stored. Without settings, or
            // when TakeValues fails, the handler stores no selection and redraws nothing.
            if (s == nullptr || !TakeValues()) return;
            (m_second ? s->SelectionToVary2 : s->SelectionToVary1) = m_parameter->GetSelection();
            ShowAndRedraw();
        },
        m_ids.parameter);
}

bool CVariedParameterPage::OnInitDialog() {
    if (CParameterVariationSettings* s = Settings()) {
        // The two pointers refer to the settings' own arrays, not to copies, so those arrays must
        // stay in place as long as the button uses them.
        m_elements->m_pbInUse = (m_second ? s->ElementAvailable2 : s->ElementAvailable1).data();
        m_elements->m_pbChecked = (m_second ? s->bIsElementYChecked : s->bIsElementXChecked).data();
        m_elements->m_strNames = m_second ? s->ElementNames2 : s->ElementNames1;
    }
    return CParameterVariationPage::OnInitDialog();
}

void CVariedParameterPage::ExchangeAxis(CDataExchange* pDX) {
    // Needs existing settings, as the pointer is not tested here.
    CParameterVariationSettings& s = *Settings();
    // Each conditional yields the member itself, so the exchange can also write to it: with
    // m_second true the start field is bound to start2, otherwise to start1.
    DDX_ComboIndex(pDX, m_ids.parameter, m_second ? s.SelectionToVary2 : s.SelectionToVary1);
    DDX_Text(pDX, m_ids.expression, m_second ? s.str_y : s.str_x);
    DDX_Text(pDX, m_ids.start, m_second ? s.start2 : s.start1);
    DDX_Text(pDX, m_ids.end, m_second ? s.end2 : s.end1);
    DDX_Text(pDX, m_ids.points, m_second ? s.datapoints2 : s.datapoints1);
    DDX_Check(pDX, m_ids.logSteps, m_second ? s.bLogSteps2 : s.bLogSteps1);
}

void CVariedParameterPage::ShowUnitAndLabels(const std::string& unit) {
    const CParameterVariationSettings& s = *Settings();
    // The labels may have been written after the page was made.
    m_elements->m_strNames = m_second ? s.ElementNames2 : s.ElementNames1;
    if (wxWindow* label = FindWindow(m_ids.unit)) label->SetLabel(wxString::FromUTF8(unit));
}

}  // namespace lumivo
