/*
 * Resets the step-size statistics and copies them, as doubles, into fixed rows of a caller's
 * array.
 */
#include "CAdaptiveStepStats.h"

namespace lumivo {

void CAdaptiveStepStats::Reset() {
    local_error_min = 0.0;
    dz_min = 0.0;
    dz_decreased = 0;
    dz_increased = 0;
    dz_halved = 0;
    dz_ok = 0;
    dz_below_min = 0;
}

void CAdaptiveStepStats::StoreMeasuredValues(double* values) const {
    values[62] = dz;
    values[63] = local_error;
    values[64] = dz_min;
    // The counts are 64-bit integers, and a double holds them exactly up to 2^53.
    values[65] = static_cast<double>(dz_decreased);
    values[66] = static_cast<double>(dz_increased);
    values[67] = static_cast<double>(dz_halved);
    values[68] = static_cast<double>(dz_ok);
    values[69] = static_cast<double>(dz_below_min);
    values[70] = local_error_min;
}

}  // namespace lumivo
