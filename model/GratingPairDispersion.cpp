/*
 * Computes the diffraction angle and second- to fourth-order dispersion of a grating pair in
 * closed form, by differentiating one expression for beta2 with respect to angular frequency.
 * Calculate reads the input fields and overwrites the four results. The other three mutators first
 * derive one input from the others and then end in Calculate, so results match the inputs after
 * each of them. Code that writes an input field directly has to call Calculate itself. An order
 * without a diffracted beam is carried through as NaN, which HasDiffractedBeam tests afterwards.
 */
#include "GratingPairDispersion.h"

#include <cmath>

namespace lumivo {

namespace {

constexpr double kSpeedOfLight = 299792458.0;
// 2π times kSpeedOfLight, so the two constants must agree; divided by a length in metres it gives
// an angular frequency in rad/s.
constexpr double kTwoPiC = 1883651567.3088531;  // m/s
// π/180: multiplying turns degrees into radians, dividing turns radians back into degrees.
constexpr double kDegree = 0.017453292519943295;

}  // namespace

// Works in SI units and scales to powers of picoseconds only in the results. With the defaults,
// sin(theta) = 1060/800 − sin(41.4908°) = 1.325 − 0.6625 = 0.6625, so theta equals the angle of
// incidence, and beta2 comes to about −7.84 ps²/m.
void CGratingPairDispersion::Calculate() {
    const double w = kTwoPiC / (m_dWavelength * 1e-9);
    // The grating's wavenumber times c, which puts it in the same unit as w: m * b / w equals m *
    // wavelength / period.
    const double b = kTwoPiC / (m_dPeriod * 1e-9);
    const double m = m_nOrder;
    // asin of a value beyond ±1 is NaN, and so is everything below: no diffracted beam.
    const double theta = std::asin(m * m_dWavelength / m_dPeriod - std::sin(m_dIncidence * kDegree));
    // Signed: a positive angle equal to the angle of incidence means the beam returns along the
    // incident one, and order 0 gives minus the angle of incidence.
    m_dDiffraction = theta / kDegree;
    const double wCos = w * std::cos(theta);
    // The factor 1e24 turns s² into ps². The result is negative for a nonzero order and grows as
    // the inverse cube of cos(theta) towards grazing diffraction.
    m_dBeta2 = -m * m * b * b * 1e24 / (kSpeedOfLight * wCos * wCos * wCos);
    const double cos2 = std::cos(theta) * std::cos(theta);
    // The logarithmic derivative of wCos with respect to w, in seconds. Since beta2 goes as wCos
    // to the power −3, its derivative is −3 * k * beta2. The defaults give k of about 1.443e-15 s.
    const double k = (1.0 / w) * (1.0 + m * b * std::sin(theta) / (w * cos2));
    // The factor 1e12 turns the extra second into picoseconds. It relies on m_dBeta2 already being
    // in ps²/m, so beta2 must be set first; the defaults give about 0.0339 ps³/m.
    m_dBeta3 = -3e12 * m_dBeta2 * k;
    // Differentiating −3 * k * beta2 once more gives beta2 * (9k² − 3k'), and k' = −k² − (m * b)²
    // / wCos⁴, hence the 12 and the 3. Both carry 1e24 to turn s² into ps².
    m_dBeta4 = m_dBeta2 * (1.2e25 * k * k + 3e24 * (m * b) * (m * b) / (wCos * wCos * wCos * wCos));
}

// There are 1e6 nm in a millimetre, so 1250 lines/mm gives 800 nm. The frequency must be positive,
// and the angle of incidence stays as it was.
void CGratingPairDispersion::TakeGrooveFrequency() {
    m_dPeriod = 1e6 / m_dGrooveFrequency;
    Calculate();
}

// Only the groove frequency is rounded; the period stays exact and is what Calculate uses. A
// period of 830 nm gives 1204.8, stored as 1205, and a later TakeGrooveFrequency would then move
// the period to about 829.88 nm.
void CGratingPairDispersion::TakePeriod() {
    m_dGrooveFrequency = std::floor(1e6 / m_dPeriod + 0.5);
    Calculate();
}

// Solves 2 * sin(angle) = wavelength / period, the grating equation of order 1 with both angles
// equal; m_nOrder is not read here. For 1060 nm and 800 nm, s is 0.6625 and the angle 41.49°.
void CGratingPairDispersion::SetLittrow() {
    const double s = m_dWavelength / (2.0 * m_dPeriod);
    // Beyond 1 there is no such angle, and the previous incidence is kept: 1700 nm on an 800 nm
    // period gives s = 1.0625. Exactly 1 is accepted and gives 90°.
    if (!(s > 1.0)) m_dIncidence = std::asin(s) / kDegree;
    // Runs even when the angle was kept, so that the results still follow the current wavelength
    // and period.
    Calculate();
}

// Looks only at stored results, so it answers for the last Calculate and not for inputs changed
// since. Infinite values are rejected as well as NaN. Order 0 passes with ordinary inputs, because
// its dispersion terms are zero and therefore finite.
bool CGratingPairDispersion::HasDiffractedBeam() const {
    return std::isfinite(m_dDiffraction) && std::isfinite(m_dBeta2) && std::isfinite(m_dBeta3) &&
           std::isfinite(m_dBeta4);
}

}  // namespace lumivo
