#pragma once
// The cavity quantities of a coherently driven (Lugiato-Lefever) ring or Fabry-Perot cavity whose
// round trip lasts the current field's time window: cavity length and ring radius from the group
// index, the mode spacing, the photon lifetime from loss and incoupling, the offset frequency of the
// detuning. Display units: ps, µm, GHz, ns.

#include "ValueRange.h"

namespace lumivo {

// What the LLE dialog accepts as the effective group index: a positive number (the cavity length is
// c T / n).
inline constexpr CValueRange kLleGroupIndexRange = CValueRange::GreaterThan(0);

class CDataArrayComplex;
class CNLSEParameter;

class CLleQuantities {
public:
    // Recomputes every quantity from the set and the document's field. hasDocument false keeps the
    // cavity length (there is no time window to derive it from); a null field counts as a zero window.
    // A quantity that would not be finite (no window, no loss and no incoupling) is 0.
    void Compute(CNLSEParameter& parameter, bool hasDocument, const CDataArrayComplex* field);

    double m_dRoundTripTime = 0.0;    // ps
    double m_dCavityLength = 0.0;     // µm
    double m_dRingRadius = 0.0;       // µm
    double m_dModeSpacing = 0.0;      // GHz
    double m_dPhotonLifetime = 0.0;   // ns
    double m_dOffsetFrequency = 0.0;  // GHz
};

}  // namespace lumivo
