/*
 * Limits the edited value alone first, then against its partner: 80 beside 30 becomes 70.
 */
#include "ReflectivityLimits.h"

#include <algorithm>

namespace lumivo {

void LimitReflectivity(double& edited, double other) {
    if (edited > 100.0) edited = 100.0;
    if (!(edited >= 0.0)) edited = 0.0;
    if (edited + other > 100.0) edited = std::max(0.0, 100.0 - other);
}

}  // namespace lumivo
