/*
 * Tests a number against an interval and words the request for a number inside it.
 */
#include "ValueRange.h"

#include <cmath>

#include "NumberText.h"

namespace lumivo {

bool CValueRange::Contains(double value) const {
    // Needed besides the comparisons: infinity would pass a closed infinite end.
    if (!std::isfinite(value)) return false;
    const bool aboveMinimum = minimumIncluded ? value >= minimum : value > minimum;
    const bool belowMaximum = maximumIncluded ? value <= maximum : value < maximum;
    return aboveMinimum && belowMaximum;
}

namespace {

// Whole numbers in full ("1000000", "2147483647"), others as short as they can be.
std::string LimitText(double value) {
    // Adding 0.0 turns negative zero into plain zero, so the text never reads "-0". Infinity fails
    // the size test and goes to the other formatter.
    if (std::fabs(value) < 1e15 && value == std::floor(value)) return FormatC("%.0f", value + 0.0);
    return FormatShortestDouble(value);
}

}  // namespace

std::string CValueRange::RefusalText(bool integer) const {
    const std::string lo = LimitText(minimum);
    const std::string hi = LimitText(maximum);
    const bool bounded = std::isfinite(maximum);
    std::string condition;
    // Only two closed finite ends read as "between". An open end needs its own words:
    // GreaterThanAtMost(0, 1) gives "greater than 0 and at most 1".
    if (minimumIncluded && bounded && maximumIncluded)
        condition = "between " + lo + " and " + hi;
    else if (!bounded)
        condition = (minimumIncluded ? "of at least " : "greater than ") + lo;
    else
        condition = (minimumIncluded ? "of at least " : "greater than ") + lo + " and " +
                    (maximumIncluded ? "at most " : "less than ") + hi;
    return std::string("Enter ") + (integer ? "an integer " : "a number ") + condition + ".";
}

}  // namespace lumivo
