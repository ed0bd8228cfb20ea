#pragma once
// Evaluates the expression texts of the program: muParser syntax with its standard functions and the
// program's own (FormulaFunctions.h), over variables bound by address: a, b and c of a parameter set,
// the measured-value ids (M5, P17) of a current table and the same ids followed by "_0" of a start
// table, or one sample of each recorded series for plots. An evaluation reads the bound doubles as
// they are at that moment, so bound objects must outlive the binding. One thread at a time per parser.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "IFormulaEvaluator.h"

namespace mu {
class Parser;
}

namespace lumivo {

class CDataArrayComplex;
class CMeasuredValueTable;
class CNLSEParameter;
class CValueSeries;
class IFormulaDocument;

class CFormulaParser final : public IFormulaEvaluator {
public:
    // Standard and own functions, then DefineVariables(parameters, none, none, none, false), which
    // also clears the process-wide formula spectrum.
    explicit CFormulaParser(CNLSEParameter* parameters = nullptr);
    CFormulaParser(const CFormulaParser&) = delete;
    CFormulaParser& operator=(const CFormulaParser&) = delete;
    // Leaves no process-wide formula pointer designating what this parser bound last.
    ~CFormulaParser();

    // Removes every function, then installs the standard functions and the own ones again.
    void DefineFunctions();

    // Replaces all variables. With a parameter set: a, b, c, the ids of current and the "_0" ids of
    // start (each table may be null), FormulaMeasuredValues := current, and with evaluateAll every row
    // of the set is evaluated in order through this parser. Without one nothing is bound. Either way
    // FormulaSpectrum := spectrum.
    void DefineVariables(CNLSEParameter* parameters, CDataArrayComplex* spectrum,
                         CMeasuredValueTable* current, CMeasuredValueTable* start, bool evaluateAll);

    // DefineFunctions; with a document also DefineVariables with its current spectrum and the two
    // tables of the measured-values pane (none when there is no pane), evaluating every row.
    void UpdateFromDocument(IFormulaDocument* document, CNLSEParameter* parameters);

    // Replaces all variables by sample k of the series (arrays of one series per table row; start may
    // be null). A row whose series has k or fewer samples stays unbound; a, b and c are not bound.
    void DefineSeriesVariables(int k, CValueSeries* current, CValueSeries* start);

    // Makes text the current expression. A text the expression parser refuses is not kept: the
    // expression then evaluates to 0.0 like any failed one, and the result is false.
    bool SetExpression(std::string text);

    // The value of the current expression; 0.0 for no text, "" or "inf", an expression that does not
    // parse or uses an unbound name, and a result that is not finite. Never throws a parser error.
    double Evaluate();

    // SetExpression followed by Evaluate.
    double EvaluateExpression(const std::string& text) override;

    // Whether the text gives a value of its own: false where Evaluate gives 0.0 for want of one (no
    // text, "", "inf", an expression that does not parse or uses an unbound name, a result that is
    // not finite); the value goes into value when given. Makes the text the current expression, but
    // leaves every bound value and the random numbers (RandomState) as they were: asking changes
    // nothing the next evaluation sees.
    bool Evaluates(const std::string& text, double* value = nullptr);

    // Binds name to address (replacing an earlier binding of the name); a null address binds nothing.
    // Throws mu::ParserError for a name the expression parser does not accept.
    void DefineVariable(const std::string& name, double* address);
    // Nothing happens when no variable has the name.
    void RemoveVariable(const std::string& name);
    void ClearVariables();
    // Removes all numeric and string constants, _pi and _e included.
    void ClearConstants();

    // The expression as the expression parser keeps it: the text with one blank appended, or empty.
    std::string GetExpression() const;
    // The variable names the current expression uses, bound or not; empty when it does not parse.
    // The next evaluation parses the expression again.
    std::vector<std::string> GetUsedVariables();
    // The names of all defined functions, for the help listing.
    std::vector<std::string> GetFunctionNames() const;
    // The numeric constants and the bound variables with their current values, for the help listing.
    std::vector<std::pair<std::string, double>> GetConstants() const;
    std::vector<std::pair<std::string, double>> GetVariables() const;

private:
    // The value of the current expression into value; false (value untouched) where Evaluate gives
    // 0.0 for want of one.
    bool TryEvaluate(double& value);

    std::unique_ptr<mu::Parser> m_parser;
    // Set when the last text was refused, so the previous expression is not evaluated in its place.
    bool m_expressionRefused = false;
    // What this parser last stored in the process-wide pointers.
    CDataArrayComplex* m_boundSpectrum = nullptr;
    CMeasuredValueTable* m_boundTable = nullptr;
};

// Evaluates the table's ten user-defined expressions in order into rows M83 to M92 (each one sees the
// rows before it already updated when parser is bound to table), sets their units empty and their
// descriptions to the expressions. CurrentSeriesIndex := index first; with index >= 0 and series (one
// per table row) the values are also stored at that sample.
void EvaluateUserDefinedMeasures(CFormulaParser& parser, CMeasuredValueTable& table, int index,
                                 CValueSeries* series);

}  // namespace lumivo
