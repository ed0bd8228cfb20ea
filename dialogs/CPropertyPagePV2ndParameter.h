#pragma once
// The "2nd Parameter" page of the parameter variation: whether a second parameter is varied, and the
// same choices as the first page for it, with the grid value y.

#include "CVariedParameterPage.h"

namespace lumivo {

class CPropertyPagePV2ndParameter : public CVariedParameterPage {
public:
    static constexpr unsigned kTemplateId = 524;
    enum {
        kIdUseSecond = 1975,
        kIdParameter = 1965,
        kIdEquals = 1477,
        kIdExpression = 1475,
        kIdUnit = 1074,
        kIdIn = 1507,
        kIdSelectElements = 2067,
        kIdWithY = 1977,
        kIdStart = 1947,
        kIdEnd = 1954,
        kIdPoints = 1033,
        kIdLogSteps = 1969,
    };

    CPropertyPagePV2ndParameter();

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
