/*
 * Sets up the shared axis page for an optional second parameter, with a check box in front that
 * switches it on. A click takes the controls into the record, and showing the record again applies
 * the visibility rules.
 */
#include "CPropertyPagePV2ndParameter.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "CParameterVariationSettings.h"
#include "DataExchange.h"
#include "ParameterVariationPageLayout.h"
#include "ParameterVariationPageRules.h"

namespace lumivo {

CPropertyPagePV2ndParameter::CPropertyPagePV2ndParameter()
    : CVariedParameterPage(kTemplateId, "2nd Parameter", true,
                           {kIdParameter, kIdEquals, kIdExpression, kIdUnit, kIdIn, kIdSelectElements,
                            kIdWithY, kIdStart, kIdEnd, kIdPoints, kIdLogSteps}) {}

void CPropertyPagePV2ndParameter::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxCheckBox(this, kIdUseSecond, "use 2nd parameter"), 0, wxLEFT | wxRIGHT | wxTOP, 6);
    AddAxisControls(top);
    SetSizer(top);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            // A refused value ends the handler before anything is shown again, so the user's input
            // stays in the controls.
            if (Settings() == nullptr || !TakeValues()) return;
            ShowAndRedraw();
        },
        kIdUseSecond);
}

void CPropertyPagePV2ndParameter::DoDataExchange(CDataExchange* pDX) {
    CVariedParameterPage::DoDataExchange(pDX);
    CParameterVariationSettings* s = Settings();
    if (s == nullptr) return;
    DDX_Check(pDX, kIdUseSecond, s->b2DVariation);
    ExchangeAxis(pDX);
    const VariedParameterPageState state = SecondParameterPageState(*s, PageParameterSet(m_pParameter));
    ShowUnitAndLabels(state.unit);
    ShowControl(kIdIn, state.inLabel);
    // These controls appear and vanish together. The check box itself is not in the list, because
    // it must stay reachable to switch the second parameter on again.
    for (const int id : {kIdParameter, kIdExpression, kIdStart, kIdEnd, kIdPoints, kIdEquals, kIdWithY,
                         kIdUnit, kIdLogSteps})
        ShowControl(id, state.axisControls);
    ShowControl(kIdSelectElements, state.elementButton);
}

}  // namespace lumivo
