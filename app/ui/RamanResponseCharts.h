#pragma once
// The delayed Raman response of an element as its dialog charts it: the response h_R over the delay
// t − t' (fs) and the Raman gain over the frequency offset (THz), either the material gain g_R (m/W)
// or, convolved with the current spectrum, the gain the field sees (1/m). And the response presets
// that set NLSE_HR and n2 together.

#include <array>

#include "CChartModel.h"

namespace lumivo {

class CDataArrayComplex;
class CNLSEParameter;

// Prepares the set's Raman arrays against a copy of the field (the set keeps them, NLSE_HR is left as
// it is) and charts them anew: series "h(t)_r" and "h(t)_i" over t − t' in fs, "g(f)_r" and "g(f)_i"
// over the frequency offset in THz, each over a fixed axis of the field's window. Without a field
// both charts keep their four series empty and nothing else.
void BuildRamanResponseCharts(CNLSEParameter& parameter, const CDataArrayComplex* field, bool convolution,
                              CChartModel& time, CChartModel& spectrum);

struct CRamanPreset {
    const char* label;
    const char* response;  // NLSE_HR, t in fs
    const char* n2;        // expression of row 5
};

// Items 1 to 4 of the preset list; item 0 ("select") sets nothing.
extern const std::array<CRamanPreset, 4> kRamanPresets;

// Sets NLSE_HR and n2 of the preset of list item `item` (1 to 4); other items change nothing.
void ApplyRamanPreset(CNLSEParameter& parameter, int item);

}  // namespace lumivo
