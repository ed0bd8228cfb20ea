#pragma once
// The physical and mathematical constants the program computes with, in SI units. Include this only
// from source files: some files still keep file-local copies of these names.

#include <numbers>

namespace lumivo {

inline constexpr double kSpeedOfLight = 299792458.0;  // m/s

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2.0 * kPi;

// Reduced Planck constant in J s. Older than today's recommended value on purpose: stored photon
// numbers and the quantum noise of saved fields were computed with it.
inline constexpr double kHbar = 1.05457266e-34;
// Planck constant in J s, derived from kHbar so that both stay consistent.
inline constexpr double kPlanck = 2.0 * kPi * kHbar;

}  // namespace lumivo
