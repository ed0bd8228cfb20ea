/*
 * Walks the samples pairwise, spreads each segment over its columns and keeps the height of
 * largest magnitude per column.
 */
#include "CurveColumns.h"

#include <algorithm>
#include <cstdlib>

#include "CommonUtilities.h"
#include "SafeConvert.h"

namespace lumivo {

void ReduceToColumns(const double* values, int count, int width, int zero, bool reversed, std::vector<int>& columns) {
    columns.assign(std::max(width, 0), 0);
    if (width <= 0 || count < 2) return;
    // The absolute value keeps the clamp bounds in order when zero is negative.
    const double limit = 4.0 * std::abs(zero);
    auto height = [&](double v) {
        if (v != v) return 0;
        return SaturatingToInt(std::clamp(v * zero, -limit, limit));
    };
    const int span = count - 1;
    int yb = height(values[0]);
    int c1 = MulDiv(0, width - 1, span);
    for (int k = 0; k < span; ++k) {
        const int ya = yb;
        yb = height(values[k + 1]);
        // Each segment starts in the column where the one before ended.
        const int c0 = c1;
        // With 3 samples on 5 columns the segments cover 0..2 and 2..4; the last one ends at width
        // - 1, so the index stays inside columns.
        c1 = MulDiv(k + 1, width - 1, span);
        const int steps = c1 - c0;
        for (int g = 0; g <= steps; ++g) {
            const int y = steps == 0 ? ya : ya + static_cast<int>(static_cast<long long>(yb - ya) * g / steps);
            const int c = reversed ? width - 1 - (c0 + g) : c0 + g;
            // On equal magnitude the earlier height stays.
            if (std::abs(y) > std::abs(columns[c])) columns[c] = y;
        }
    }
}

}  // namespace lumivo
