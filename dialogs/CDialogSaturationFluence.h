#pragma once
// The saturation fluence of temporal gain saturation. A switch: OK uses gain saturation with the
// fluence, Cancel leaves it out and keeps the old fluence.

#include "CMyDialog.h"

namespace lumivo {

class CDialogSaturationFluence : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 432;
    enum { kIdFluence = 2065 };

    explicit CDialogSaturationFluence(wxWindow* parent);

    double m_dFluence = 0.0;  // J/cm², NLSE_GAIN_EPS_SAT, copied by the opener

protected:
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
