#pragma once
// The coupling of the two polarisation fields: beat length, additional group delays and the coupling
// terms B, C and D. A switch: OK ("Use Coupling") and Cancel ("No Coupling"); the expressions are
// stored either way.

#include <array>

#include "CMyDialog.h"

namespace lumivo {

class CParserEdit;

class CDialogModeCoupling : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 238;
    enum { kIdPicture = 1539, kIdBeatLength = 1653, kIdGroupDelay1 = 1651, kIdGroupDelay2 = 1652,
           kIdCouplingB = 2055, kIdCouplingC = 1523, kIdCouplingD = 1245, kIdNeglectFastTerms = 1716,
           kIdPhaseMismatch = 1033, kIdBirefringence = 1650, kIdOscillationPeriod = 1019 };

    explicit CDialogModeCoupling(wxWindow* parent);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // In exchange order: B, C, D, group delay 1 and 2, beat length.
    std::array<CParserEdit*, 6> m_edits{};
};

}  // namespace lumivo
