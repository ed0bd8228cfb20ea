#pragma once
// The values a quantity can take, as a dialog checks a field against them: an interval whose ends
// are open or closed (an end may be infinite), and the text that asks for a value inside it.

#include <limits>
#include <string>

namespace lumivo {

class CValueRange {
public:
    // [minimum, maximum]
    static constexpr CValueRange Between(double minimum, double maximum) { return {minimum, true, maximum, true}; }
    // [minimum, ∞)
    static constexpr CValueRange AtLeast(double minimum) { return {minimum, true, kInfinity, false}; }
    // (minimum, ∞)
    static constexpr CValueRange GreaterThan(double minimum) { return {minimum, false, kInfinity, false}; }
    // (minimum, maximum]
    static constexpr CValueRange GreaterThanAtMost(double minimum, double maximum) { return {minimum, false, maximum, true}; }

    // Whether value lies inside; a value that is not a number never does, nor an infinite one.
    bool Contains(double value) const;
    // "Enter a number greater than 0.", "Enter a number between 0 and 100.", "Enter a number of at
    // least 1.", "Enter a number greater than 0 and at most 1."; "an integer" in place of "a number"
    // for integer fields.
    std::string RefusalText(bool integer = false) const;

    double minimum;
    bool minimumIncluded;
    double maximum;
    bool maximumIncluded;

private:
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr CValueRange(double lo, bool loIncluded, double hi, bool hiIncluded)
        : minimum(lo), minimumIncluded(loIncluded), maximum(hi), maximumIncluded(hiIncluded) {}
};

}  // namespace lumivo
