#pragma once
// The "RE-doping" page of the rate-equation set-up: the doping in one of three equivalent
// quantities (the ticked one leads, the others follow it), the host and dopant data that convert
// between them, the pump quantum efficiency, the fluorescence lifetime and the doped core; it
// opens the cross-section dialog.

#include "CMyPropertyPage.h"

namespace lumivo {

class CDialogRareEarthIonCrossSection;
class CParserEdit;
class CStaticPNG;

class CPropertyPageREdoping : public CMyPropertyPage {
public:
    static constexpr unsigned kTemplateId = 256;
    enum {
        kIdMassMaster = 1718,
        kIdMass = 1202,
        kIdMolecularMaster = 1719,
        kIdMolecular = 1646,
        kIdIonDensityMaster = 1722,
        kIdIonDensity = 1800,
        kIdHostDensity = 1395,
        kIdIonMass = 1854,
        kIdMoleculeMass = 1877,
        kIdYb2O3 = 1186,
        kIdEr2O3 = 1187,
        kIdTm2O3 = 1529,
        kIdQuantumEfficiency = 1514,
        kIdLifetime = 1196,
        kIdDopedCore = 1033,
        kIdCrossSections = 1392,
        kIdFibers = 1404,
        kIdTemperature = 2027,
        kIdMonteCarlo = 1727,
        kIdLinewidth = 1728,
        kIdRealizations = 1729,
        kIdPicture = 2052,
    };

    CPropertyPageREdoping();

protected:
    void CreateControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    // Runs the cross-section dialog modally; a seam for tests.
    virtual int RunCrossSectionDialog(CDialogRareEarthIonCrossSection& dialog);

private:
    // A master box was clicked: its quantity leads from now on.
    void SelectMaster(int masterId);
    void OpenCrossSections();
    // Saving: refuses host and ion data and a master concentration that cannot be (RefuseDoping)
    // before anything is stored.
    void RefuseImpossibleValues(CDataExchange* pDX);

    CStaticPNG* m_picture = nullptr;
};

}  // namespace lumivo
