// The Gaussian beam through its multipass arrangement of thin lenses.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>

#include "CGaussianBeam.h"
#include "PhysicalConstants.h"

namespace lumivo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

CGaussianBeam PlaneBeam() {
    CGaussianBeam beam;
    beam.Start(1e-6, 2e-3, kInf);
    return beam;
}

std::complex<double> Q(const CGaussianBeam& b) { return {b.q_real, b.q_imag}; }

std::complex<double> ThroughLens(std::complex<double> q, double f) { return 1.0 / (1.0 / q - 1.0 / f); }

TEST(GaussianBeam, PlanePhaseFrontHasAnImaginaryQAndItsDiameter) {
    const CGaussianBeam beam = PlaneBeam();
    EXPECT_EQ(beam.q_real, 0.0);
    EXPECT_DOUBLE_EQ(beam.q_imag, kPi * 4e-6 / (4.0 * 1e-6));
    EXPECT_DOUBLE_EQ(2e6 * beam.GetBeamRadius(), 2000.0);
    EXPECT_DOUBLE_EQ(beam.radius, 1e-3);
}

TEST(GaussianBeam, FreeSpaceAddsTheLengthToRealQ) {
    CGaussianBeam beam = PlaneBeam();
    beam.position = 1.0;  // past the first lens, with the next one far out of reach
    const std::complex<double> before = Q(beam);
    beam.Propagate(0.25, false, 0.0, 1e9, 8, 2.0, 1.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(beam.q_real, before.real() + 0.25);
    EXPECT_DOUBLE_EQ(beam.q_imag, before.imag());
    EXPECT_EQ(beam.previous_position, 1.0);
    EXPECT_EQ(beam.position, 1.25);
}

TEST(GaussianBeam, FirstPassLensSitsAtTheStartWithoutInitialFocusing) {
    CGaussianBeam beam = PlaneBeam();
    const std::complex<double> expected = ThroughLens(Q(beam), 0.5) + 0.1;
    beam.Propagate(0.1, false, 3.0, 1.0, 8, 2.0, 0.5, 0.0, 0.0);
    EXPECT_NEAR(std::abs(Q(beam) - expected), 0.0, 1e-12 * std::abs(expected));
}

TEST(GaussianBeam, InitialSectionThenPassesCrossingOneLensPerMove) {
    // A move that ends on the first pass lens leaves it to the next move, which applies it once.
    CGaussianBeam beam = PlaneBeam();
    std::complex<double> q = ThroughLens(Q(beam), 2.0) + 3.0;
    beam.Propagate(3.0, true, 3.0, 1.0, 8, 2.0, 0.5, 0.0, 0.0);
    EXPECT_NEAR(std::abs(Q(beam) - q), 0.0, 1e-12 * std::abs(q));

    // At the first pass lens; a move of 2.5 crosses the lens at 4 m but not the one at 5 m.
    q = ThroughLens(q, 0.5) + 1.0;
    q = ThroughLens(q, 0.5) + 1.5;
    beam.Propagate(2.5, true, 3.0, 1.0, 8, 2.0, 0.5, 0.0, 0.0);
    EXPECT_NEAR(std::abs(Q(beam) - q), 0.0, 1e-12 * std::abs(q));
    EXPECT_DOUBLE_EQ(beam.position, 5.5);
}

TEST(GaussianBeam, EndOfTheLastPassIsNeverPassed) {
    CGaussianBeam beam = PlaneBeam();
    beam.Propagate(10.0, false, 0.0, 1.0, 2, 2.0, 1e9, 0.0, 0.0);
    beam.Propagate(10.0, false, 0.0, 1.0, 2, 2.0, 1e9, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(beam.position, 2.0);
    const std::complex<double> atEnd = Q(beam);
    beam.Propagate(1.0, false, 0.0, 1.0, 2, 2.0, 0.5, 0.0, 0.0);
    EXPECT_EQ(Q(beam), atEnd);
    EXPECT_EQ(beam.position, 2.0);
}

TEST(GaussianBeam, KerrStepIsHalfSpaceLensHalfSpace) {
    CGaussianBeam beam = PlaneBeam();
    beam.q_real = 0.3;
    const std::complex<double> q0 = Q(beam);
    const double d = 0.2;
    const double n2 = 3e-20;
    const double power = 1e6;
    const double area = beam.wavelength * std::norm(q0) / std::fabs(q0.imag());
    const double k = kPi * n2 * power * d / (0.47 * area * area);
    const std::complex<double> expected = ThroughLens(q0 + d / 2.0, 1.0 / k) + d / 2.0;
    beam.KerrLensStep(d, 1.0, 0.47, n2, power);
    EXPECT_NEAR(std::abs(Q(beam) - expected), 0.0, 1e-12 * std::abs(expected));
    EXPECT_NE(Q(beam), q0 + d);
}

}  // namespace
}  // namespace lumivo
