#pragma once
// The "mirrors" page of the rate-equation set-up: the wavelength-selective reflectors M1 and M2 at
// the fibre's ends and the intermediate mirror MI at a chosen position, all as expressions.

#include <array>

#include "CMyPropertyPage.h"

namespace lumivo {

class CStaticPNG;

class CPropertyPageREmirrors : public CMyPropertyPage {
public:
    static constexpr unsigned kTemplateId = 420;
    enum {
        kIdM1Center = 1257,
        kIdM1Width = 1258,
        kIdM1Reflectivity = 1259,
        kIdM1Outside = 1260,
        kIdMiCenter = 1734,
        kIdMiWidth = 1778,
        kIdMiReflectivity = 1790,
        kIdMiOutside = 1787,
        kIdMiPosition = 2025,
        kIdM2Center = 1731,
        kIdM2Width = 1776,
        kIdM2Reflectivity = 1261,
        kIdM2Outside = 1723,
        kIdPicture = 2054,
    };

    CPropertyPageREmirrors();

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    CStaticPNG* m_picture = nullptr;
};

}  // namespace lumivo
