/*
 * Exchanges two flags of the record with their check boxes. The page binds no click handlers of
 * its own, so a click reaches the record with the next saving exchange.
 */
#include "CPropertyPagePVInitialConditions.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "CParameterVariationSettings.h"
#include "DataExchange.h"
#include "ParameterVariationPageRules.h"

namespace lumivo {

CPropertyPagePVInitialConditions::CPropertyPagePVInitialConditions()
    : CParameterVariationPage(kTemplateId, "Initial Conditions") {}

void CPropertyPagePVInitialConditions::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxCheckBox(this, kIdForceCreatePulse, "always create new field"), 0, wxALL, 6);
    top->Add(new wxCheckBox(this, kIdFinalFieldAsStart,
                            "use final field as input for next loop (otherwise use start/create field)"),
             0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(top);
}

void CPropertyPagePVInitialConditions::DoDataExchange(CDataExchange* pDX) {
    CParameterVariationPage::DoDataExchange(pDX);
    CParameterVariationSettings* s = Settings();
    if (s == nullptr) return;
    DDX_Check(pDX, kIdForceCreatePulse, s->bForceCreatePulse);
    DDX_Check(pDX, kIdFinalFieldAsStart, s->bUseFinalFieldAsStart);
    // This comes after both flags are exchanged, so that the rule judges the new values. The
    // hidden box still takes part in the exchange and keeps its flag.
    ShowControl(kIdFinalFieldAsStart, ShowsFinalFieldAsStart(*s));
}

}  // namespace lumivo
