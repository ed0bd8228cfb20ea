#include "CLleQuantities.h"

#include <cmath>

#include "CNLSEParameter.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

}  // namespace

void CLleQuantities::Compute(CNLSEParameter& parameter, bool hasDocument, const CDataArrayComplex* field) {
    if (hasDocument) parameter.GetValue(kRowLleIndex);  // refreshes the cached index used below

    m_dRoundTripTime = 0.0;
    if (hasDocument) {
        m_dRoundTripTime = CNLSEParameter::GetTimeWindowOf(field) * 1e12;
        // A group index of 0 gives no finite length either.
        m_dCavityLength = FiniteOrZero(parameter.GetLLERoundTripLength(field, true) * 1e6);
    }
    m_dRingRadius = m_dCavityLength * 0.15915494309189535;
    const double T = m_dRoundTripTime;
    m_dModeSpacing = FiniteOrZero(1000.0000000000001 / T);

    const double loss = parameter.GetValue(kRowLoss);
    const double transmission = parameter.GetValue(kRowLleTransmission);
    // Without loss and incoupling the cavity keeps its photons for ever: shown as 0, as the mode
    // spacing of a zero window is, since an edit cannot hold "inf".
    m_dPhotonLifetime = FiniteOrZero(0.0005 / (0.5 * loss * m_dCavityLength * 1e-6 + transmission) * T);

    const double detuning = parameter.GetValue(kRowLleDetuning);
    m_dOffsetFrequency = FiniteOrZero(detuning * 0.5 * 0.3183098861837907 / T * 1000.0000000000001);
}

}  // namespace lumivo
