#pragma once

#include <array>

namespace lumivo {

// Absorption and emission cross sections of a fibre's rare-earth dopant as sums of Gaussian peaks
// (emission optionally from the absorption by the McCumber relation), plus the host and dopant data
// that convert between weight ppm, ion density and mol percent.
class CCrossSection {
public:
    static constexpr int kPeakCount = 15;
    using PeakArray = std::array<double, kPeakCount>;

    CCrossSection();

    // Cross sections in m² at the wavelength lambdaNm (nm); all peaks when which < 0, else only
    // peak which.
    double GetAbsorption(double lambdaNm, int which) const;
    double GetEmission(double lambdaNm, int which) const;

    double IonDensityFromPpm(double ppm) const;
    double IonDensityFromMolPercent(double molPercent) const;
    double PpmFromIonDensity(double ionDensity) const;
    double MolPercentFromIonDensity(double ionDensity) const;

    double mass_unit;  // kg
    bool mccumber;
    PeakArray abs_height;  // 1e-27 m²
    PeakArray abs_center;  // nm
    PeakArray abs_fwhm;    // nm
    PeakArray em_height;
    PeakArray em_center;
    PeakArray em_fwhm;
    double ion_density;  // 1/m³
    double fluorescence_lifetime;
    double host_density;    // kg/m³
    double dopant_mass;     // u
    double molecular_mass;  // kg/mol

private:
    static double PeakSum(const PeakArray& height, const PeakArray& center, const PeakArray& fwhm,
                          double lambdaNm, int which);
};

}  // namespace lumivo
