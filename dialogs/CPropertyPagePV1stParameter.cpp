/*
 * Sets up the shared axis page for the first parameter. The two wxID_ANY entries in the id list
 * stand where the second page has its equals and with-y controls, which do not exist here.
 */
#include "CPropertyPagePV1stParameter.h"

#include <wx/sizer.h>

#include "ParameterVariationPageLayout.h"
#include "ParameterVariationPageRules.h"

namespace lumivo {

CPropertyPagePV1stParameter::CPropertyPagePV1stParameter()
    : CVariedParameterPage(kTemplateId, "1st Parameter", false,
                           {kIdParameter, wxID_ANY, kIdExpression, kIdUnit, kIdIn, kIdSelectElements,
                            wxID_ANY, kIdStart, kIdEnd, kIdPoints, kIdLogSteps}) {}

void CPropertyPagePV1stParameter::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddAxisControls(top);
    SetSizer(top);
}

void CPropertyPagePV1stParameter::DoDataExchange(CDataExchange* pDX) {
    CVariedParameterPage::DoDataExchange(pDX);
    if (Settings() == nullptr) return;
    ExchangeAxis(pDX);
    // The state is worked out after the exchange, so visibility follows the values that were just
    // taken from the controls.
    const VariedParameterPageState state =
        FirstParameterPageState(*Settings(), PageParameterSet(m_pParameter));
    ShowUnitAndLabels(state.unit);
    ShowControl(kIdSelectElements, state.elementButton);
    ShowControl(kIdIn, state.inLabel);
}

}  // namespace lumivo
