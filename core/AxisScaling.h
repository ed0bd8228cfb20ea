#pragma once
// Scaling a sample axis and keeping the result as the display settings of its time mode.

namespace lumivo {

class CDataAxisTimeFrequency;

// Rescales the axis over its present range (with the engineering exponent) and copies the new
// tick spacings, exponent, reversal, title and unit into the time-mode settings, whatever mode
// the axis is in; decimals and range are not kept. Meant for axes that show time.
void RescaleAndStoreOptions(CDataAxisTimeFrequency& axis);

}  // namespace lumivo
