#include "CGaussianBeam.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>

#include "PhysicalConstants.h"
#include "SafeConvert.h"

namespace lumivo {

namespace {

// Zero and subnormal lengths count as no length at all.
bool IsNegligible(double x) { return !(std::fabs(x) >= DBL_MIN); }

// The Kerr lens is only worth computing for a real nonlinear index.
bool HasKerrIndex(double n2) { return std::isnormal(n2); }

// Relative to the position: far above the rounding a million steps gather, far below any length
// that matters to the beam.
constexpr double kLensTolerance = 1e-9;

}  // namespace

void CGaussianBeam::Start(double lambda, double diameter, double curvatureRadius) {
    wavelength = lambda;
    double a = 1.0 / curvatureRadius;
    if (!std::isfinite(a)) a = 0.0;
    const double b = 4.0 * lambda / (kPi * diameter * diameter);
    const double norm = a * a + b * b;
    q_real = a / norm;
    q_imag = b / norm;
    radius = std::sqrt(std::fabs(lambda * q_imag / kPi));
    previous_position = 0.0;
    position = 0.0;
    last_lens = -1;
}

void CGaussianBeam::ApplyLens(double focal) {
    const std::complex<double> q(q_real, q_imag);
    const std::complex<double> result = 1.0 / (1.0 / q - 1.0 / focal);
    q_real = result.real();
    q_imag = result.imag();
}

void CGaussianBeam::MoveFreeSpace(double d) { q_real += d; }

double CGaussianBeam::GetBeamRadius() const {
    const double inverseImag = -q_imag / (q_real * q_real + q_imag * q_imag);
    return std::sqrt(wavelength / (kPi * std::fabs(inverseImag)));
}

void CGaussianBeam::KerrLensStep(double d, double b, double c, double n2, double power) {
    const double x = q_real;
    const double y = q_imag;
    const double area = wavelength * (x * x + y * y) / std::fabs(y);
    const double k = kPi * n2 * power * d / (c * area * area);
    const double a = 1.0 - d * k / (2.0 * b);
    const double bb = (d / b) * (1.0 - d * k / 4.0);
    const double cc = -k;
    const std::complex<double> q(x, y);
    const std::complex<double> result = (a * q + bb) / (cc * q + a);
    q_real = result.real();
    q_imag = result.imag();
}

void CGaussianBeam::Move(double d, double n2, double power) {
    if (HasKerrIndex(n2))
        KerrLensStep(d, 1.0, 0.47, n2, power);
    else
        MoveFreeSpace(d);
}

void CGaussianBeam::Propagate(double length, bool initialFocusing, double distanceInitial, double distance,
                              double passes, double focalInitial, double focal, double n2, double power) {
    previous_position = position;
    if (IsNegligible(length)) return;

    double d0 = 0.0;
    if (initialFocusing) {
        d0 = distanceInitial;
        if (position < d0) {
            if (IsNegligible(position)) ApplyLens(focalInitial);
            const double step = std::min(d0 - position, length);
            Move(step, n2, power);
            // A move to the end of the section ends exactly on it, whatever the sum would round to.
            position = step == d0 - position ? d0 : position + step;
            length -= step;
            // A move that ends on the first pass lens leaves it to the next move, as at every other
            // lens: applying it now as well would apply it twice.
            if (position < d0 || IsNegligible(length)) return;
        }
    }

    // Positions are sums of many steps and gather rounding: a beam within a relative kLensTolerance of a
    // lens is on it. Which pass lens acted last is kept, so that a move ending on a lens it has just applied
    // does not let the next move apply it again.
    const int lastPass = std::max(SaturatingToInt(passes), 1) - 1;
    int k = std::clamp(SaturatingFloorToInt((position - d0) / distance), 0, lastPass);
    const int nearest = std::clamp(SaturatingToInt(std::round((position - d0) / distance)), 0, lastPass);
    const double lens = d0 + nearest * distance;
    const double offset = position - lens;
    if (std::fabs(offset) <= kLensTolerance * std::max(std::fabs(position), std::fabs(lens)) ||
        IsNegligible(offset)) {
        k = nearest;
        if (nearest > last_lens) {
            ApplyLens(focal);
            last_lens = nearest;
        }
    }

    const double toNextLens = std::max(d0 + (k + 1) * distance - position, 0.0);
    const double step = std::min(toNextLens, length);
    Move(step, n2, power);
    position += step;
    // Past the last pass there is nothing left to travel through.
    if (length <= toNextLens || k >= lastPass) return;

    // The remainder ends at the end of the last pass at the latest.
    ApplyLens(focal);
    last_lens = k + 1;
    const double remainder = std::min(length - toNextLens, d0 + (lastPass + 1) * distance - position);
    Move(remainder, n2, power);
    position += remainder;
}

}  // namespace lumivo
