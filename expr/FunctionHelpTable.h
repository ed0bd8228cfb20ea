#pragma once
// The help texts of the expression language's functions, in four groups: the expression parser's
// standard functions, the functions on the current spectrum, those on the recorded series of measured
// values and the remaining own ones. The parser help lists each function a parser defines with the
// signature and description found here by exact, case-sensitive name ("min" and "Min" differ).
// atan2 and Ramp have no entry.

#include <array>
#include <string_view>

namespace lumivo {

struct FunctionHelpEntry {
    std::string_view name;
    std::string_view signature;
    std::string_view description;
};

extern const std::array<FunctionHelpEntry, 25> MathFunctionHelp;
extern const std::array<FunctionHelpEntry, 4> FieldFunctionHelp;
extern const std::array<FunctionHelpEntry, 10> ArrayFunctionHelp;
extern const std::array<FunctionHelpEntry, 5> AdditionalFunctionHelp;

// The entry of a function name in the four tables, or null.
const FunctionHelpEntry* FindFunctionHelp(std::string_view name);

}  // namespace lumivo
