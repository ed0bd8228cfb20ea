#pragma once
// The "signal" page of the rate-equation set-up: the signal's background loss and unit, where the
// element takes its input from and which end's output it keeps.

#include "CMyPropertyPage.h"

namespace lumivo {

class CParserEdit;
class CStaticPNG;

class CPropertyPageREsignal : public CMyPropertyPage {
public:
    static constexpr unsigned kTemplateId = 225;
    enum {
        kIdSignalLoss = 1217,
        kIdLossUnit = 2049,
        kIdInputIsDataArray = 1317,
        kIdSaveOutputM2 = 1480,
        kIdSaveOutputM1 = 1483,
        kIdPicture = 2050,
    };

    CPropertyPageREsignal();

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    CStaticPNG* m_picture = nullptr;
    CParserEdit* m_editLoss = nullptr;
};

}  // namespace lumivo
