#pragma once
// The mode field diameter of a fibre element, or instead a free-space Gaussian beam through an
// optional initial focusing and a multi-pass cell, with a chart of the beam diameter along the
// element (shown only with the beam model) and the cell's eigenmode. Everything is stored in the set
// by the exchange, so Cancel stores it too.

#include <array>

#include "CMyDialog.h"

namespace lumivo {

class CChartCtrl;
class CParserEdit;

class CDialogMFD : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 410;
    enum { kIdModeFieldDiameter = 1837, kIdModeFieldLabel = 1838, kIdModeFieldUnit = 1839, kIdUseBeam = 1831,
           kIdNonlinearFocusing = 1835, kIdBeamDiameter = 2113, kIdPhaseFront = 1852, kIdInitialFocusing = 2116,
           kIdInitialFocalLength = 1833, kIdInitialDistance = 1834, kIdFocalLength = 1828, kIdDistance = 1829,
           kIdPasses = 1830, kIdSteps = 1178, kIdChart = 1827, kIdEigenmode = 2135, kIdFirstBeamLabel = 1840,
           kIdLastBeamLabel = 1851 };

    explicit CDialogMFD(wxWindow* parent);

    // Recomputes the beam chart from the set and the document's field.
    void DrawBeamChart();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ApplyEnableRules();
    void Eigenmode();

    // In exchange order: rows 7, 32, 33, 34, 35, 36, 37, 38, 4.
    std::array<CParserEdit*, 9> m_edits{};
    CChartCtrl* m_chart = nullptr;
};

}  // namespace lumivo
