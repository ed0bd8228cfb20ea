#pragma once
// Statistics of the adaptive step-size control over one element propagation; the solver
// updates them and every recording of measured values copies them into rows 62 to 70.

#include <cstdint>

namespace lumivo {

class CAdaptiveStepStats {
public:
    // Clears the extremes and the counters at the start of a propagation. local_error and dz
    // keep their last values until the next trial step sets them.
    void Reset();
    // Writes the nine members into rows 62 to 70 of a measured-value array (at least 71 long).
    void StoreMeasuredValues(double* values) const;

    double local_error_min = 0.0;  // row 70
    double local_error = 0.0;      // row 63
    double dz_min = 0.0;           // row 64
    double dz = 0.0;               // row 62
    int64_t dz_decreased = 0;      // row 65
    int64_t dz_increased = 0;      // row 66
    int64_t dz_halved = 0;         // row 67: trial steps rejected and retried with half the step
    int64_t dz_ok = 0;             // row 68
    int64_t dz_below_min = 0;      // row 69: a smaller step would have fallen below the minimum
};

}  // namespace lumivo
