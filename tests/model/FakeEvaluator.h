#pragma once
// A formula evaluator for the parameter-set tests: answers from a table (0.0 for unknown texts, as
// a failed evaluation gives) and records every text it was asked for.

#include <map>
#include <string>
#include <vector>

#include "IFormulaEvaluator.h"

namespace lumivo::test {

class FakeEvaluator : public IFormulaEvaluator {
public:
    double EvaluateExpression(const std::string& text) override {
        asked.push_back(text);
        const auto it = answers.find(text);
        return it == answers.end() ? 0.0 : it->second;
    }

    std::map<std::string, double> answers;
    std::vector<std::string> asked;
};

}  // namespace lumivo::test
