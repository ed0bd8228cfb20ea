/*
 * Holds the help texts of the expression language's functions in four constant tables, grouped by
 * what the functions work on, and finds an entry by function name. An entry gives the name, the
 * argument list as the user would type it, and a description. The tables are fixed at compile time
 * and never change, so they can be read from several threads and during static initialisation
 * without a lock. FindFunctionHelp goes through the tables in turn and hands out a pointer into
 * one of them.
 */
#include "FunctionHelpTable.h"

namespace lumivo {

namespace {

// These argument texts are shared by several entries, so rewording one changes the help of every
// function that uses it. They are views of string literals, which live as long as the program, so
// the entries can hold them without copying.
constexpr std::string_view kAngle = "(a), with a as an angle in radians";
constexpr std::string_view kX = "(x)";
constexpr std::string_view kVariadic = "(.. , .. , ...)";
// Spectrum indices count from 0, unlike the sample numbers of the FromTo functions, which count
// from 1.
constexpr std::string_view kIndexRange = "(start,end), given as indices within the data array";
constexpr std::string_view kWavelengthRange = "(start,end), given as wavelength in nm";
constexpr std::string_view kVar = "(\"var\"), the string of a measured variable in quotation marks";
constexpr std::string_view kVarFromTo =
    "(\"var\",start,end), the string of a measured variable in quotation marks";

}  // namespace

// The texts are shown to users as they are, spelling included.
constinit const std::array<FunctionHelpEntry, 25> MathFunctionHelp = {{
    {"tan", kAngle, "tangens function"},
    {"sin", kAngle, "sinus function"},
    {"cos", kAngle, "cosine function"},
    {"atan", kAngle, "arcus tangens function"},
    {"asin", kAngle, "arcus sinus function"},
    {"acos", kAngle, "arcus cosine function"},
    {"sinh", kAngle, "hyperbolic sine function"},
    {"cosh", kAngle, "hyperbolic cosine"},
    {"tanh", kAngle, "hyperbolic tangens function"},
    {"asinh", kAngle, "hyperbolic arcus sine function"},
    {"acosh", kAngle, "hyperbolic arcus cosine function"},
    {"atanh", kAngle, "hyperbolic arcur tangens function"},
    {"log2", kX, "logarithm of x to the base 2"},
    {"log10", kX, "logarithm of x to the base 10"},
    {"log", kX, "logarithm of x to base e(2.71828...)"},
    {"ln", kX, "logarithm of x to base e(2.71828...)"},
    {"exp", kX, "e raised to the power of x"},
    {"sqrt", kX, "square root of x"},
    {"sign", kX, "sign function - 1 if x < 0; 1 if x > 0"},
    {"rint", kX, "round x to nearest integer"},
    {"abs", kX, "absolute value of x"},
    {"min", kVariadic, "minimum of all arguments"},
    {"max", kVariadic, "maximum of all arguments"},
    {"sum", kVariadic, "sum of all arguments"},
    {"avg", kVariadic, "mean value of all arguments"},
}};

// The range ends may come in either order and are clipped to the spectrum: with 1024 samples,
// (2000,1000) sums samples 1000 to 1023. The power forms multiply that sum by the repetition rate,
// so 1e-9 J at 80e6 Hz gives 0.08 W, and they return 0 when the rate is not positive.
constinit const std::array<FunctionHelpEntry, 4> FieldFunctionHelp = {{
    {"MEnergySpec", kIndexRange, "integrates the energy in the given spectral range, result given in Joule"},
    {"MEnergySpecWLnm", kWavelengthRange,
     "integrates the energy in the given spectral range, result given in Joule"},
    {"MPowerSpec", kIndexRange,
     "integrates the average power in the given spectral range, result given in Watt"},
    {"MPowerSpecWLnm", kWavelengthRange,
     "integrates the average power in the given spectral range, result given in Watt"},
}};

// Deviation and Moment differ in their divisor: for the samples 1, 2, 3, 4 the squared deviations
// add up to 5, so sqrt(Moment(var,2)) is sqrt(5/4), about 1.118, while Deviation is sqrt(5/3),
// about 1.291. The declared size must follow the list: a surplus entry does not compile, but a
// missing one leaves a blank entry at the end.
constinit const std::array<FunctionHelpEntry, 10> ArrayFunctionHelp = {{
    {"Min", kVar,
     "returns the minimum of the evaluated variable \"var\" along the propagation, example: Min(\"M86\") "
     "returns the minimum of the measured variable M86"},
    {"Max", kVar,
     "returns the maximum of the evaluated variable \"var\" along the propagation, example: Max(\"M86\") "
     "returns the maximum of the measured variable M86"},
    {"MinFromTo", kVarFromTo,
     "returns the minimum of the evaluated variable \"var\" from sample start to sample end, counted from 1, "
     "along the propagation, example: MinFromTo(\"M86\",1,10) returns the minimum of the measured variable "
     "M86 in its first ten samples"},
    {"MaxFromTo", kVarFromTo,
     "returns the maximum of the evaluated variable \"var\" from sample start to sample end, counted from 1, "
     "along the propagation, example: MaxFromTo(\"M86\",1,10) returns the maximum of the measured variable "
     "M86 in its first ten samples"},
    {"Mean", kVar,
     "returns the mean of the evaluated variable \"var\" along the propagation, example: Mean(\"M86\") "
     "returns the mean of the measured variable M86"},
    {"Sum", kVar,
     "returns the sum of the evaluated variable \"var\" along the propagation, example: Sum(\"M86\") "
     "returns the sum of the measured variable M86"},
    {"Deviation", kVar,
     "returns the deviation of the variable \"var\" from its mean value. Note: It is evaluated by using the "
     "n-1 rule."},
    {"ElementRatio", kVar,
     "returns the quotient (ratio) of the variable v to the previous one along the measured propagation "
     "direction z (or frame z), so essentialla v[z] / v[z-1]. Note: The first value does not have a "
     "predecessor, so its value is zero."},
    {"ElementDiff", kVar,
     "returns the difference of the variable v to the previous one along the measured propagation "
     "direction z (or frame z), so essentialla v[z]-v[z-1]. Note: The first value does not have a "
     "predecessor, so its value is zero."},
    {"Moment", "(\"var\",n), the string of a measured variable in quotation marks for the n-th moment.",
     "returns the n-th central moment. n can be a real number. Example: sqrt(Moment(\"M86\",2.0)) returns "
     "the deviation of M86, however, with the 1/n instead 1/(n-1) for the variance."},
}};

// StepT tests a plain number, whereas Step tests the current sample of a recorded series. Where
// that series has no such sample it counts as 0, so Step("M1",1) gives 0 but Step("M1",0) gives 1.
constinit const std::array<FunctionHelpEntry, 5> AdditionalFunctionHelp = {{
    {"Rand", "(), no argument", "random value between 0 and 1, uniform distribution"},
    {"Rand_sd", "(sd), standard deviation",
     "random value from gaussian distribution with given standard deviation, zero mean"},
    {"VoigtT",
     "(t,intensity,center,Gauss_FWHM,Lorentzian_FWHM) with t in fs, intensity in a.u., center in THz, FWHM "
     "in THz.",
     "calculates the inverse Fourier Transform of the Voigt profile, thus, its time domain description (used "
     "e.g. for the definition of the fused silica multi-tone Raman gain)"},
    {"StepT", "(x)", "returns 0.0 of x<0 and 1.0 for x >= 0)"},
    {"Step", "(\"var\",x0), the string of a measured variable in quotation marks",
     "returns 0.0 of var<x0 and 1.0 for var >= x0), example: Step(\"M1\",1)"},
}};

// The name must match exactly, including case, because names differ by case alone across the
// tables: "min" finds the function over its arguments, "Min" the one over a recorded series. A
// name with its parenthesis, such as "Min(", finds nothing and gives null, so callers must check
// the result. A pointer that is returned stays valid for the whole run and is not to be freed.
const FunctionHelpEntry* FindFunctionHelp(std::string_view name) {
    // Generic because each table has its own size and therefore its own array type. Entries are
    // taken by reference, so the address returned is that of the table's entry and not of a local
    // copy.
    const auto search = [name](const auto& entries) -> const FunctionHelpEntry* {
        for (const FunctionHelpEntry& e : entries)
            if (e.name == name) return &e;
        return nullptr;
    };
    if (const auto* e = search(MathFunctionHelp)) return e;
    if (const auto* e = search(FieldFunctionHelp)) return e;
    if (const auto* e = search(ArrayFunctionHelp)) return e;
    return search(AdditionalFunctionHelp);
}

}  // namespace lumivo
