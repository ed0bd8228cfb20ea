#pragma once
// The computations of the field tools that the user drives with a slider or a button while watching
// the main view. Each slider position recomputes the field from a working copy taken when the tool
// opened, so moving the slider back and forth never accumulates changes.

namespace lumivo {

class CDataArrayComplex;
struct CFitParabolicSettings;

// 2π/100: the constant phase per slider step, so that the whole slider is one turn.
inline constexpr double kConstantPhasePerStep = 0.06283185307179587;

// "Constant Phase", slider 0 … 100: field := working × exp(i 2π p/100).
void ApplyConstantPhase(CDataArrayComplex& field, const CDataArrayComplex& working, int position);
// "Convolution", slider 0 … 1000: the spectral magnitude smoothed by a Lorentzian (a two-sided
// exponential window exp(−0.001 p j) on its transform); the spectral phase of the working copy and the
// energy are kept. Spectral samples whose real part is exactly 0 take the phase π/2.
void ApplyConvolution(CDataArrayComplex& field, const CDataArrayComplex& working, int position);
// "Phase shifts", slider −100 … 100: the working copy moved in time by t0 + (t1 − t0)(0.5 + 0.005 p),
// t0 and t1 the times of the first and last sample (about no shift at 0, half the window at ±100).
void ApplyTimeShift(CDataArrayComplex& field, const CDataArrayComplex& working, int position);

// One fit of y = a x² + b to the temporal intensity of field (x in ps, y = |A|²/dt in W), starting from
// and writing back settings.a and settings.b, with the χ² of the normalised intensities. fit becomes a
// copy of field holding the parabola in its real parts, 0 where it is negative.
void FitParabolicIntensity(CDataArrayComplex& field, CDataArrayComplex& fit, CFitParabolicSettings& settings);

}  // namespace lumivo
