/*
 * Rescales a sample axis in place and saves six of its display fields in its time-mode options.
 */
#include "AxisScaling.h"

#include "CDataAxisTimeFrequency.h"

namespace lumivo {

void RescaleAndStoreOptions(CDataAxisTimeFrequency& axis) {
    // Must come first, since the copies below take the fields as this call leaves them.
    axis.Rescale(false);
    CAxisOptions& time = axis.options[CDataAxisTimeFrequency::modeTime];
    time.MinorTicks = axis.MinorTicks;
    time.MajorTicks = axis.MajorTicks;
    time.pow = axis.pow;
    time.reverse = axis.reverse;
    time.title = axis.title;
    time.unit_str = axis.unit_str;
}

}  // namespace lumivo
