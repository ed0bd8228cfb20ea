#pragma once

#include <array>

namespace lumivo {

// The dispersion of a fibre: a Taylor expansion around a centre frequency, a three-term Sellmeier glass,
// a photonic crystal fibre or a gas-filled hollow-core capillary; evaluates the propagation constant
// beta(omega) and its derivatives. A plain value: fill the members of one model type, then evaluate.
class CDispersionModel {
public:
    static constexpr int kTaylor = 0;
    static constexpr int kSellmeier = 1;
    static constexpr int kPhotonicCrystalFiber = 2;
    static constexpr int kHollowCore = 4;
    static constexpr int kTaylorOrders = 15;

    CDispersionModel();

    // Makes this a Taylor model around the centre wavelength lambda0 (m) with the coefficients of
    // derivative order 0 to 14 (ps^k/m), trusted between the two limits (m, either order). A
    // centre wavelength that is not positive clears the centre frequency and the coefficients.
    // Returns the lower limit of the trust range.
    double SetTaylorCoefficients(double lambda0, double limitBlue, double limitRed,
                                 const std::array<double, kTaylorOrders>& coefficients);

    // beta(omega) in 1/m; with removeGroupDelay, relative to the tangent at omega0. Non-const because
    // the hollow-core model loads fused silica into the Sellmeier members (see HollowCoreIndex).
    double Beta(double omega, double omega0, bool limitToRange, bool removeGroupDelay);
    // d(beta)/d(omega): ps/m for the Taylor model, s/m for the others.
    double GroupDelay(double omega, double omega0);
    // d2(beta)/d(omega)2 in s^2/m.
    double GroupVelocityDispersion(double omega, double omega0);
    double GetCenterFrequency() const { return omega_c; }

    double SellmeierIndex(double omega) const;
    // Effective index of the gas-filled capillary; the capillary glass is fused silica, whose
    // coefficients this stores in the Sellmeier members.
    double HollowCoreIndex(double lambdaUm);
    double PcfVParameter(double lambdaUm) const;
    double PcfWParameter(double lambdaUm) const;
    double PcfWaveguideIndex(double lambdaUm) const;
    double PcfEffectiveIndex(double lambdaUm) const;
    double PcfDispersionParameter(double lambdaUm) const;

    int type;
    double sellmeier_a;
    std::array<double, 3> sellmeier_b;
    std::array<double, 3> sellmeier_c;  // µm²
    double gas_t0;
    double gas_p0;
    std::array<double, 3> gas_b;
    std::array<double, 3> gas_c;  // 1/µm²
    double gas_t;
    double gas_p;
    double wall_thickness;                   // nm
    double core_radius;                      // µm
    std::array<double, kTaylorOrders> beta;  // ps^k/m
    double omega_c;                          // rad/s
    double lambda_min;                       // m
    double lambda_max;                       // m
    double air_hole_diameter;                // µm
    double pitch;                            // µm

private:
    // beta(x) of the non-Taylor models, without range test or group-delay removal.
    double ModelBeta(double x);
    // Refractive (or effective) index of the non-Taylor models at angular frequency x.
    double ModelIndex(double x);
    bool OutsideTaylorRange(double omega) const;
};

}  // namespace lumivo
