/*
 * Checks the four function help tables against the functions that the formula parser defines, so
 * that a function added on one side only makes a test fail. One test joins the tables and compares
 * their names with the parser's list in both directions. The others go through the name lookup and
 * through fixed table positions, and pin exact names and texts. No state is shared between the
 * tests beyond the constant name list and the tables they read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "CFormulaParser.h"
#include "FunctionHelpTable.h"

using namespace lumivo;

namespace {

// Used only to keep these names out of MathFunctionHelp. The comparison is by exact spelling, so
// "Min" here does not exclude a "min" there.
const std::vector<std::string> kOwnFunctions = {
    "StepT",        "Step", "MEnergySpec", "MEnergySpecWLnm", "MPowerSpec", "MPowerSpecWLnm",
    "VoigtT",       "Mean", "Sum",         "Moment",          "Deviation",  "Min",
    "Max",          "Rand", "Rand_sd",     "MinFromTo",       "MaxFromTo",  "ElementDiff",
    "ElementRatio", "Ramp"};

// Joins copies of the tables into one list, so a name that appears in two different tables is
// found as well as one repeated within a table.
std::vector<FunctionHelpEntry> AllEntries() {
    std::vector<FunctionHelpEntry> all;
    for (const auto& e : MathFunctionHelp) all.push_back(e);
    for (const auto& e : FieldFunctionHelp) all.push_back(e);
    for (const auto& e : ArrayFunctionHelp) all.push_back(e);
    for (const auto& e : AdditionalFunctionHelp) all.push_back(e);
    return all;
}

TEST(FunctionHelpTableTest, CoversEveryDefinedFunctionButAtan2AndRampOnce) {
    const std::vector<FunctionHelpEntry> all = AllEntries();
    // 44 entries plus the two functions without help make the 46 names the parser must define; a
    // new documented function means raising this number.
    ASSERT_EQ(all.size(), 44u);
    // The set holds views into the entries of all, which is declared first and so outlives it.
    std::set<std::string_view> names;
    for (const auto& e : all) {
        EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
        EXPECT_FALSE(e.signature.empty()) << e.name;
        EXPECT_FALSE(e.description.empty()) << e.name;
    }

    const CFormulaParser parser;
    std::vector<std::string> defined = parser.GetFunctionNames();
    for (const std::string& name : defined) {
        const bool documented = FindFunctionHelp(name) != nullptr;
        // Fails both ways: when another function has no help, and when atan2 or Ramp gains an
        // entry.
        EXPECT_EQ(documented, name != "atan2" && name != "Ramp") << name;
    }
    // Every standard entry names a standard function, not an own one.
    for (const auto& e : MathFunctionHelp) {
        const std::string name(e.name);
        EXPECT_NE(std::find(defined.begin(), defined.end(), name), defined.end()) << name;
        EXPECT_EQ(std::find(kOwnFunctions.begin(), kOwnFunctions.end(), name), kOwnFunctions.end()) << name;
    }
    // The loop over defined cannot notice help for a name the parser does not know; such an entry
    // would make this count too large.
    EXPECT_EQ(names.size() + 2, defined.size());
}

// "min" and "Min" are separate functions with their own texts, so the lookup must not fold case.
// Unknown and empty names give a null pointer.
TEST(FunctionHelpTableTest, LooksNamesUpExactly) {
    const FunctionHelpEntry* lower = FindFunctionHelp("min");
    const FunctionHelpEntry* upper = FindFunctionHelp("Min");
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(lower->description, "minimum of all arguments");
    EXPECT_EQ(upper->signature, "(\"var\"), the string of a measured variable in quotation marks");
    EXPECT_EQ(FindFunctionHelp("MIN"), nullptr);
    EXPECT_EQ(FindFunctionHelp("Ramp"), nullptr);
    EXPECT_EQ(FindFunctionHelp(""), nullptr);
}

// Pins positions as well as texts, so reordering a table fails here even if its content is
// unchanged.
TEST(FunctionHelpTableTest, TextsAreShownAsTheyAre) {
    EXPECT_EQ(MathFunctionHelp.front().name, "tan");
    EXPECT_EQ(MathFunctionHelp.back().name, "avg");
    EXPECT_EQ(FieldFunctionHelp[1].name, "MEnergySpecWLnm");
    EXPECT_EQ(ArrayFunctionHelp[7].name, "ElementRatio");
    EXPECT_EQ(AdditionalFunctionHelp[2].name, "VoigtT");

    // Expected texts are compared character for character, spelling and punctuation included, so
    // any edit to a listed help text must be repeated here. Adjacent literals join into one
    // string; where they are split has no effect.
    const struct {
        const char* name;
        const char* signature;
        const char* description;
    } cases[] = {
        {"atanh", "(a), with a as an angle in radians", "hyperbolic arcur tangens function"},
        {"cosh", "(a), with a as an angle in radians", "hyperbolic cosine"},
        {"sign", "(x)", "sign function - 1 if x < 0; 1 if x > 0"},
        {"ln", "(x)", "logarithm of x to base e(2.71828...)"},
        {"MPowerSpec", "(start,end), given as indices within the data array",
         "integrates the average power in the given spectral range, result given in Watt"},
        {"Deviation", "(\"var\"), the string of a measured variable in quotation marks",
         "returns the deviation of the variable \"var\" from its mean value. Note: It is evaluated by using "
         "the n-1 rule."},
        {"ElementDiff", "(\"var\"), the string of a measured variable in quotation marks",
         "returns the difference of the variable v to the previous one along the measured propagation "
         "direction z (or frame z), so essentialla v[z]-v[z-1]. Note: The first value does not have a "
         "predecessor, so its value is zero."},
        {"Moment", "(\"var\",n), the string of a measured variable in quotation marks for the n-th moment.",
         "returns the n-th central moment. n can be a real number. Example: sqrt(Moment(\"M86\",2.0)) "
         "returns "
         "the deviation of M86, however, with the 1/n instead 1/(n-1) for the variance."},
        {"VoigtT",
         "(t,intensity,center,Gauss_FWHM,Lorentzian_FWHM) with t in fs, intensity in a.u., center in THz, "
         "FWHM in THz.",
         "calculates the inverse Fourier Transform of the Voigt profile, thus, its time domain description "
         "(used e.g. for the definition of the fused silica multi-tone Raman gain)"},
        {"StepT", "(x)", "returns 0.0 of x<0 and 1.0 for x >= 0)"},
        {"Step", "(\"var\",x0), the string of a measured variable in quotation marks",
         "returns 0.0 of var<x0 and 1.0 for var >= x0), example: Step(\"M1\",1)"},
        {"Rand", "(), no argument", "random value between 0 and 1, uniform distribution"},
    };
    for (const auto& c : cases) {
        const FunctionHelpEntry* e = FindFunctionHelp(c.name);
        // Ends the whole test at the first missing name, because e is dereferenced next; later
        // cases are then not checked.
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(e->signature, c.signature) << c.name;
        EXPECT_EQ(e->description, c.description) << c.name;
    }
}

}  // namespace
