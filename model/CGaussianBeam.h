#pragma once
// The Gaussian-beam state of an element: wavelength and complex beam parameter q of a beam followed
// through a free-space multipass arrangement. With NLSE_USE_BPM the element's mode-field diameter
// follows it.

namespace lumivo {

struct CGaussianBeam {
    double wavelength = 1.064e-6;    // m
    double radius = 0.0025;          // m, the waist radius at the start
    double q_real = 0.0;             // Re q, m
    double q_imag = 0.0;             // Im q, m
    double previous_position = 0.0;  // m, the position before the last move
    double position = 0.0;           // m, distance travelled from the start of the path
};

}  // namespace lumivo
