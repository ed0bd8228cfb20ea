#pragma once
// The geometry of a photonic crystal fibre (hole pitch and diameter as expression texts, µm) and the
// Sellmeier glass of its material, with copies of the fibre's D, V and W and effective index over
// pitch/10 ... 2 pitch. Opened without a parameter set: the caller copies the values in and back.

#include <string>

#include "CMyDialog.h"
#include "DispersionCurves.h"

namespace lumivo {

class CDialogPCF : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 292;
    enum {
        kIdPitch = 1019,
        kIdHole = 1033,
        kIdHoleRatio = 1181,
        kIdCopyDispersion = 1453,
        kIdCopyVW = 1328,
        kIdCopyIndex = 1449,
        kIdCrossSection = 1541,
        kIdFormula = 1540,
        kIdMaterial = 1404,
        kIdA = 1059,
        kIdB1 = 1202,
        kIdB2 = 1208,
        kIdB3 = 1062,
        kIdC1 = 1196,
        kIdC2 = 1679,
        kIdC3 = 1209,
    };

    explicit CDialogPCF(wxWindow* parent);

    // d/L from the leading numbers of the two texts (0 for a pitch of 0).
    void UpdateHoleRatio();

    std::string m_strPitch = "5";  // µm
    std::string m_strHole = "2";   // µm
    double m_dHoleRatio = 0.4;
    double m_dA = 0.0;
    double m_dB1 = 0.0, m_dB2 = 0.0, m_dB3 = 0.0;
    double m_dC1 = 0.0, m_dC2 = 0.0, m_dC3 = 0.0;  // µm²

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnMaterial();
    void OnCopy(PcfTable table);
};

}  // namespace lumivo
