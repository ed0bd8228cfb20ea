/*
 * Maps each preset to a diagonal matrix, so neither field component feeds the other.
 */
#include "JonesPresets.h"

namespace lumivo {

CJonesMatrix JonesPresetMatrix(JonesPreset preset) {
    using C = std::complex<double>;
    constexpr double a = 0.7071067811865475;  // 1/√2
    switch (preset) {
        case JonesPreset::XPolarizer:
            return {C(1, 0), C(0, 0), C(0, 0), C(0, 0)};
        case JonesPreset::YPolarizer:
            return {C(0, 0), C(0, 0), C(0, 0), C(1, 0)};
        case JonesPreset::HalfWavePlate:
            return {C(0, -1), C(0, 0), C(0, 0), C(0, 1)};
        case JonesPreset::QuarterWavePlate:
            break;
    }
    // Phases of -45° and +45° at magnitude 1 put the components 90° apart.
    return {C(a, -a), C(0, 0), C(0, 0), C(a, a)};
}

}  // namespace lumivo
