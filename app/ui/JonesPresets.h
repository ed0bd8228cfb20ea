#pragma once
// Jones matrices of the standard polarisation elements, with their axis along x: E1' = J11·E1 + J12·E2,
// E2' = J21·E1 + J22·E2.

#include <complex>

namespace lumivo {

struct CJonesMatrix {
    std::complex<double> j11, j12, j21, j22;
};

enum class JonesPreset { XPolarizer, YPolarizer, HalfWavePlate, QuarterWavePlate };

CJonesMatrix JonesPresetMatrix(JonesPreset preset);

}  // namespace lumivo
