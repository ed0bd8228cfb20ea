#pragma once
// The "1st Parameter" page of the parameter variation: which element parameter is varied, as which
// expression of the grid value x, over which range and number of points, and in a multi-element
// variation which loop elements receive it.

#include "CVariedParameterPage.h"

namespace lumivo {

class CPropertyPagePV1stParameter : public CVariedParameterPage {
public:
    static constexpr unsigned kTemplateId = 345;
    enum {
        kIdParameter = 1753,
        kIdExpression = 1474,
        kIdUnit = 1071,
        kIdIn = 1715,
        kIdSelectElements = 2063,
        kIdStart = 1943,
        kIdEnd = 1949,
        kIdPoints = 1019,
        kIdLogSteps = 1962,
    };

    CPropertyPagePV1stParameter();

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
