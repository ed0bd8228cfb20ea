#pragma once
// The "pump" page of the rate-equation set-up: five forward and five backward pumps (power and
// wavelength), the pump core and background loss of each direction, and beside every pump the
// small-signal absorption that the doped core presents to it.

#include <array>

#include "CMyPropertyPage.h"
#include "RateEquationPumps.h"

namespace lumivo {

class CParserEdit;
class CStaticPNG;

class CPropertyPageREpump : public CMyPropertyPage {
public:
    static constexpr unsigned kTemplateId = 221;
    enum {
        kIdCoreForward = 1181,
        kIdLossForward = 1489,
        kIdLossUnitForward = 1492,
        kIdCoreBackward = 1219,
        kIdLossBackward = 2029,
        kIdLossUnitBackward = 2033,
        kIdBandwidth = 2105,
        kIdBandwidthLabel = 2123,
        kIdBandwidthUnit = 1870,
        kIdPicture = 2048,
    };
    using PumpIds = std::array<int, kRateEquationPumpCount>;
    static constexpr PumpIds kIdPowerForward{1212, 1222, 1236, 1242, 1247};
    static constexpr PumpIds kIdWavelengthForward{1087, 1095, 1103, 1112, 1118};
    static constexpr PumpIds kIdAbsorptionForward{1393, 1873, 1879, 1881, 1883};
    static constexpr PumpIds kIdPowerBackward{1214, 1250, 1252, 1291, 1300};
    static constexpr PumpIds kIdWavelengthBackward{1092, 1135, 1140, 1151, 1161};
    static constexpr PumpIds kIdAbsorptionBackward{1394, 1401, 1886, 1890, 1893};

    CPropertyPageREpump();

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    // The group of one direction: column heads, five pump rows, core diameter and background loss.
    wxSizer* CreateDirection(PumpDirection direction);
    CParserEdit* Edit(int id) const;

    CStaticPNG* m_picture = nullptr;
    // Powers and wavelengths of both directions, then the two cores: the page's 22 expression edits.
    std::array<CParserEdit*, 22> m_edits{};
};

}  // namespace lumivo
