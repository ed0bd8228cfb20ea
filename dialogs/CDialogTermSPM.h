#pragma once
// The self-phase modulation term of a fibre element with two-photon absorption and the Raman
// fraction. A switch: OK uses the term, Cancel ("exclude SPM") leaves it out; the expressions are
// stored either way. The saturation of n2 is shown but cannot be edited.

#include <string>

#include "CMyDialog.h"

namespace lumivo {

class CParserEdit;

class CDialogTermSPM : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 400;
    enum { kIdPicture = 1535, kIdN2 = 1020, kIdTPA = 1039, kIdRamanFraction = 1203, kIdSaturate = 1330,
           kIdSaturation = 1331 };

    explicit CDialogTermSPM(wxWindow* parent);

    int m_nSaturate = 0;                // NLSE_SATURATE_N2, copied by the opener
    std::string m_strSaturation = "0";  // expression of n2_sat, copied by the opener

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CParserEdit* m_editN2 = nullptr;
    CParserEdit* m_editTPA = nullptr;
    CParserEdit* m_editFR = nullptr;
};

}  // namespace lumivo
