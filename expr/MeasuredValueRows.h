#pragma once
// The fixed texts of the measured rows M0 to M92 of the measured-value table. The names and
// descriptions are shown to users and looked up by expressions exactly as they are, typos
// included, so they must not be corrected here.

#include "CMeasuredValueTable.h"

namespace lumivo {

struct MeasuredValueRowText {
    const char* name;
    const char* unit;
    const char* description;
};

extern const MeasuredValueRowText kMeasuredValueRowTexts[kMeasuredRowCount];

}  // namespace lumivo
