#pragma once
// What the formula help lists, apart from the grid that shows it: the parser's constants, its
// functions sorted into the four help tables, and its variables as measured values or element
// parameters, each group with its title and rows.

#include <array>
#include <string>
#include <vector>

namespace lumivo {

// The groups in the order they are listed (and their check boxes are shown).
enum ParserHelpGroup {
    kHelpConstants,
    kHelpMathFunctions,
    kHelpFieldFunctions,
    kHelpArrayFunctions,
    kHelpSpecialFunctions,
    kHelpMeasuredValues,
    kHelpPropagationParameters,
    kParserHelpGroupCount
};

struct ParserHelpRow {
    std::string name;         // what to write in an expression
    std::string value;        // the arguments of a function, the value of a constant or variable
    std::string description;  // shown when the row is chosen
    int lines = 1;            // height a function row asks for its description
};

struct ParserHelpGroups {
    std::array<std::string, kParserHelpGroupCount> title;
    std::array<std::vector<ParserHelpRow>, kParserHelpGroupCount> rows;
};

struct NamedValue {
    std::string name;
    double value = 0.0;
};

// Rows in ascending order of the names within each group. Functions that no help table describes
// (Ramp, atan2) are left out; the function groups' titles carry their row counts. Variables whose
// name holds a measured-value id "M<i>" are measured values (M12_0 is row 12), all others are
// propagation parameters (P<j>, its "_0" twin, a, b, c), described from the measured-value table
// and the parameter table of a new parameter set.
ParserHelpGroups BuildParserHelpGroups(const std::vector<NamedValue>& constants,
                                       const std::vector<std::string>& functions,
                                       const std::vector<NamedValue>& variables);

}  // namespace lumivo
