#pragma once
// Start pulses: the eight pulse shapes of CNLSEParameter::CreatePulse (defined in PulseCreation.cpp
// together with CNLSEParameter::MakeInjectionPulse) and the one-photon noise that pulse creation and
// the document's quantum-noise command add to a field.

namespace lumivo {

class CDataArrayComplex;
class CNLSEParameter;

// The pulse shapes, by the number that NLSE_PULSE_CREATE_TYPE and NLSE_PI_PULSE_SHAPE hold.
enum PulseShape : int {
    kPulseGauss = 0,
    kPulseSech = 1,
    kPulseParabolic = 2,
    kPulseRect = 3,
    kPulseParabolicSpectrum = 4,
    kPulseRectSpectrum = 5,
    kPulseSolitonFit = 6,
    kPulseFromFile = 7,
};

// Adds one photon of random phase to every spectral sample of field (nothing for a null field): the
// amplitude sqrt(2 pi f_k hbar) at the sample's absolute frequency. parameters is not read.
void AddOnePhotonNoise(CNLSEParameter* parameters, CDataArrayComplex* field);

}  // namespace lumivo
