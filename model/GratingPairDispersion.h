#pragma once
// The dispersion of a pair of parallel reflection gratings, single pass, per metre of grating
// separation (measured along the grating normal): beta2, beta3 and beta4 and the angle of diffraction
// from the wavelength, the diffraction order, the angle of incidence and the grating period.

#include "ValueRange.h"

namespace lumivo {

// What the grating dialog accepts: a wavelength, a groove frequency and a period are positive.
inline constexpr CValueRange kGratingWavelengthRange = CValueRange::GreaterThan(0);
inline constexpr CValueRange kGrooveFrequencyRange = CValueRange::GreaterThan(0);
inline constexpr CValueRange kGratingPeriodRange = CValueRange::GreaterThan(0);

struct CGratingPairDispersion {
    // The inputs, which the document keeps as its grating settings.
    double m_dWavelength = 1060.0;    // nm
    int m_nOrder = 1;
    double m_dIncidence = 41.4908;    // degrees
    double m_dGrooveFrequency = 1250.0;  // lines/mm
    double m_dPeriod = 800.0;         // nm
    // The results; NaN when the order has no diffracted beam.
    double m_dBeta2 = 0.0;       // ps²/m
    double m_dBeta3 = 0.0;       // ps³/m
    double m_dBeta4 = 0.0;       // ps⁴/m
    double m_dDiffraction = 0.0;  // degrees

    CGratingPairDispersion() { Calculate(); }

    // The angle of diffraction and beta2 ... beta4 from the inputs.
    void Calculate();
    // The period from the groove frequency, then Calculate.
    void TakeGrooveFrequency();
    // The groove frequency (nearest whole number, halves up) from the period, then Calculate.
    void TakePeriod();
    // The Littrow angle of incidence (the diffracted beam returns along the incident one) when the
    // wavelength is at most twice the period, then Calculate.
    void SetLittrow();
    // False when the results are not numbers: the order has no diffracted beam.
    bool HasDiffractedBeam() const;
};

}  // namespace lumivo
