/*
 * Checks the parser from text to number: which texts give a value, how names are bound to memory,
 * and what it does to state shared by the whole process. Names are bound by address, so a later
 * change of a value shows in the next evaluation without binding again, and the bound objects have
 * to live as long as they are used. A failure shows as 0, and a separate query tells it from a
 * real 0. The last tests run user-defined measurements over a table and evaluate formulas while a
 * second thread records.
 */
#include <gtest/gtest.h>
#include <muParser.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cmath>
#include <functional>
#include <locale>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CFormulaParser.h"
#include "CNLSEParameter.h"
#include "CValueSeries.h"
#include "RandomNumbers.h"
#include "FormulaTestSupport.h"
#include "IFormulaDocument.h"
#include "IMeasurementHost.h"

using namespace lumivo;
using lumivo::test::CurrentFormulaMeasuredValues;
using lumivo::test::CurrentFormulaSpectrum;

namespace {

// Each test builds its own parser, so bindings do not carry over. The spectrum and table pointers
// are process-wide, which is why some tests clear them.
class FormulaParserTest : public lumivo::test::FormulaStateTest {};

// ---- Evaluate ----------------------------------------------------------------------------------

TEST_F(FormulaParserTest, EveryFailureEvaluatesToZero) {
    CFormulaParser parser;
    EXPECT_EQ(parser.Evaluate(), 0.0) << "never given a text";
    EXPECT_EQ(parser.GetExpression(), "");

    // The texts that are not evaluated at all; results that are not finite; syntax and argument
    // errors; names that are not bound; UTF-8 outside the name characters ("µs").
    // clang-format off
    const char* const failures[] = {
        "", " ", "inf", "inf ",
        "1/0", "-1/0", "sqrt(-1)", "log(0)",
        "2*(", "1+", "sin(1,2)", "Min(M5)",
        "undefined_name+1", "M5", "a", "M5_0",
        "\xC2\xB5s",
    };
    // clang-format on
    for (const char* text : failures) {
        // A known good value comes first, so that a result left over from the previous text would
        // show as 3 instead of 0.
        parser.SetExpression("2+1");
        ASSERT_EQ(parser.Evaluate(), 3.0);
        parser.SetExpression(text);
        EXPECT_EQ(parser.Evaluate(), 0.0) << '"' << text << '"';
        // And each is told apart from a value of 0.
        EXPECT_FALSE(parser.Evaluates(text)) << '"' << text << '"';
    }
}

// A text that gives a value, 0 included, evaluates; what Evaluate then gives is that value.
TEST_F(FormulaParserTest, TellsAValueOfZeroFromAFailure) {
    CFormulaParser parser;
    // Covers a zero reached by underflow (1e-300*1e-300) and a text with two results separated by
    // a comma, which also counts as a value.
    for (const char* text : {"0", "0.0", "-0", "1-1", "0*_pi", "sin(0)", "2.5", "1e-300*1e-300", "1,0"}) {
        EXPECT_TRUE(parser.Evaluates(text)) << '"' << text << '"';
        // The query leaves its text set in the parser, so Evaluate can follow without
        // SetExpression.
        EXPECT_EQ(parser.Evaluate(), parser.EvaluateExpression(text)) << '"' << text << '"';
    }
    // A text the expression parser refuses before any evaluation, after one that evaluates.
    ASSERT_TRUE(parser.Evaluates("7"));
    EXPECT_FALSE(parser.Evaluates(std::string(30000, '1')));
}

// Asking whether a text evaluates changes nothing that a later evaluation sees: what an assignment
// wrote into a bound value (a parameter, a measured value) and the random numbers drawn are put back,
// whether the text evaluates or not.
TEST_F(FormulaParserTest, AskingWhetherATextEvaluatesChangesNoValue) {
    CNLSEParameter set;
    CMeasuredValueTable current;
    CMeasuredValueTable start;
    // Parameter values 0, 1 and 2 are bound as a, b and c. Row 5 is M5 in the current table and
    // M5_0 in the start table.
    set.value[0] = 1.0;
    set.value[1] = 2.0;
    current.value[5] = 3.0;
    start.value[5] = 4.0;
    CFormulaParser parser(&set);
    parser.DefineVariables(&set, nullptr, &current, &start, false);
    // The random numbers of a thread of its own (its Gaussian cache starts empty) from one seed,
    // after first.
    const auto drawsAfter = [](const std::function<void()>& first) {
        std::vector<double> draws;
        // Joined before the list is returned, because the thread writes into it by reference.
        std::thread([&] {
            SetUniformRandomSeed(4711);
            first();
            // Braces evaluate from left to right, so the order of the draws is fixed. Mixing
            // uniform and Gaussian draws shows a moved sequence as well as a cached Gaussian value
            // left behind.
            draws = {UniformRandom(), GaussianRandom(1.0), GaussianRandom(1.0), UniformRandom()};
        }).join();
        return draws;
    };
    const std::vector<double> undisturbed = drawsAfter([] {});
    // The two failing texts fail at different points: one assigns a and then divides by 0, the
    // other has an assignment and a draw but never parses to its end.
    const struct {
        const char* text;
        bool evaluates;
    } cases[] = {
        {"a=a+66", true},   {"b=7", true},          {"c=a*b", true},  {"M5=M5*3", true},
        {"M5_0=1", true},   {"(a=5)+1/0", false},   {"Rand()", true}, {"Rand_sd(1)", true},
        {"a=Rand_sd(2)", true}, {"(b=Rand())*2*(", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected answer, so the check below fails if the query
        // never stores one.
        bool evaluates = !c.evaluates;
        EXPECT_EQ(drawsAfter([&] { evaluates = parser.Evaluates(c.text); }), undisturbed);
        EXPECT_EQ(evaluates, c.evaluates);
        // These three are a, b and c. The text c=a*b would leave 2 in the third if it were not put
        // back.
        EXPECT_EQ(set.value[0], 1.0);
        EXPECT_EQ(set.value[1], 2.0);
        EXPECT_EQ(set.value[2], 0.0);
        EXPECT_EQ(current.value[5], 3.0);
        EXPECT_EQ(start.value[5], 4.0);
    }
    // Evaluating the text it was asked about does assign.
    ASSERT_TRUE(parser.Evaluates("a=a+66"));
    // 1 + 66 = 67 shows that the assignment ran once. Had the query left its own assignment in
    // place, the result would be 133.
    EXPECT_EQ(parser.Evaluate(), 67.0);
    EXPECT_EQ(set.value[0], 67.0);
}

// Plain numbers are read without the formula engine; they must give what the engine gives, and every
// other text still goes through it.
TEST_F(FormulaParserTest, PlainNumbersEvaluateAsTheFormulaEngineDoes) {
    // One parser takes the path that may skip the engine, the other sets the text and evaluates it
    // through the engine.
    CFormulaParser direct;
    CFormulaParser engine;
    // Beside plain numbers there are texts that only begin like one (1-2, 2e, 1e-3*2), one too
    // large for a double (1e400) and one that needs exact rounding in the last digit. The
    // comparison treats -0 and 0 as equal.
    for (const char* text : {"0.02", "-0.02", "1e-6", "2.5E+3", ".5", "1060", "-0", "1e400", "1-2", "2e", "1e-3*2",
                             "-1e-6", "3.0000000000000004"}) {
        engine.SetExpression(text);
        EXPECT_EQ(direct.EvaluateExpression(text), engine.Evaluate()) << text;
    }
}

TEST_F(FormulaParserTest, KeepsTheTextWithABlankAndEvaluatesItRepeatedly) {
    CFormulaParser parser;
    EXPECT_TRUE(parser.SetExpression("1+2*3^2"));
    // The stored text has one blank appended, so it is not equal to the text passed in. Code that
    // compares the two has to allow for that.
    EXPECT_EQ(parser.GetExpression(), "1+2*3^2 ");
    // The power binds first, then the product: 1 + 2 * 9 = 19. Evaluating does not use up the
    // text.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(parser.Evaluate(), 19.0);
    // Only exactly "inf" is special: other spellings are ordinary (failing) expressions.
    EXPECT_TRUE(parser.SetExpression("INF"));
    EXPECT_EQ(parser.Evaluate(), 0.0);
}

TEST_F(FormulaParserTest, RefusedTextIsContainedAndDoesNotEvaluateThePreviousOne) {
    CFormulaParser parser;
    parser.SetExpression("7");
    ASSERT_EQ(parser.Evaluate(), 7.0);
    // The expression parser refuses over-long texts in SetExpr itself, before any evaluation.
    const std::string tooLong(30000, '1');
    // Starts as true, so the false checked below can only come from the call.
    bool accepted = true;
    EXPECT_NO_THROW(accepted = parser.SetExpression(tooLong));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(parser.Evaluate(), 0.0);
    // A refusal drops the earlier text as well. If it were kept, Evaluate would still give 7 for a
    // text that was never accepted.
    EXPECT_EQ(parser.GetExpression(), "");
    // Through the evaluator interface as a parameter set uses it.
    EXPECT_EQ(parser.EvaluateExpression(tooLong), 0.0);
    // The refusal is not lasting: the same parser takes the next text.
    EXPECT_EQ(parser.EvaluateExpression("7"), 7.0);
}

TEST_F(FormulaParserTest, NumbersReadTheSameUnderADecimalCommaLocale) {
    // Copied into a string, because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    std::locale previousGlobal;
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    try {
        previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        // The C locale was already switched above, so it has to be put back before the test is
        // skipped.
        std::setlocale(LC_ALL, previousC.c_str());
        GTEST_SKIP() << "no C++ locale de_DE.UTF-8";
    }

    CFormulaParser parser;  // built under the comma locale too
    double x = 2.25;
    parser.DefineVariable("x", &x);
    // Under this locale a number read with the locale's rules would stop at the point. The max
    // case also needs the comma to remain the argument separator.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"1.5", 1.5}, {"1.5e-3*2", 3e-3}, {"max(1.5,2.5)", 2.5}, {"x*2", 4.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(parser.EvaluateExpression(c.text), c.value) << c.text;

    // Setting a named global C++ locale changes the C locale too, so the C setting is restored
    // last.
    std::locale::global(previousGlobal);
    std::setlocale(LC_ALL, previousC.c_str());
}

// ---- Bindings ----------------------------------------------------------------------------------

TEST_F(FormulaParserTest, BindsCurrentAndStartTablesByAddress) {
    CNLSEParameter set;
    CMeasuredValueTable current;
    CMeasuredValueTable start;
    current.value[5] = 3.0;
    // The P rows follow at offset 93, so P17 is row 110.
    current.value[93 + 17] = 0.5;  // P17
    start.value[5] = -2.0;
    CFormulaParser parser(&set);
    parser.DefineVariables(&set, nullptr, &current, &start, false);

    EXPECT_EQ(parser.EvaluateExpression("M5+1"), 4.0);
    current.value[5] = 7.0;
    EXPECT_EQ(parser.Evaluate(), 8.0) << "a changed value needs no new binding";
    EXPECT_EQ(parser.EvaluateExpression("M5_0"), -2.0);
    EXPECT_EQ(parser.EvaluateExpression("P17*4"), 2.0);
    EXPECT_EQ(CurrentFormulaMeasuredValues(), &current);

    // Only a start table: just the "_0" names exist.
    parser.DefineVariables(&set, nullptr, nullptr, &start, false);
    EXPECT_EQ(parser.EvaluateExpression("M5"), 0.0);
    EXPECT_EQ(parser.EvaluateExpression("M5_0"), -2.0);
    EXPECT_EQ(CurrentFormulaMeasuredValues(), nullptr);
}

TEST_F(FormulaParserTest, EvaluateAllRefreshesTheRowsInOrderThroughTheNewBindings) {
    CNLSEParameter set;
    CMeasuredValueTable current;
    CMeasuredValueTable start;
    current.value[5] = 3.0;
    start.value[5] = 10.0;
    set.expression[0] = "M5*2";
    set.expression[1] = "a+1";
    set.expression[2] = "M5_0+b";
    CFormulaParser parser(&set);
    // The last argument asks for the rows to be evaluated at once, after the names are bound.
    parser.DefineVariables(&set, nullptr, &current, &start, true);

    // Each row sees the results before it: 3 * 2 = 6, then 6 + 1 = 7, then 10 + 7 = 17. In another
    // order b would still be 0 when the third row reads it.
    EXPECT_EQ(set.value[0], 6.0);
    EXPECT_EQ(set.value[1], 7.0);
    EXPECT_EQ(set.value[2], 17.0);
    EXPECT_EQ(parser.EvaluateExpression("a+b+c"), 30.0);
    current.value[93] = 42.0;
    EXPECT_EQ(parser.EvaluateExpression("P0"), 42.0) << "P0 is the table's row, not a";
}

TEST_F(FormulaParserTest, WithoutAParameterSetNothingIsBoundButTheSpectrumIsSet) {
    CMeasuredValueTable current;
    CMeasuredValueTable other;
    current.value[5] = 3.0;
    CDataArrayComplex spectrum(4);
    // Serves as a marker: if the call below changed the process-wide table, this pointer would be
    // gone.
    SetFormulaMeasuredValues(&other);

    CFormulaParser parser;
    parser.DefineVariables(nullptr, &spectrum, &current, &current, true);
    EXPECT_EQ(parser.EvaluateExpression("M5"), 0.0);
    EXPECT_EQ(CurrentFormulaSpectrum(), &spectrum);
    EXPECT_EQ(CurrentFormulaMeasuredValues(), &other) << "left as it was";
    // The table is local, so the process-wide pointer has to let go of it before the test ends.
    SetFormulaMeasuredValues(nullptr);
}

TEST_F(FormulaParserTest, ProcessWidePointersNeverOutliveWhatTheyDesignate) {
    CNLSEParameter set;
    CDataArrayComplex spectrum(4);
    CMeasuredValueTable table;
    {
        CFormulaParser worker(&set);
        worker.DefineVariables(&set, &spectrum, &table, nullptr, false);
        ASSERT_EQ(CurrentFormulaSpectrum(), &spectrum);
        ASSERT_EQ(CurrentFormulaMeasuredValues(), &table);
    }
    EXPECT_EQ(CurrentFormulaSpectrum(), nullptr) << "the parser that bound them is gone";
    EXPECT_EQ(CurrentFormulaMeasuredValues(), nullptr);

    // A parser that lives on while a frame's spectrum and table go away: their owner lets go of them.
    CFormulaParser document(&set);
    {
        CDataArrayComplex frameSpectrum(4);
        CMeasuredValueTable frameTable;
        document.DefineVariables(&set, &frameSpectrum, &frameTable, nullptr, false);
        // Forgetting compares addresses, so an owner can only withdraw its own object.
        ForgetFormulaSpectrum(&spectrum);  // not the one bound: no effect
        EXPECT_EQ(CurrentFormulaSpectrum(), &frameSpectrum);
        // Must come before the scope ends: the parser outlives both objects and would leave the
        // pointers dangling.
        ForgetFormulaSpectrum(&frameSpectrum);
        ForgetFormulaMeasuredValues(&frameTable);
    }
    EXPECT_EQ(CurrentFormulaSpectrum(), nullptr);
    EXPECT_EQ(CurrentFormulaMeasuredValues(), nullptr);

    // A newer binding by another parser is not taken away when an older parser dies.
    auto older = std::make_unique<CFormulaParser>(&set);
    older->DefineVariables(&set, &spectrum, &table, nullptr, false);
    CMeasuredValueTable newerTable;
    document.DefineVariables(&set, nullptr, &newerTable, nullptr, false);
    // A dying parser clears a pointer only while it still designates what that parser bound.
    // Without this check the newer table would be lost here.
    older.reset();
    EXPECT_EQ(CurrentFormulaMeasuredValues(), &newerTable);
}

TEST_F(FormulaParserTest, CreatingAParserClearsTheSpectrum) {
    CDataArrayComplex spectrum(4);
    SetFormulaSpectrum(&spectrum);
    CFormulaParser parser;
    EXPECT_EQ(CurrentFormulaSpectrum(), nullptr);
    EXPECT_EQ(parser.EvaluateExpression("MEnergySpec(0,10)"), 0.0);
}

// Owns the spectrum it hands out, so the test can compare the bound address with the member.
class FakeDocument : public IFormulaDocument {
public:
    CDataArrayComplex* GetCurrentSpectrum() override { return &spectrum; }
    CDataArrayComplex spectrum{4};
};

// Returns references to its own tables. They are bound by address, so the pane has to outlive
// their use.
class FakePane : public IMeasurementHost {
public:
    CMeasuredValueTable& GetStartTable() override { return start; }
    CMeasuredValueTable& GetCurrentTable() override { return current; }
    CMeasuredValueTable start;
    CMeasuredValueTable current;
};

TEST_F(FormulaParserTest, UpdateFromDocumentBindsTheDocumentSpectrumAndThePaneTables) {
    CNLSEParameter set;
    set.expression[0] = "M5+M5_0";
    FakeDocument document;
    FakePane pane;
    pane.current.value[5] = 2.0;
    pane.start.value[5] = 0.5;
    // The docked pane is process-wide. The previous one is kept here and put back at the end.
    IMeasurementHost* previous = SetDockedMeasurementPane(&pane);

    CFormulaParser parser(&set);
    parser.UpdateFromDocument(&document, &set);
    // 2 + 0.5: the current table supplies M5 and the start table M5_0.
    EXPECT_EQ(set.value[0], 2.5) << "rows are evaluated";
    EXPECT_EQ(CurrentFormulaSpectrum(), &document.spectrum);
    EXPECT_EQ(CurrentFormulaMeasuredValues(), &pane.current);

    // Without a document the bindings stay.
    parser.UpdateFromDocument(nullptr, &set);
    EXPECT_EQ(parser.EvaluateExpression("M5_0"), 0.5);
    EXPECT_EQ(CurrentFormulaSpectrum(), &document.spectrum);

    // Without a pane no table is bound.
    SetDockedMeasurementPane(nullptr);
    // The rows are evaluated again with M5 and M5_0 unknown, so row 0 fails and a drops from 2.5
    // to 0.
    parser.UpdateFromDocument(&document, &set);
    EXPECT_EQ(parser.EvaluateExpression("M5"), 0.0);
    EXPECT_EQ(parser.EvaluateExpression("a"), 0.0) << "row 0 now reads unbound names";
    SetDockedMeasurementPane(previous);
}

TEST_F(FormulaParserTest, SeriesVariablesBindOneSampleOfEachSeries) {
    // The parser gets only a pointer to the first series, so there has to be one for every row.
    std::vector<CValueSeries> current(kMeasuredValueRowCount);
    std::vector<CValueSeries> start(kMeasuredValueRowCount);
    current[5].ResetToSize(3);
    current[5].Store(2, 4.0);
    current[93 + 3].ResetToSize(2);  // P3
    current[93 + 3].Store(1, 0.25);
    start[5].ResetToSize(3);
    start[5].Store(2, 1.5);

    CFormulaParser parser;
    // Binds sample 2 of each series: 4 + 1.5 = 5.5. P3 has just samples 0 and 1, so nothing is
    // bound for it.
    parser.DefineSeriesVariables(2, current.data(), start.data());
    EXPECT_EQ(parser.EvaluateExpression("M5+M5_0"), 5.5);
    EXPECT_EQ(parser.EvaluateExpression("P3"), 0.0) << "k equal to the sample count stays unbound";
    // With sample 1, P3 comes within range and gives 0.25 * 4 = 1. The null start array removes
    // the M5_0 bound before.
    parser.DefineSeriesVariables(1, current.data(), nullptr);
    EXPECT_EQ(parser.EvaluateExpression("P3*4"), 1.0);
    EXPECT_EQ(parser.EvaluateExpression("M5_0"), 0.0);
    // Here the name is bound, but sample 1 was never stored. The 0 comes from the value, not from
    // an unknown name.
    EXPECT_EQ(parser.EvaluateExpression("M5"), 0.0) << "an unrecorded sample is NaN";
    parser.DefineSeriesVariables(-1, current.data(), start.data());
    EXPECT_EQ(parser.EvaluateExpression("M5_0"), 0.0);
}

TEST_F(FormulaParserTest, SingleVariablesAndConstants) {
    CFormulaParser parser;
    double t = 2.0;
    double other = 5.0;
    parser.DefineVariable("t", nullptr);
    EXPECT_EQ(parser.EvaluateExpression("t"), 0.0) << "a null address binds nothing";
    parser.DefineVariable("t", &t);
    EXPECT_EQ(parser.EvaluateExpression("t*3"), 6.0);
    parser.DefineVariable("t", &other);
    // The text t*3 is still set and picks up the new address: 5 * 3 = 15.
    EXPECT_EQ(parser.Evaluate(), 15.0) << "rebinding replaces";
    parser.RemoveVariable("not_bound");
    EXPECT_EQ(parser.Evaluate(), 15.0);
    parser.RemoveVariable("t");
    EXPECT_EQ(parser.Evaluate(), 0.0);
    // Unlike a bad text, which evaluates to 0, a bad name throws to the caller.
    EXPECT_THROW(parser.DefineVariable("1t", &t), mu::ParserError);

    EXPECT_NEAR(parser.EvaluateExpression("_pi"), M_PI, 1e-12);  // the library's constant has 13 digits
    parser.ClearConstants();
    EXPECT_EQ(parser.EvaluateExpression("_pi"), 0.0);

    parser.DefineVariable("t", &t);
    parser.ClearVariables();
    EXPECT_EQ(parser.EvaluateExpression("t"), 0.0);
}

TEST_F(FormulaParserTest, UsedVariablesAreNamedBoundOrNotAndEvaluationStillWorks) {
    CFormulaParser parser;
    double m4 = 3.0;
    parser.DefineVariable("M4", &m4);
    parser.SetExpression("M4 * 2 + P7_0 - sin(M4)");
    std::vector<std::string> used = parser.GetUsedVariables();
    // Sorted so that the test does not depend on the order in which names are reported. M4 occurs
    // twice but is listed once, and the function sin is not listed.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<std::string>{"M4", "P7_0"}));
    double p7 = 1.0;
    parser.DefineVariable("P7_0", &p7);
    // The text asked about is still set, and P7_0 may be bound afterwards: 3 * 2 + 1 - sin(3).
    EXPECT_DOUBLE_EQ(parser.Evaluate(), 7.0 - std::sin(3.0));

    parser.SetExpression("M4 +");
    EXPECT_TRUE(parser.GetUsedVariables().empty()) << "a text that does not parse";
    parser.SetExpression("1e3");
    EXPECT_TRUE(parser.GetUsedVariables().empty());
    EXPECT_EQ(parser.Evaluate(), 1e3);
}

TEST_F(FormulaParserTest, DefinesTheStandardAndTheOwnFunctions) {
    CFormulaParser parser;
    const std::vector<std::string> names = parser.GetFunctionNames();
    // Counts the library's functions and the parser's own together, so adding or removing one
    // means changing this number.
    EXPECT_EQ(names.size(), 46u);
    for (const char* name : {"atan2", "avg", "rint", "Ramp", "Rand_sd", "MEnergySpecWLnm", "ElementRatio"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // Defining the functions a second time must neither duplicate a name nor reorder the list.
    parser.DefineFunctions();
    EXPECT_EQ(parser.GetFunctionNames(), names);
    EXPECT_DOUBLE_EQ(parser.EvaluateExpression("atan2(1,1)"), M_PI / 4);
}

// ---- User-defined measurements -------------------------------------------------------------------

TEST_F(FormulaParserTest, UserDefinedMeasuresSeeTheRowsBeforeThem) {
    CNLSEParameter set;
    CMeasuredValueTable table;
    // The user expressions fill the rows from 83 on, so the first is M83 and the third M85.
    table.user_expression[0] = "1";
    table.user_expression[1] = "M83+1";
    table.user_expression[2] = "M85+10";  // reads the old value of the row that follows
    table.value[85] = 5.0;
    table.unit[83] = "W";
    CFormulaParser parser(&set);
    parser.DefineVariables(&set, nullptr, &table, nullptr, false);

    SizeRecordedSeries(4);
    // Index -1 evaluates into the table without recording a sample.
    EvaluateUserDefinedMeasures(parser, table, -1, RecordedSeries);
    EXPECT_EQ(table.value[83], 1.0);
    EXPECT_EQ(table.value[84], 2.0);
    // The third expression reads its own row as the previous pass left it: 5 + 10 = 15. The next
    // pass makes it 25.
    EXPECT_EQ(table.value[85], 15.0);
    EXPECT_EQ(table.value[86], 0.0) << "an empty expression";
    // The unit set above is cleared, and the description of a row takes the text of its
    // expression.
    EXPECT_EQ(table.unit[83], "");
    EXPECT_EQ(table.description[84], "M83+1");
    EXPECT_EQ(CurrentSeriesIndex.load(), -1);
    EXPECT_TRUE(std::isnan(RecordedSeries[83].data[0])) << "index -1 records nothing";
    // At index -1 there is no current sample, so Step compares 0 with the threshold: below 0.5,
    // above -1.
    EXPECT_EQ(parser.EvaluateExpression("Step(\"M1\",0.5)"), 0.0);
    EXPECT_EQ(parser.EvaluateExpression("Step(\"M1\",-1)"), 1.0);

    EvaluateUserDefinedMeasures(parser, table, 2, RecordedSeries);
    EXPECT_EQ(CurrentSeriesIndex.load(), 2);
    EXPECT_EQ(RecordedSeries[83].data[2], 1.0);
    EXPECT_EQ(RecordedSeries[85].data[2], 25.0);
    // Valid samples are 0 to 3. Index 4 must not make the series grow.
    EvaluateUserDefinedMeasures(parser, table, 4, RecordedSeries);  // beyond the series: skipped
    EXPECT_EQ(RecordedSeries[83].count, 4);
}

// ---- Threads -------------------------------------------------------------------------------------

// The UI thread evaluates formulas over the recorded series and the spectrum while the worker records,
// re-binds its parser to spectra that come and go and evaluates its user-defined measurements.
TEST_F(FormulaParserTest, EvaluatesWhileAnotherThreadRecordsAndRebinds) {
    SizeRecordedSeries(16);
    std::atomic<bool> done{false};

    std::thread worker([&done] {
        CNLSEParameter set;
        CMeasuredValueTable table;
        table.user_expression[0] = "Mean(\"M5\")+ElementDiff(\"M5\")";
        for (int round = 0; round < 200; ++round) {
            // Declared before the parser, so it is destroyed after it. In the opposite order the
            // process-wide pointer would still designate a spectrum that is gone.
            CDataArrayComplex spectrum(8);
            for (int i = 0; i < 8; ++i) spectrum.SetValue(i, 1.0, 0.0);
            CFormulaParser parser(&set);
            parser.DefineVariables(&set, &spectrum, &table, nullptr, false);
            for (int k = 0; k < 16; ++k) {
                table.value[5] = round + k;
                // Recorded before the user expressions run, because they read row 5 of the
                // recorded series and need its new sample.
                RecordTableValues(table, k);
                EvaluateUserDefinedMeasures(parser, table, k, RecordedSeries);
            }
            // Happens in rounds 49, 99, 149 and 199 with 17, 16, 18 and 17 samples, so the series
            // change size under the reader.
            if (round % 50 == 49) SizeRecordedSeries(16 + round % 3);
        }  // parser and spectrum go; the parser lets go of the spectrum first
        done.store(true);
    });

    CFormulaParser ui;
    // One text touches series statistics, functions at the current sample and both kinds of
    // spectrum sum, so each evaluation reads everything the worker changes.
    ui.SetExpression(
        "Min(\"M5\")+Max(\"M5\")+Mean(\"M5\")+Sum(\"M5\")+Deviation(\"M5\")+Moment(\"M5\",2)+Step(\"M5\",1)"
        "+ElementDiff(\"M5\")+ElementRatio(\"M5\")+MaxFromTo(\"M5\",2,8)+MEnergySpec(0,7)+MPowerSpecWLnm(1,"
        "2000)");
    int evaluations = 0;
    // Goes on for at least 100 evaluations, even if the worker is done sooner.
    while (!done.load() || evaluations < 100) {
        const double v = ui.Evaluate();
        EXPECT_TRUE(std::isfinite(v));
        ++evaluations;
    }
    worker.join();
    // Checked after the join, when the worker's last parser is gone and has let go of its
    // spectrum.
    EXPECT_EQ(CurrentFormulaSpectrum(), nullptr);
}

}  // namespace
