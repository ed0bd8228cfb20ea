/*
 * Turns a parser's constants, functions and variables into titled, sorted rows for the formula
 * help. Each list is sorted as a copy and its rows are appended in that order, so every group ends
 * up sorted without a sort of its own. Functions are placed by looking their names up in four help
 * tables, variables by the ids inside their names. The titles come last because four of them carry
 * row counts.
 */
#include "ParserHelpGroups.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "FunctionHelpTable.h"
#include "NumberText.h"

namespace lumivo {

namespace {

// Every description gets one line, and one more for each full 60 characters.
constexpr size_t kCharactersPerLine = 60;

// Counts UTF-8 characters, not bytes, by skipping bytes of the form 10xxxxxx: "µm" is three bytes
// but counts as 2.
size_t CharacterCount(std::string_view utf8) {
    return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;  // not a continuation byte
    }));
}

// Both overloads must stand above SortedByName: for a std::string, argument-dependent lookup
// searches only namespace std and would not find one declared later.
const std::string& NameOf(const std::string& name) { return name; }
const std::string& NameOf(const NamedValue& item) { return item.name; }

template <typename T>
std::vector<T> SortedByName(std::vector<T> items) {
    // Compares by character code, so upper-case names come before lower-case ones: "Z" precedes
    // "a".
    std::sort(items.begin(), items.end(), [](const T& a, const T& b) { return NameOf(a) < NameOf(b); });
    return items;
}

// Adds at most one row, for the table's first entry of that name, and nothing when there is none.
// The caller tries each table in turn, so a name described in two tables gets a row in both
// groups.
template <size_t N>
void AddFunctionRow(const std::array<FunctionHelpEntry, N>& table, const std::string& name,
                    std::vector<ParserHelpRow>& rows) {
    for (const FunctionHelpEntry& entry : table) {
        if (entry.name != name) continue;
        // Integer division: 59 characters give 1 line, 60 give 2 and 125 give 3.
        rows.push_back({name, std::string(entry.signature), std::string(entry.description),
                        static_cast<int>(CharacterCount(entry.description) / kCharactersPerLine) + 1});
        return;
    }
}

// The last index whose "<letter><index>" occurs in the name, or -1: M1 and M12 both occur in
// "M12_0", and the row is 12.
int LastIdIn(const std::string& name, char letter, int count) {
    // The indices rise, so the last match is the largest. It stays below count, which lets callers
    // use it directly as a table index, with -1 as the only other result.
    int found = -1;
    for (int i = 0; i < count; ++i)
        if (name.find(letter + std::to_string(i)) != std::string::npos) found = i;
    return found;
}

// The tables the variables are described from, made only when there are variables.
struct VariableTexts {
    CMeasuredValueTable measured;
    CNLSEParameter parameters;
};

}  // namespace

ParserHelpGroups BuildParserHelpGroups(const std::vector<NamedValue>& constants,
                                       const std::vector<std::string>& functions,
                                       const std::vector<NamedValue>& variables) {
    ParserHelpGroups groups;

    for (const NamedValue& constant : SortedByName(constants))
        groups.rows[kHelpConstants].push_back({constant.name, FormatShortestDouble(constant.value), {}, 1});

    for (const std::string& name : SortedByName(functions)) {
        AddFunctionRow(MathFunctionHelp, name, groups.rows[kHelpMathFunctions]);
        AddFunctionRow(FieldFunctionHelp, name, groups.rows[kHelpFieldFunctions]);
        AddFunctionRow(ArrayFunctionHelp, name, groups.rows[kHelpArrayFunctions]);
        AddFunctionRow(AdditionalFunctionHelp, name, groups.rows[kHelpSpecialFunctions]);
    }

    std::unique_ptr<VariableTexts> texts;
    // texts stays null without variables, but then the loop below, its only user, does not run
    // either.
    if (!variables.empty()) texts = std::make_unique<VariableTexts>();
    for (const NamedValue& variable : SortedByName(variables)) {
        std::string label, category, displayName, unit;
        const int measured = LastIdIn(variable.name, 'M', kMeasuredRowCount);
        if (measured >= 0) {
            label = texts->measured.description[measured];
            category = "Data or measured value.";
            displayName = texts->measured.name[measured];
            unit = texts->measured.unit[measured];
        }
        // Tested even after a measured id was found: a name holding both ids takes its texts from
        // the parameter, yet is still listed under the measured values.
        const int parameter = LastIdIn(variable.name, 'P', CNLSEParameter::kParameterCount);
        if (parameter >= 0) {
            label = texts->parameters.GetName(parameter);
            category = "This is a NLSE parameter.";
            displayName = label;
            unit = texts->parameters.GetUnit(parameter);
        }
        // These names hold neither id, so label, category and unit stay empty and the description
        // is a single space.
        if (variable.name == "a" || variable.name == "b" || variable.name == "c")
            displayName = "free parameter";
        // The unit follows the number directly, so any gap must be part of the unit text. For "a"
        // with the value 0.5 the column reads "0.5 (free parameter)".
        ParserHelpRow row{variable.name, FormatC("%g", variable.value) + unit + " (" + displayName + ")",
                          label + " " + category, 1};
        // The measured id alone picks the group; a variable with no known id lands among the
        // propagation parameters.
        groups.rows[measured >= 0 ? kHelpMeasuredValues : kHelpPropagationParameters].push_back(
            std::move(row));
    }

    // Set after the loops above, since the counts are taken from the finished rows.
    groups.title[kHelpConstants] = "constants";
    groups.title[kHelpMathFunctions] =
        FormatC("Math Functions (%d)", static_cast<int>(groups.rows[kHelpMathFunctions].size()));
    groups.title[kHelpFieldFunctions] = FormatC("Field Functions (%d) on current temporal or spectral field",
                                                static_cast<int>(groups.rows[kHelpFieldFunctions].size()));
    groups.title[kHelpArrayFunctions] = FormatC("Array Functions (%d) on measurements along propagation",
                                                static_cast<int>(groups.rows[kHelpArrayFunctions].size()));
    groups.title[kHelpSpecialFunctions] =
        FormatC("Additional Math and Special Functions (%d)",
                static_cast<int>(groups.rows[kHelpSpecialFunctions].size()));
    groups.title[kHelpMeasuredValues] = "Measured Values";
    groups.title[kHelpPropagationParameters] = "Propagation Parameter";
    return groups;
}

}  // namespace lumivo
