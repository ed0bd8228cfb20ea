#pragma once
// "noise": the set-up of the pulse-energy fluctuation ensemble (the number of runs, at least two for
// a standard deviation; the energy fluctuation in per cent, 0 to 100; the noise options). The
// document keeps the values; the caller copies them in and, after OK, back.

#include "CMyDialog.h"
#include "ToolDialogSettings.h"

namespace lumivo {

class CDialogEnergyNoise : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 264;
    enum {
        kIdRuns = 1019,
        kIdFluctuation = 1033,
        kIdSaveSlices = 1317,
        kIdQuantumNoise = 1480,
        kIdShotNoisePerSample = 1175,
        kIdShotNoiseTotal = 1176,
    };

    explicit CDialogEnergyNoise(wxWindow* parent);

    CEnergyNoiseSettings m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
