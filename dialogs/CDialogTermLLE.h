#pragma once
// The externally driven (Lugiato-Lefever) term of a ring or Fabry-Perot cavity: group index,
// waveguide loss, incoupling transmission, detuning and source scaling, with the cavity quantities
// that follow for a round trip of the current field's time window. A switch: OK uses the term, Cancel
// ("exclude LLE") leaves it out; the five expressions are stored either way. The external source is
// set up in the pulse-injection dialog.

#include <array>

#include "CLleQuantities.h"
#include "CMyDialog.h"

namespace lumivo {

class CParserEdit;

class CDialogTermLLE : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 343;
    enum { kIdIndex = 1816, kIdLoss = 1822, kIdTransmission = 1815, kIdDetuning = 1814, kIdScaling = 1824,
           kIdRoundTripTime = 1818, kIdCavityLength = 1817, kIdRingRadius = 2108, kIdModeSpacing = 1819,
           kIdPhotonLifetime = 2110, kIdOffsetFrequency = 2112, kIdInject = 1825, kIdAddSourceOnExit = 1317 };

    explicit CDialogTermLLE(wxWindow* parent);

    CLleQuantities m_quantities;  // shown, recomputed in every exchange

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool m_bExchanging = false;
    void OpenInjection();

    // In exchange order: transmission, detuning, index, loss, scaling.
    std::array<CParserEdit*, 5> m_edits{};
};

}  // namespace lumivo
