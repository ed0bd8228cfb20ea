#pragma once
// The pumps of a rate-equation gain element: the parameter rows of each pump and the small-signal
// absorption that the doped core presents to it.

#include <string>

namespace lumivo {

class CNLSEParameter;

inline constexpr int kRateEquationPumpCount = 5;

enum class PumpDirection { forward, backward };

// Parameter rows of pump k (0 .. 4) of a direction and of the direction's core and loss.
int PumpPowerRow(PumpDirection direction, int pump);
int PumpWavelengthRow(PumpDirection direction, int pump);
int PumpCoreRow(PumpDirection direction);

// dB per neper: 10 / ln 10.
inline constexpr double kDecibelPerNeper = 4.342944819032518;

// Small-signal absorption of pump k (0 .. 4) in dB/m: 10/ln10 · σa(λ) · N · (d/D)², with N the ion
// density of the doping (whichever quantity leads), λ the pump's wavelength, d the doped core and D
// the pump core of the direction. The rows are evaluated as the set evaluates them; a pump core of
// 0 gives what the division gives.
double PumpSmallSignalAbsorption(CNLSEParameter& set, PumpDirection direction, int pump);
// The absorption as the pump page shows it: "%.15g", and no text for one that is not a number or
// infinite (a pump core of 0).
std::string PumpAbsorptionText(double absorption);

}  // namespace lumivo
