#pragma once
// The "Initial Conditions" page of the parameter variation: how the start field of each point is made.

#include "CParameterVariationPage.h"

namespace lumivo {

class CPropertyPagePVInitialConditions : public CParameterVariationPage {
public:
    static constexpr unsigned kTemplateId = 520;
    enum { kIdForceCreatePulse = 1721, kIdFinalFieldAsStart = 1508 };

    CPropertyPagePVInitialConditions();

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
