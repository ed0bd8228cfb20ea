#pragma once
// The Sellmeier coefficients of a bulk dielectric, n² = A + Σ B_i λ²/(λ² − C_i) (λ in µm, C in µm²),
// with eleven glass presets. Opened without a parameter set: the caller copies the seven values in
// and back, whatever the dialog returns.

#include "CMyDialog.h"

namespace lumivo {

struct CSellmeierSettings;

class CDialogSellmeier : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 305;
    enum {
        kIdPicture = 1540,
        kIdMaterial = 1404,
        kIdA = 1033,
        kIdB1 = 1181,
        kIdB2 = 1202,
        kIdB3 = 1062,
        kIdC1 = 1196,
        kIdC2 = 1679,
        kIdC3 = 1209,
    };

    explicit CDialogSellmeier(wxWindow* parent);

    // The seven values from and to the document's record of the dispersive-medium command.
    void TakeSettings(const CSellmeierSettings& settings);
    void StoreSettings(CSellmeierSettings& settings) const;

    double m_dA = 1.0;
    double m_dB1 = 0.0, m_dB2 = 0.0, m_dB3 = 0.0;
    double m_dC1 = 0.0, m_dC2 = 0.0, m_dC3 = 0.0;  // µm²

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnMaterial();
};

}  // namespace lumivo
