/*
 * Computes a fibre's propagation constant, group delay and group velocity dispersion at an angular
 * frequency in rad/s, by the model that type selects. The Taylor model is evaluated directly from
 * its coefficients around omega_c. The other three yield a refractive index: ModelIndex picks the
 * formula, ModelBeta turns the index into a propagation constant, and the derivatives are taken by
 * finite differences. The Sellmeier coefficients are shared state: the Sellmeier and
 * photonic-crystal models read them, while HollowCoreIndex overwrites them with those of silica,
 * so they must be set again before changing from the hollow core to another index model.
 */
#include "CDispersionModel.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "PhysicalConstants.h"

namespace lumivo {

namespace {

constexpr double kInverseSpeedOfLight = 3.3356409519815204e-9;  // s/m
constexpr double kTwoPiC = 1883651567.3088531;                  // 2*pi*c in m/s
constexpr double kTwoPiCUm = 1883651567308853.3;                // 2*pi*c in µm/s
constexpr double kInverseTwoPi = 0.15915494309189535;
// First zero of the Bessel function J0: the fundamental mode of a hollow capillary.
constexpr double kBesselJ0Zero = 2.40482555769577;

double FiniteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// Wavelength in m of the angular frequency omega.
double WavelengthOf(double omega) { return kSpeedOfLight / (omega * kInverseTwoPi); }

double WavelengthUmOf(double omega) { return kTwoPiCUm / omega; }

// Coefficients of the empirical photonic-crystal-fibre fit: A_i = a0 + a1 r^b1 + a2 r^b2 + a3 r^b3 with
// r = d/pitch, and the fitted quantity is A1 + A2 / (1 + A3 exp(A4 lambda/pitch)).
struct PcfFit {
    // Index i of every array belongs to the same coefficient A_i, so the tables below read by
    // column: the first four rows are a0 to a3, the last three the exponents b1 to b3.
    double a0[4], a1[4], a2[4], a3[4], b1[4], b2[4], b3[4];
};

constexpr PcfFit kPcfV{{0.54808, 0.71041, 0.16904, -1.52736},
                       {5.00401, 9.73491, 1.85765, 1.06745},
                       {-10.43248, 47.41496, 18.96849, 1.93229},
                       {8.22992, -437.50962, -42.4318, 3.89},
                       {5, 1.8, 1.7, -0.84},
                       {7, 7.32, 10, 1.02},
                       {9, 22.8, 14, 13.4}};

constexpr PcfFit kPcfW{{-0.0973, 0.53193, 0.24876, 5.29801},
                       {-16.70566, 6.70858, 2.72423, 0.05142},
                       {67.13845, 52.04855, 13.28649, -5.18302},
                       {-50.25518, -540.66947, -36.80372, 2.7641},
                       {7, 1.49, 3.85, -2},
                       {9, 6.58, 10, 0.41},
                       {10, 24.8, 15, 6}};

// Only the ratios of hole diameter and wavelength to pitch enter, so all three lengths must share
// one unit, here µm, and pitch must not be 0.
double EvaluatePcfFit(const PcfFit& fit, double holeDiameter, double pitch, double lambdaUm) {
    const double r = holeDiameter / pitch;
    double a[4];
    for (int i = 0; i < 4; ++i)
        a[i] = fit.a0[i] + fit.a1[i] * std::pow(r, fit.b1[i]) + fit.a2[i] * std::pow(r, fit.b2[i]) +
               fit.a3[i] * std::pow(r, fit.b3[i]);
    return a[0] + a[1] / (1.0 + a[2] * std::exp(a[3] * lambdaUm / pitch));
}

}  // namespace

// A new object is a Taylor model with zero coefficients, whose results are all 0. The hollow-core
// model divides by gas_p0, gas_t and core_radius, so these need values before it is used.
CDispersionModel::CDispersionModel()
    : type(kTaylor),
      sellmeier_a(1.0),
      sellmeier_b{},
      sellmeier_c{},
      gas_t0(0.0),
      gas_p0(0.0),
      gas_b{},
      gas_c{},
      gas_t(0.0),
      gas_p(0.0),
      wall_thickness(0.0),
      core_radius(0.0),
      beta{},
      omega_c(0.0),
      lambda_min(0.0),
      lambda_max(0.0),
      air_hole_diameter(0.0),
      pitch(0.0),
      reserved_value(0.0),
      reserved_flag(0),
      reserved_values{} {}

// lambda0 and the limits are in m. A lambda0 that is zero, negative or NaN clears the expansion,
// which makes the Taylor results 0. Returns the lower limit as stored.
double CDispersionModel::SetTaylorCoefficients(double lambda0, double limitBlue, double limitRed,
                                               const std::array<double, kTaylorOrders>& coefficients) {
    type = kTaylor;
    if (lambda0 > 0.0) {
        omega_c = kTwoPiC / lambda0;
        beta = coefficients;
    } else {
        omega_c = 0.0;
        beta.fill(0.0);
    }
    // std::max(0, NaN) is 0, so a limit that is not a number opens the range at that end to 0.
    const double blue = std::max(0.0, limitBlue);
    const double red = std::max(0.0, limitRed);
    // The limits may come in either order: 1.6e-6 and 1.5e-6 are stored as 1.5e-6 and 1.6e-6.
    lambda_min = std::min(blue, red);
    lambda_max = std::max(blue, red);
    return lambda_min;
}

// Stores the geometry in µm and the material's Sellmeier terms, but leaves type alone; the caller
// has to select kPhotonicCrystalFiber itself.
void CDispersionModel::SetPcfParameters(double holeDiameter, double pitchUm, double a, double b1, double b2,
                                         double b3, double c1, double c2, double c3) {
    air_hole_diameter = holeDiameter;
    pitch = pitchUm;
    sellmeier_a = a;
    sellmeier_b = {b1, b2, b3};
    sellmeier_c = {c1, c2, c3};
}

// Evaluates n² = A + sum of B l²/(l² - C), with C in µm², that is, already squared. On a
// resonance, or where n² is negative, the result is 0.
double CDispersionModel::SellmeierIndex(double omega) const {
    // At omega 0 the wavelength is infinite; it becomes 0 here and the next line returns an index
    // of 1.
    const double lambda = FiniteOr(kTwoPiC / omega, 0.0);
    if (lambda <= 0.0) return 1.0;
    const double l2 = lambda * lambda * 1e12;  // µm²
    double n2 = sellmeier_a;
    for (int i = 0; i < 3; ++i) n2 += sellmeier_b[i] * l2 / (l2 - sellmeier_c[i]);
    return FiniteOr(std::sqrt(n2), 0.0);
}

// Takes the wavelength in µm, core_radius in µm and wall_thickness in nm. Not const, because it
// loads silica into the Sellmeier members so that SellmeierIndex can supply the wall's index.
double CDispersionModel::HollowCoreIndex(double lambdaUm) {
    if (lambdaUm == 0.0 || std::isnan(lambdaUm) || std::fabs(lambdaUm) < DBL_MIN) return 1.0;

    // Fused silica (Malitson).
    sellmeier_a = 1.0;
    sellmeier_b = {0.6961663, 0.4079426, 0.8974794};
    sellmeier_c = {0.00467914826, 0.0135120631, 97.9340025};

    const double sigma = 1e6 / lambdaUm;  // 1/m
    const double omega = FiniteOr(sigma * kTwoPiC, 0.0);
    const double nSilica = SellmeierIndex(omega);

    double nRef = 1.0;
    // The gas terms use 1/lambda² in µm⁻², so gas_b and gas_c are in µm⁻² too. Slots without a
    // positive strength are skipped.
    for (int i = 0; i < 3; ++i)
        if (gas_b[i] > DBL_EPSILON) nRef += gas_b[i] / (gas_c[i] - 1.0 / (lambdaUm * lambdaUm));
    nRef = FiniteOr(nRef, 0.0);
    // The gas refractivity scales with density, that is with p/T.
    const double nGas = FiniteOr(std::sqrt((nRef * nRef - 1.0) * gas_p / gas_p0 * gas_t0 / gas_t + 1.0), 0.0);

    const double k0 = 2.0 * kPi * sigma;
    const double a = core_radius * 1e-6;
    const double epsilon = nSilica * nSilica / (nGas * nGas);
    const double phi = std::sqrt(nSilica * nSilica - nGas * nGas) * k0 * wall_thickness * 1e-9;
    // The capillary's fundamental mode has the transverse wavenumber u01/a, so its index correction
    // scales with u01^2 (u01 the first zero of J0), in the core term and in the wall term alike.
    const double j = kBesselJ0Zero * kBesselJ0Zero;
    // The constant is 4 pi², so this is (2 pi sigma)² * k0, the cube of k0.
    const double k0Cubed = sigma * sigma * k0 * 39.47841760435743;
    // The wall acts as an anti-resonant reflector; its phase thickness phi sets the loss-free correction.
    const double wall =
        std::tan(kPi / 2.0 - phi) * j / (k0Cubed * nGas * nGas * a * a * a) / std::sqrt(epsilon - 1.0);
    // The tangent inside wall equals cot(phi): the wall term vanishes where phi is an odd multiple
    // of pi/2 and grows without bound as phi nears a multiple of pi, the resonances of the wall.
    return nGas - j / (2.0 * k0 * k0 * nGas * a * a) - 0.5 * wall * (1.0 + epsilon);
}

double CDispersionModel::PcfVParameter(double lambdaUm) const {
    return EvaluatePcfFit(kPcfV, air_hole_diameter, pitch, lambdaUm);
}

double CDispersionModel::PcfWParameter(double lambdaUm) const {
    return EvaluatePcfFit(kPcfW, air_hole_diameter, pitch, lambdaUm);
}

double CDispersionModel::PcfWaveguideIndex(double lambdaUm) const {
    const double v = PcfVParameter(lambdaUm);
    const double w = PcfWParameter(lambdaUm);
    // 3.6276 * pitch is 2*pi times the effective core radius pitch/sqrt(3).
    const double scale = lambdaUm / (3.627598728468436 * pitch);
    const double g = (w * w - v * v) * scale * scale;
    return g > 0.0 ? std::sqrt(g) : 0.0;
}

double CDispersionModel::PcfEffectiveIndex(double lambdaUm) const {
    return SellmeierIndex(kTwoPiCUm / lambdaUm) + PcfWaveguideIndex(lambdaUm);
}

double CDispersionModel::PcfDispersionParameter(double lambdaUm) const {
    // In µm, so the four samples reach 0.2 nm to either side. A constant or linear part of the
    // index cancels in the final bracket, which leaves the curvature.
    const double delta = 1e-4;
    const double n2p = PcfEffectiveIndex(lambdaUm + 2.0 * delta);
    const double n1p = PcfEffectiveIndex(lambdaUm + delta);
    const double n1m = PcfEffectiveIndex(lambdaUm - delta);
    const double n2m = PcfEffectiveIndex(lambdaUm - 2.0 * delta);
    return -3.33564095198152e-9 * lambdaUm * 3333333333.3333335 * 5e9 * ((n2p - n1p) - (n1m - n2m));
}

// x is the angular frequency. The three formulas want different arguments: SellmeierIndex takes
// the frequency itself, the other two a wavelength in µm. The Taylor model has no index and gives
// 0.
double CDispersionModel::ModelIndex(double x) {
    switch (type) {
        case kSellmeier:
            return SellmeierIndex(x);
        case kPhotonicCrystalFiber:
            return PcfEffectiveIndex(WavelengthUmOf(x));
        case kHollowCore:
            return HollowCoreIndex(WavelengthOf(x) * 1e6);
        default:
            return 0.0;
    }
}

double CDispersionModel::ModelBeta(double x) { return ModelIndex(x) * x * kInverseSpeedOfLight; }

bool CDispersionModel::OutsideTaylorRange(double omega) const {
    // Two zero limits stand for no range at all. Otherwise both limits count as inside.
    if (lambda_min == 0.0 && lambda_max == 0.0) return false;
    const double lambda = WavelengthOf(omega);
    return lambda < lambda_min || lambda > lambda_max;
}

// With removeGroupDelay the value and slope at omega0 are subtracted, so the result is 0 at omega0
// and only the curvature around it remains. Results that are not finite become 0.
double CDispersionModel::Beta(double omega, double omega0, bool limitToRange, bool removeGroupDelay) {
    if (limitToRange) {
        const double lambda = WavelengthOf(omega);
        if (lambda < lambda_min || lambda > lambda_max || std::isnan(lambda)) return 0.0;
    }

    double result = 0.0;
    if (type == kSellmeier || type == kPhotonicCrystalFiber || type == kHollowCore) {
        if (omega < 0.0) return 0.0;
        double delta = 1e11;
        if (type == kHollowCore) {
            if (std::fabs(omega0) < DBL_MIN) return 0.0;
            // The step scales with omega0: 1.2e15 rad/s gives 1.2e10. This is why the hollow core
            // needs a nonzero omega0 even when the group delay is kept.
            delta = 1e-5 * omega0;
        }
        result = ModelBeta(omega);
        if (removeGroupDelay) {
            const double beta1 = (ModelBeta(omega0 + delta) - ModelBeta(omega0 - delta)) / (2.0 * delta);
            result = result - ModelBeta(omega0) - beta1 * (omega - omega0);
        }
    } else {
        // Only the terms up to third order enter the Taylor propagation constant.
        const auto taylor = [this](double x) {
            // The coefficients are in powers of ps, so the offset is converted: 1e13 rad/s from
            // omega_c is t = 10.
            const double t = (x - omega_c) * 1e-12;  // rad/ps
            return beta[0] + beta[1] * t + beta[2] * t * t / 2.0 + beta[3] * t * t * t / 6.0;
        };
        result = taylor(omega);
        if (removeGroupDelay) {
            const double delta = 1e12;
            const double beta1 = (taylor(omega0 + delta) - taylor(omega0 - delta)) / (2.0 * delta);
            result = result - taylor(omega0) - beta1 * (omega - omega0);
        }
    }
    return FiniteOr(result, 0.0);
}

double CDispersionModel::GroupDelay(double omega, double /*omega0*/) {
    if (type == kTaylor) {
        if (OutsideTaylorRange(omega)) return 0.0;
        const double t = (omega - omega_c) * 1e-12;
        // The derivative of the Taylor series, taken one order further than in Beta: beta[4]
        // counts here.
        return beta[1] + beta[2] * t + beta[3] * t * t / 2.0 + beta[4] * t * t * t / 6.0;
    }
    if (type == kSellmeier || type == kPhotonicCrystalFiber || type == kHollowCore) {
        if (omega < 0.0) return 0.0;
        // The two points lie 2e-5 * omega apart. The constant in the return line is 1 / (2e-5 c),
        // or 3.33564e-9 / 2e-5, and the division by omega completes the step width.
        const double up = omega * 1.00001;
        const double down = omega - omega * 1e-5;
        // d(n omega)/d(omega) / c by a symmetric difference of relative step 1e-5.
        return (ModelIndex(up) * up - ModelIndex(down) * down) * 0.000166782047599076 / omega;
    }
    return 0.0;
}

double CDispersionModel::GroupVelocityDispersion(double omega, double omega0) {
    if (type == kTaylor) {
        if (OutsideTaylorRange(omega)) return 0.0;
        const double dOmega = omega - omega_c;
        // The second derivative of the series, with ps converted to s: ps² gives 1e-24, ps³ gives
        // 1e-36, and ps⁴ with the factor 1/2 gives 5e-49.
        return beta[2] * 1e-24 + beta[3] * dOmega * 1e-36 + beta[4] * dOmega * dOmega * 5e-49;
    }
    if (type == kSellmeier || type == kPhotonicCrystalFiber || type == kHollowCore) {
        const double h = 1e-5 * omega;
        // Uses the full propagation constant, since removing a constant and a slope would not
        // change the second derivative. omega0 is still passed on because the hollow core returns
        // 0 without it.
        const double b0 = Beta(omega, omega0, false, false);
        const double bp = Beta(omega + 2.0 * h, omega0, false, false);
        const double bm = Beta(omega - 2.0 * h, omega0, false, false);
        // Equals (bp - 2 b0 + bm) / (2h)², the second difference for samples 2h apart.
        return ((bp - b0) * (0.5 / h) - (b0 - bm) * (0.5 / h)) * 0.5 / h;
    }
    return 0.0;
}

}  // namespace lumivo
