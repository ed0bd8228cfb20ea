#include "CCrossSection.h"

#include <cmath>

#include "PhysicalConstants.h"

namespace lumivo {

namespace {

// FWHM of a Gaussian divided by sqrt(8 ln 2) gives its standard deviation.
constexpr double kFwhmToSigma = 0.42466090014400953;
// exp(a - b/lambda[nm]) is the McCumber ratio sigma_e/sigma_a for a fixed temperature and zero-line
// wavelength; the two are equal at b/a, about 977 nm.
constexpr double kMcCumberA = 49.0882600258046;
constexpr double kMcCumberB = 47959.230045211094;

}  // namespace

CCrossSection::CCrossSection()
    : mass_unit(1.66054e-27),
      mccumber(false),
      abs_height{180, 360, 510, 160, 2325},
      abs_center{950, 895, 918, 971, 975},
      abs_fwhm{70, 24, 22, 12, 4},
      em_height{2325, 160, 340, 175, 150},
      em_center{975, 978, 1025, 1050, 1030},
      em_fwhm{4, 12, 20, 60, 90},
      ion_density(3.8282195531077376e25),
      fluorescence_lifetime(0.85),
      host_density(2200.0),
      dopant_mass(173.04),
      molecular_mass(0.39408) {}

double CCrossSection::PeakSum(const PeakArray& height, const PeakArray& center, const PeakArray& fwhm,
                              double lambdaNm, int which) {
    double sum = 0.0;
    for (int j = 0; j < kPeakCount; ++j) {
        if (!(center[j] > 0.0 && center[j] - fwhm[j] > 0.0)) continue;
        // The peaks are Gaussian in frequency; the width in wavelength is converted accordingly.
        const double sigma = std::fabs(kSpeedOfLight / (center[j] + fwhm[j] / 2.0) -
                                       kSpeedOfLight / (center[j] - fwhm[j] / 2.0)) *
                             kFwhmToSigma;
        if (sigma > 0.0 && (which < 0 || which == j)) {
            const double z = (kSpeedOfLight / lambdaNm - kSpeedOfLight / center[j]) / sigma;
            sum += height[j] * std::exp(-0.5 * z * z);
        }
    }
    return sum * 1e-27;
}

double CCrossSection::GetAbsorption(double lambdaNm, int which) const {
    return PeakSum(abs_height, abs_center, abs_fwhm, lambdaNm, which);
}

double CCrossSection::GetEmission(double lambdaNm, int which) const {
    if (mccumber) return GetAbsorption(lambdaNm, which) * std::exp(kMcCumberA - kMcCumberB / lambdaNm);
    return PeakSum(em_height, em_center, em_fwhm, lambdaNm, which);
}

double CCrossSection::IonDensityFromPpm(double ppm) const {
    return ppm * 1e-6 * host_density / (dopant_mass * mass_unit);
}

double CCrossSection::PpmFromIonDensity(double ionDensity) const {
    return dopant_mass * mass_unit * ionDensity / (host_density * 1e-6);
}

// The mol-percent conversions assume a silica host of fixed density and molar mass 0.06 kg/mol; both are
// folded into the constants, so host_density does not enter.
double CCrossSection::IonDensityFromMolPercent(double molPercent) const {
    return molPercent * 2.649741996e31 /
           (molPercent * (10000.0 * molecular_mass) - 600.0 * molPercent + 60000.0);
}

double CCrossSection::MolPercentFromIonDensity(double ionDensity) const {
    return 6.0 * ionDensity / (0.06 * ionDensity - molecular_mass * ionDensity + 2.649741996e27);
}

}  // namespace lumivo
