#pragma once
// The "numerics" page of the rate-equation set-up: longitudinal steps, iterations and convergence,
// which equations are solved forward and backward, noise, and what is written to file.

#include <string>

#include "CMyPropertyPage.h"

namespace lumivo {

class CStaticPNG;

class CPropertyPageREnumerics : public CMyPropertyPage {
public:
    static constexpr unsigned kTemplateId = 214;
    enum {
        kIdFiberLength = 1019,
        kIdLongitudinalSteps = 1208,
        kIdMaxIterations = 1263,
        kIdConvergency = 1262,
        kIdDeceleration = 1679,
        kIdPowerEquationForward = 2098,
        kIdNlseForward = 1176,
        kIdPowerEquationBackward = 1687,
        kIdNlseBackward = 1506,
        kIdSpontaneousEmission = 1488,
        kIdThermalNoise = 1689,
        kIdRamanPowerGain = 1317,
        kIdSaveBackwardField = 2091,
        kIdPicture = 1518,
    };

    CPropertyPageREnumerics();

    // The expression text of the fibre length, shown read-only; the opener fills it.
    std::string m_strFiberLength;

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    // Saving: refuses a step or iteration count below 1, a negative convergency and a deceleration
    // outside (0, 1] before anything is stored.
    void RefuseImpossibleValues(CDataExchange* pDX);
    CStaticPNG* m_picture = nullptr;
};

}  // namespace lumivo
