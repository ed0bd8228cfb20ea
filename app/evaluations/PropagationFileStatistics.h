#pragma once
// Statistics over the frames of a propagation file: each reads the open file once, frame by frame, and
// keeps running sums, so that one frame is in memory whatever the file's length. Frames that cannot
// be read, or hold another number of samples than the file's header, are left out. "Spectrum" is the
// field transformed with TimeToFrequency(false).

#include "CDataArrayComplex.h"

namespace lumivo {

class CPropagationFile;

// The sum of |A|² over the samples, without the field's other statistics.
double FieldEnergy(const CDataArrayComplex& field);

// The mean spectral amplitude over the frames with phase 0, transformed back to time with the halves
// swapped (a transform-limited pulse), on the first frame's grid. False when no frame was used.
bool AverageSpectralAmplitude(CPropagationFile& file, CDataArrayComplex& result);

// The coherence g12 of each spectral sample over the pairs of consecutive frames,
// |sum conj(S_k) S_k+1| / sqrt(sum |S_k|² · sum |S_k+1|²), in the real parts of an array on the file's
// grid (0/0 without a pair). False when no frame was used.
bool SpectralCoherence(CPropagationFile& file, CDataArrayComplex& g12);

// The RF spectrum of the frames' energies: M (the frame count, or the next power of two above it)
// energies by frame number, transformed, as 10 log10 |R|² relative to the zero-frequency bin M/2, on
// a frequency axis of M points spanning the last frame's repetition rate (8e7 Hz when that is not
// positive). False for a file without frames.
bool RadioFrequencySpectrum(CPropagationFile& file, CDataArrayComplex& rf);

// The coherent mean of the fields on the first frame's grid: amplitude |sum A_k| / F, the phase of the
// sum where both its parts exceed 1e-90 in magnitude, else 0. False when no frame was used.
bool AverageField(CPropagationFile& file, CDataArrayComplex& result);

// The mean relative intensity difference between the last field and each of the count fields before it,
// when count is positive and the file holds more than count + 1 frames; else 0.
double LastFieldsChange(CPropagationFile& file, int count);

// Per sample the largest (real part) and smallest (imaginary part) intensity over the frames, of the
// fields or, with spectral, of their spectra, on the file's grid. False when no frame was used.
bool IntensityExtremes(CPropagationFile& file, bool spectral, CDataArrayComplex& result);

}  // namespace lumivo
