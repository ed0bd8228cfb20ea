#pragma once
// Results of a rate-equation gain element in its parameter set, for the tests of the results window.

#include <gtest/gtest.h>

#include <vector>

#include "CNLSEParameter.h"

namespace lumivo::testing {

// Positions 0 and 2 m with an inversion of 0.25 and 0.75; forward pump 1 from 10 W to 5 W, no
// backward pump; one signal channel, forward from 1.25 W to 2.5 W.
inline void FillTwoPositionResults(CNLSEParameter& set) {
    set.inversion.SetSize(2);
    set.inversion.sample_axis.Set(2, 0.0, 2.0, "position", "m", 0, 2, 1.0, 0.5, 0);
    set.inversion.SetValue(0, 0.25, 0.0);
    set.inversion.SetValue(1, 0.75, 0.0);
    const auto fill = [](CMapBuffer& m, int columns, std::vector<double> values) {
        ASSERT_TRUE(m.Allocate(2, columns));
        for (int i = 0; i < 2 * columns; ++i) m.m_data[i] = values[static_cast<size_t>(i)];
    };
    fill(set.pump_power_forward, 5, {10, 0, 0, 0, 0, 5, 0, 0, 0, 0});
    fill(set.pump_power_backward, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    fill(set.re_result_first, 1, {1.25, 2.5});
}

}  // namespace lumivo::testing
