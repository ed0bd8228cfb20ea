/*
 * Maps a pump's direction and number to its parameter rows and computes the pump's absorption from
 * the values in them.
 */
#include "RateEquationPumps.h"

#include <cmath>

#include "CNLSEParameter.h"
#include "NumberText.h"
#include "ParameterRows.h"

namespace lumivo {

int PumpPowerRow(PumpDirection direction, int pump) {
    // Successive pumps of a direction lie 2 rows apart, so pump 3 is 6 rows after pump 0. The
    // number is not checked here; callers keep it within 0 .. 4.
    return (direction == PumpDirection::forward ? kRowPumpPowerForward1 : kRowPumpPowerBackward1) + 2 * pump;
}

int PumpWavelengthRow(PumpDirection direction, int pump) {
    return (direction == PumpDirection::forward ? kRowPumpWavelengthForward1 : kRowPumpWavelengthBackward1) +
           2 * pump;
}

int PumpCoreRow(PumpDirection direction) {
    return direction == PumpDirection::forward ? kRowPumpCoreForward : kRowPumpCoreBackward;
}

double PumpSmallSignalAbsorption(CNLSEParameter& set, PumpDirection direction, int pump) {
    // Row 41 answers in ppm whichever of the three doping quantities leads.
    const double ionDensity = set.cross_section.IonDensityFromPpm(set.GetValue(kRowDopingPpm));
    const double sigma =
        set.cross_section.GetAbsorption(set.GetValue(PumpWavelengthRow(direction, pump)), -1);
    // A ratio of diameters, squared below into a ratio of areas: 20 in 200 gives 0.1 and a factor
    // of 0.01.
    const double overlap = set.GetValue(kRowDopedCoreDiameter) / set.GetValue(PumpCoreRow(direction));
    return kDecibelPerNeper * sigma * ionDensity * overlap * overlap;
}

std::string PumpAbsorptionText(double absorption) {
    return std::isfinite(absorption) ? FormatC("%.15g", absorption) : std::string();
}

}  // namespace lumivo
