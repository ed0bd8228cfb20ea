// The ranges dialogs check their fields against, and the texts that ask for a value inside one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ValueRange.h"

namespace lumivo {
namespace {

// An infinite value is refused even by GreaterThan(0), which has no upper end, so Contains cannot
// be a plain comparison with the low end. Negative zero equals zero in a comparison, which is why
// an open end at 0 refuses both. NaN makes ordered comparisons false, so a check written as "not
// below 1" would let it in.
TEST(ValueRange, EndsAreOpenOrClosedAndNoNumberIsNeverInside) {
    struct Case {
        CValueRange range;
        double value;
        bool inside;
    };
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{CValueRange::GreaterThan(0), 0.0, false}, Case{CValueRange::GreaterThan(0), -0.0, false},
                          Case{CValueRange::GreaterThan(0), 1e-300, true}, Case{CValueRange::GreaterThan(0), inf, false},
                          Case{CValueRange::AtLeast(0), 0.0, true}, Case{CValueRange::AtLeast(0), -1e-300, false},
                          Case{CValueRange::AtLeast(1), nan, false}, Case{CValueRange::Between(0, 100), 100.0, true},
                          Case{CValueRange::Between(0, 100), 100.5, false},
                          Case{CValueRange::GreaterThanAtMost(0, 1), 1.0, true},
                          Case{CValueRange::GreaterThanAtMost(0, 1), 0.0, false},
                          Case{CValueRange::GreaterThanAtMost(0, 1), 1.0000001, false}})
        EXPECT_EQ(c.range.Contains(c.value), c.inside) << c.value;
}

// Passing true turns "a number" into "an integer" and leaves the rest of the sentence to the kind
// of range. The 1e6 end must appear as 1000000, not in exponent form.
TEST(ValueRange, RefusalTextsNameTheRange) {
    EXPECT_EQ(CValueRange::GreaterThan(0).RefusalText(), "Enter a number greater than 0.");
    EXPECT_EQ(CValueRange::AtLeast(1).RefusalText(true), "Enter an integer of at least 1.");
    EXPECT_EQ(CValueRange::Between(0, 1e6).RefusalText(), "Enter a number between 0 and 1000000.");
    EXPECT_EQ(CValueRange::GreaterThanAtMost(0, 1).RefusalText(), "Enter a number greater than 0 and at most 1.");
}

}  // namespace
}  // namespace lumivo
