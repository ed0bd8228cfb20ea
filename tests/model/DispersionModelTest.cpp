#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "CDispersionModel.h"
#include "PhysicalConstants.h"

namespace lumivo {
namespace {

double OmegaOfWavelength(double lambda) { return 2.0 * kPi * kSpeedOfLight / lambda; }

void SetFusedSilica(CDispersionModel& m) {
    // Malitson (1965), C in µm².
    m.sellmeier_a = 1.0;
    m.sellmeier_b = {0.6961663, 0.4079426, 0.8974794};
    m.sellmeier_c = {0.0684043 * 0.0684043, 0.1162414 * 0.1162414, 9.896161 * 9.896161};
}

CDispersionModel TaylorModel(const std::array<double, 15>& coefficients, double lambda0 = 1.55e-6,
                             double blue = 0.0, double red = 0.0) {
    CDispersionModel m;
    m.SetTaylorCoefficients(lambda0, blue, red, coefficients);
    return m;
}

// A zero of f in [lo, hi] by bisection; f must change sign there.
double FindRoot(const std::function<double(double)>& f, double lo, double hi) {
    double flo = f(lo);
    for (int i = 0; i < 200 && hi - lo > 1e-12 * std::fabs(hi); ++i) {
        const double mid = 0.5 * (lo + hi);
        const double fmid = f(mid);
        if ((fmid < 0) == (flo < 0)) {
            lo = mid;
            flo = fmid;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

TEST(DispersionModelTaylor, SetTaylorCoefficientsCentreAndLimits) {
    const std::array<double, 15> coefficients{0.5, 4900.0, -0.02, 1e-4, 7.0};
    struct Case {
        double lambda0, blue, red;
        double omegaC, lambdaMin, lambdaMax;
        bool keepsCoefficients;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {1.55e-6, 1.0e-6, 2.0e-6, 1883651567.3088531 / 1.55e-6, 1.0e-6, 2.0e-6, true},
        {1.55e-6, 2.0e-6, 1.0e-6, 1883651567.3088531 / 1.55e-6, 1.0e-6, 2.0e-6, true},  // swapped
        {1.55e-6, -3.0e-6, 2.0e-6, 1883651567.3088531 / 1.55e-6, 0.0, 2.0e-6, true},    // negative
        {1.55e-6, -1.0, -2.0, 1883651567.3088531 / 1.55e-6, 0.0, 0.0, true},
        {1.55e-6, nan, 1.0e-6, 1883651567.3088531 / 1.55e-6, 0.0, 1.0e-6, true},
        {0.0, 1.0e-6, 2.0e-6, 0.0, 1.0e-6, 2.0e-6, false},
        {-1.55e-6, 1.0e-6, 2.0e-6, 0.0, 1.0e-6, 2.0e-6, false},
        {nan, 1.0e-6, 2.0e-6, 0.0, 1.0e-6, 2.0e-6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lambda0 " << c.lambda0 << " blue " << c.blue << " red " << c.red);
        CDispersionModel m;
        m.type = CDispersionModel::kHollowCore;
        m.beta.fill(9.0);
        m.omega_c = 123.0;
        EXPECT_EQ(m.SetTaylorCoefficients(c.lambda0, c.blue, c.red, coefficients), c.lambdaMin);
        EXPECT_EQ(m.type, CDispersionModel::kTaylor);
        EXPECT_DOUBLE_EQ(m.omega_c, c.omegaC);
        EXPECT_DOUBLE_EQ(m.GetCenterFrequency(), c.omegaC);
        EXPECT_EQ(m.lambda_min, c.lambdaMin);
        EXPECT_EQ(m.lambda_max, c.lambdaMax);
        if (c.keepsCoefficients) {
            EXPECT_EQ(m.beta, coefficients);
        } else {
            for (double b : m.beta) EXPECT_EQ(b, 0.0);
        }
    }
}

// beta is the Taylor sum; the group delay and the GVD are its first and second derivatives, checked
// against central differences of Beta (exact for a cubic up to the h^2 term, which is below 1e-9 here).
TEST(DispersionModelTaylor, BetaIsTaylorSumAndDerivativesMatchDifferences) {
    const std::array<double, 15> coefficients{0.3, 4900.0, -0.021, 1.2e-4};
    CDispersionModel m = TaylorModel(coefficients);
    const double omegaC = m.omega_c;
    for (double offsetRadPerPs : {-20.0, -3.0, 0.0, 0.7, 15.0}) {
        SCOPED_TRACE(offsetRadPerPs);
        const double omega = omegaC + offsetRadPerPs * 1e12;
        const double t = offsetRadPerPs;
        const double expected = 0.3 + 4900.0 * t - 0.021 * t * t / 2 + 1.2e-4 * t * t * t / 6;
        EXPECT_NEAR(m.Beta(omega, omegaC, false, false), expected, 1e-9 * std::fabs(expected) + 1e-12);

        const double h = 1e10;  // rad/s
        const double bp = m.Beta(omega + h, omegaC, false, false);
        const double b0 = m.Beta(omega, omegaC, false, false);
        const double bm = m.Beta(omega - h, omegaC, false, false);
        const double firstDiff = (bp - bm) / (2 * h);            // s/m
        const double secondDiff = (bp - 2 * b0 + bm) / (h * h);  // s^2/m
        EXPECT_NEAR(m.GroupDelay(omega, omegaC) * 1e-12, firstDiff, 1e-6 * std::fabs(firstDiff));
        EXPECT_NEAR(m.GroupVelocityDispersion(omega, omegaC), secondDiff, 1e-4 * std::fabs(secondDiff));
    }
}

TEST(DispersionModelTaylor, PureSecondOrderAndHigherOrders) {
    CDispersionModel m = TaylorModel({0.0, 0.0, 1.0});
    const double omegaC = m.omega_c;
    for (double offset : {-5e12, 2e12}) {
        const double t = offset * 1e-12;
        EXPECT_DOUBLE_EQ(m.Beta(omegaC + offset, omegaC, false, false), 0.5 * t * t);
        // The tangent at the centre is flat, so removing the group delay changes nothing.
        EXPECT_NEAR(m.Beta(omegaC + offset, omegaC, false, true), 0.5 * t * t, 1e-12);
    }

    // The fourth-order term reaches the group delay and the GVD but not the propagation constant.
    CDispersionModel m4 = m;
    m4.beta[4] = 0.01;
    const double omega = omegaC + 3e12;
    EXPECT_EQ(m4.Beta(omega, omegaC, false, false), m.Beta(omega, omegaC, false, false));
    EXPECT_NEAR(m4.GroupDelay(omega, omegaC) - m.GroupDelay(omega, omegaC), 0.01 * 27.0 / 6.0, 1e-12);
    EXPECT_NEAR(m4.GroupVelocityDispersion(omega, omegaC) - m.GroupVelocityDispersion(omega, omegaC),
                0.01 * 9e24 * 5e-49, 1e-36);
}

TEST(DispersionModelTaylor, TrustRange) {
    const double omegaC = OmegaOfWavelength(1.55e-6);
    const double inside = OmegaOfWavelength(1.5e-6);
    const double outside = OmegaOfWavelength(1.7e-6);

    CDispersionModel limited = TaylorModel({0.0, 1.0, 1.0, 0.1}, 1.55e-6, 1.4e-6, 1.6e-6);
    EXPECT_NE(limited.Beta(inside, omegaC, true, false), 0.0);
    EXPECT_EQ(limited.Beta(outside, omegaC, true, false), 0.0);
    EXPECT_NE(limited.Beta(outside, omegaC, false, false), 0.0);
    EXPECT_NE(limited.GroupDelay(inside, omegaC), 0.0);
    EXPECT_EQ(limited.GroupDelay(outside, omegaC), 0.0);
    EXPECT_NE(limited.GroupVelocityDispersion(inside, omegaC), 0.0);
    EXPECT_EQ(limited.GroupVelocityDispersion(outside, omegaC), 0.0);

    // Both limits 0: Beta's range test rejects every positive frequency; the derivatives test nothing.
    CDispersionModel open = TaylorModel({0.0, 1.0, 1.0, 0.1});
    EXPECT_EQ(open.Beta(inside, omegaC, true, false), 0.0);
    EXPECT_NE(open.Beta(inside, omegaC, false, false), 0.0);
    EXPECT_NE(open.GroupDelay(outside, omegaC), 0.0);
    EXPECT_NE(open.GroupVelocityDispersion(outside, omegaC), 0.0);
}

TEST(DispersionModelTaylor, UnknownTypeEvaluatesTaylorBetaOnly) {
    CDispersionModel m = TaylorModel({0.0, 2.0, 1.0});
    const double omega = m.omega_c + 1e12;
    const double taylorBeta = m.Beta(omega, m.omega_c, false, false);
    m.type = 3;
    EXPECT_EQ(m.Beta(omega, m.omega_c, false, false), taylorBeta);
    EXPECT_EQ(m.GroupDelay(omega, m.omega_c), 0.0);
    EXPECT_EQ(m.GroupVelocityDispersion(omega, m.omega_c), 0.0);
}

TEST(DispersionModelSellmeier, FusedSilicaIndexGroupIndexAndZeroDispersion) {
    CDispersionModel m;
    m.type = CDispersionModel::kSellmeier;
    SetFusedSilica(m);

    // Tabulated fused-silica values: n = 1.44402 and group index 1.4626 at 1.55 µm.
    const double omega = OmegaOfWavelength(1.55e-6);
    EXPECT_NEAR(m.SellmeierIndex(omega), 1.44402, 5e-5);
    EXPECT_NEAR(m.GroupDelay(omega, omega) * kSpeedOfLight, 1.4626, 5e-4);
    // Bulk silica: beta2 at 1.55 µm is about -27.9 ps²/km (D = +21.9 ps/(nm km)).
    EXPECT_NEAR(m.GroupVelocityDispersion(omega, omega) * 1e27, -27.9, 0.3);

    const double zdw =
        FindRoot([&m](double lambda) { return m.GroupVelocityDispersion(OmegaOfWavelength(lambda), 0.0); },
                 1.1e-6, 1.5e-6);
    EXPECT_NEAR(zdw, 1.2727e-6, 0.005e-6);
}

TEST(DispersionModelSellmeier, IndexAtZeroNegativeAndPoleFrequencies) {
    CDispersionModel m;
    SetFusedSilica(m);
    EXPECT_EQ(m.SellmeierIndex(0.0), 1.0);
    EXPECT_EQ(m.SellmeierIndex(-1e15), 1.0);
    EXPECT_EQ(m.SellmeierIndex(std::nan("")), 1.0);
    // Exactly on the infrared resonance the index is not finite and is reported as 0.
    CDispersionModel pole;
    pole.sellmeier_b = {1.0, 0.0, 0.0};
    pole.sellmeier_c = {4.0, 0.0, 0.0};  // resonance at 2 µm
    EXPECT_EQ(pole.SellmeierIndex(OmegaOfWavelength(2e-6)), 0.0);
    // A new model is vacuum (A = 1, no terms).
    EXPECT_DOUBLE_EQ(CDispersionModel().SellmeierIndex(OmegaOfWavelength(1e-6)), 1.0);
}

TEST(DispersionModelPcf, WeakGuidanceLeavesGlassIndex) {
    CDispersionModel m;
    m.type = CDispersionModel::kPhotonicCrystalFiber;
    SetFusedSilica(m);
    m.pitch = 5.0;
    m.air_hole_diameter = 0.5;
    EXPECT_NEAR(m.PcfVParameter(1.06), 1.04, 0.01);
    EXPECT_NEAR(m.PcfWParameter(1.06), 0.20, 0.01);
    EXPECT_EQ(m.PcfWaveguideIndex(1.06), 0.0);
    EXPECT_EQ(m.PcfEffectiveIndex(1.06), m.SellmeierIndex(OmegaOfWavelength(1.06e-6)));

    // With the glass index alone the dispersion parameter changes sign at the silica zero-dispersion
    // wavelength, normal below and anomalous above.
    EXPECT_LT(m.PcfDispersionParameter(1.0), 0.0);
    EXPECT_GT(m.PcfDispersionParameter(1.55), 0.0);
    const double zdw = FindRoot([&m](double l) { return m.PcfDispersionParameter(l); }, 1.1, 1.5);
    EXPECT_NEAR(zdw, 1.2727, 0.005);
}

CDispersionModel ArgonCapillary() {
    // Argon refractivity (n - 1 = sum B/(C - 1/lambda²), lambda in µm) at 15 °C and 1 atm, in a 15 µm
    // radius capillary with a 300 nm wall.
    CDispersionModel m;
    m.type = CDispersionModel::kHollowCore;
    m.gas_b = {2.50141e-3, 5.00283e-4, 5.22343e-2};
    m.gas_c = {91.012, 87.892, 214.02};
    m.gas_t0 = 288.15;
    m.gas_p0 = 1.01325;
    m.gas_t = 288.15;
    m.gas_p = 1.01325;
    m.core_radius = 15.0;
    m.wall_thickness = 300.0;
    return m;
}

TEST(DispersionModelHollowCore, GasIndexAndWaveguideCorrection) {
    CDispersionModel m = ArgonCapillary();
    EXPECT_EQ(m.HollowCoreIndex(0.0), 1.0);
    EXPECT_EQ(m.HollowCoreIndex(std::nan("")), 1.0);
    EXPECT_EQ(m.sellmeier_b[0], 0.0);  // the early returns do not touch the glass

    // A very wide core guides like free gas: argon at 1 atm has n - 1 = 2.796e-4 at 0.8 µm.
    CDispersionModel wide = ArgonCapillary();
    wide.core_radius = 1e5;
    EXPECT_NEAR(wide.HollowCoreIndex(0.8) - 1.0, 2.796e-4, 0.003e-4);
    // Refractivity scales with density, p/T.
    wide.gas_p = 4.0 * wide.gas_p0;
    wide.gas_t = 2.0 * wide.gas_t0;
    EXPECT_NEAR(wide.HollowCoreIndex(0.8) - 1.0, 2.0 * 2.796e-4, 0.006e-4);

    // A finite core lowers the effective index, more so at longer wavelengths.
    const double n08 = m.HollowCoreIndex(0.8);
    EXPECT_LT(n08, 1.0002796);
    EXPECT_GT(n08, 1.0);
    EXPECT_LT(m.HollowCoreIndex(1.6), 1.0);

    // Any evaluation leaves fused silica in the Sellmeier members.
    EXPECT_EQ(m.sellmeier_a, 1.0);
    EXPECT_EQ(m.sellmeier_b, (std::array<double, 3>{0.6961663, 0.4079426, 0.8974794}));
    EXPECT_EQ(m.sellmeier_c, (std::array<double, 3>{0.00467914826, 0.0135120631, 97.9340025}));
}

TEST(DispersionModelHollowCore, CoreTermIsMarcatiliWithTheSquaredBesselZero) {
    // With the wall at a quarter-wave phase thickness (phi = pi/2) its term vanishes and the index is
    // n_gas - u01^2 / (2 k0^2 n_gas a^2), u01 = 2.4048: the capillary mode of Marcatili and Schmeltzer.
    CDispersionModel m = ArgonCapillary();
    m.gas_b = {0.0, 0.0, 0.0};  // evacuated: n_gas = 1
    const double lambdaUm = 1.0;
    m.HollowCoreIndex(lambdaUm);  // loads fused silica into the Sellmeier members
    const double sigma = 1e6 / lambdaUm;
    const double nSilica = m.SellmeierIndex(sigma * 1883651567.3088531);
    const double k0 = 2.0 * M_PI * sigma;
    m.wall_thickness = M_PI / 2.0 / (std::sqrt(nSilica * nSilica - 1.0) * k0) * 1e9;
    const double a = m.core_radius * 1e-6;
    const double u01 = 2.40482555769577;
    EXPECT_NEAR(m.HollowCoreIndex(lambdaUm), 1.0 - u01 * u01 / (2.0 * k0 * k0 * a * a), 1e-12);
}

TEST(DispersionModelHollowCore, EvacuatedCapillaryIsAnomalousAndNeedsCentreFrequency) {
    CDispersionModel m = ArgonCapillary();
    m.gas_b = {0.0, 0.0, 0.0};  // evacuated: only the waveguide disperses
    const double omega = OmegaOfWavelength(0.8e-6);
    EXPECT_LT(m.GroupVelocityDispersion(omega, omega), 0.0);
    // The group index exceeds the phase index of a waveguide below 1.
    EXPECT_GT(m.GroupDelay(omega, omega) * kSpeedOfLight, 1.0);
    EXPECT_LT(m.HollowCoreIndex(0.8), 1.0);

    EXPECT_EQ(m.Beta(omega, 0.0, false, false), 0.0);
    EXPECT_EQ(m.Beta(-omega, omega, false, false), 0.0);
    EXPECT_NE(m.Beta(omega, omega, false, false), 0.0);
}

TEST(DispersionModel, RemovingGroupDelayGivesZeroAtCentreForEveryType) {
    for (int type : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(type);
        CDispersionModel m = ArgonCapillary();
        SetFusedSilica(m);
        m.pitch = 3.0;
        m.air_hole_diameter = 1.0;
        m.beta = {0.1, 4900.0, -0.02, 1e-4};
        m.omega_c = OmegaOfWavelength(1.55e-6);
        m.type = type;
        const double omega0 = OmegaOfWavelength(1.0e-6);
        EXPECT_EQ(m.Beta(omega0, omega0, false, true), 0.0);
        EXPECT_NE(m.Beta(omega0, omega0, false, false), 0.0);
        // Negative frequencies: 0 for the index models, the Taylor series still evaluates.
        EXPECT_EQ(m.Beta(-omega0, omega0, false, false) == 0.0, type == 1 || type == 2 || type == 4);
    }
}

}  // namespace
}  // namespace lumivo
