#pragma once
// The saturable absorber element with its three exclusive models: a mirror with a recovery time
// (rows 107 to 111), a fast saturable loss R = R0 + dR·P/(P + PA), and R = R0 + dR·sin²(π/2·P/PA + φ0).
// The rows are stored by the exchange; the models' settings are copied back by the opener after OK.

#include "CMyDialog.h"

namespace lumivo {

class CDialogSaturableLoss : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 309;
    enum { kIdTimeConstants = 1327, kIdUnsaturated = 1181, kIdSaturable = 1062, kIdFluence = 1059, kIdSpot = 1209,
           kIdTauA = 1202, kIdSaturationEnergy = 1241, kIdTauB = 1823, kIdTauBLabel = 1820, kIdTauBUnit = 1323,
           kIdStrengthA = 1679, kIdStrengthLabel = 1326, kIdStrengthUnit = 1325, kIdStrengthBLabel = 1324,
           kIdFast = 1317, kIdFastR0 = 1240, kIdFastDR = 1239, kIdFastPA = 1237, kIdSinSquared = 1480,
           kIdSinR0 = 1019, kIdSinDR = 1033, kIdSinPA = 1196, kIdSinPhi0 = 1072 };

    explicit CDialogSaturableLoss(wxWindow* parent);

    // The models' settings between the set and the dialog: in before the run, back after OK.
    void LoadSettings(const CNLSEParameter& parameter);
    void StoreSettings(CNLSEParameter& parameter) const;

    int m_nTimeConstants = 1;
    int m_nFast = 0;
    int m_nSinSquared = 0;
    double m_dFastR0 = 0.0;  // %
    double m_dFastDR = 0.0;  // %
    double m_dFastPA = 0.0;  // W
    double m_dSinR0 = 70.0;
    double m_dSinDR = 30.0;
    double m_dSinPA = 0.0;
    double m_dSinPhi0 = 0.0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // Sets one model and clears the others.
    void ChooseModel(int& model);
};

}  // namespace lumivo
