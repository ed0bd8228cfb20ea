#pragma once
// What a parameter set needs of a formula parser: the value of one expression text. The formula
// parser implements this, so the set can evaluate its rows through whatever parser its owner attached
// without this library depending on the parser's.

#include <string>

namespace lumivo {

class IFormulaEvaluator {
public:
    // Makes the text the evaluator's current expression and returns its value. Never throws: a text
    // that does not parse or does not evaluate, and a value that is not finite, give 0.0.
    virtual double EvaluateExpression(const std::string& text) = 0;

protected:
    // Never owned through this interface: whoever attaches an evaluator keeps and destroys it.
    ~IFormulaEvaluator() = default;
};

}  // namespace lumivo
