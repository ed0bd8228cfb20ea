#include "CFormulaParser.h"

#include <muParser.h>

#include <cmath>
#include <mutex>

#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "CValueSeries.h"
#include "FormulaFunctions.h"
#include "IFormulaDocument.h"
#include "IMeasurementHost.h"
#include "NumberText.h"
#include "ProgressStateMutex.h"
#include "RandomNumbers.h"

namespace lumivo {

// muParser reads numbers through a locale of its own (the classic one with '.'), shared by every
// parser in the process; nothing here changes it (SetDecSep, ResetLocale), so expressions read the
// same under any user locale and no parser races another over it.

CFormulaParser::CFormulaParser(CNLSEParameter* parameters) : m_parser(std::make_unique<mu::Parser>()) {
    DefineFunctions();
    DefineVariables(parameters, nullptr, nullptr, nullptr, false);
}

CFormulaParser::~CFormulaParser() {
    ForgetFormulaSpectrum(m_boundSpectrum);
    ForgetFormulaMeasuredValues(m_boundTable);
    m_parser->ClearVar();
}

void CFormulaParser::DefineFunctions() {
    mu::Parser& p = *m_parser;
    p.ClearFun();
    p.InitFun();
    // Not optimisable: Rand() must not become a constant, and the others read state that changes
    // between evaluations of one compiled expression.
    constexpr bool kAllowOptimisation = false;
    p.DefineFun("StepT", formula::StepT, kAllowOptimisation);
    p.DefineFun("Step", formula::Step, kAllowOptimisation);
    p.DefineFun("MEnergySpec", formula::MEnergySpec, kAllowOptimisation);
    p.DefineFun("MEnergySpecWLnm", formula::MEnergySpecWLnm, kAllowOptimisation);
    p.DefineFun("MPowerSpec", formula::MPowerSpec, kAllowOptimisation);
    p.DefineFun("MPowerSpecWLnm", formula::MPowerSpecWLnm, kAllowOptimisation);
    p.DefineFun("VoigtT", formula::VoigtT, kAllowOptimisation);
    p.DefineFun("Mean", formula::Mean, kAllowOptimisation);
    p.DefineFun("Sum", formula::Sum, kAllowOptimisation);
    p.DefineFun("Moment", formula::Moment, kAllowOptimisation);
    p.DefineFun("Deviation", formula::Deviation, kAllowOptimisation);
    p.DefineFun("Min", formula::Min, kAllowOptimisation);
    p.DefineFun("Max", formula::Max, kAllowOptimisation);
    p.DefineFun("Rand", formula::Rand, kAllowOptimisation);
    p.DefineFun("Rand_sd", formula::Rand_sd, kAllowOptimisation);
    p.DefineFun("MinFromTo", formula::MinFromTo, kAllowOptimisation);
    p.DefineFun("MaxFromTo", formula::MaxFromTo, kAllowOptimisation);
    p.DefineFun("ElementDiff", formula::ElementDiff, kAllowOptimisation);
    p.DefineFun("ElementRatio", formula::ElementRatio, kAllowOptimisation);
    p.DefineFun("Ramp", formula::Ramp, kAllowOptimisation);
}

void CFormulaParser::DefineVariables(CNLSEParameter* parameters, CDataArrayComplex* spectrum,
                                     CMeasuredValueTable* current, CMeasuredValueTable* start,
                                     bool evaluateAll) {
    m_parser->ClearVar();
    if (parameters) {
        DefineVariable("a", parameters->GetValueAddress(0));
        DefineVariable("b", parameters->GetValueAddress(1));
        DefineVariable("c", parameters->GetValueAddress(2));
        SetFormulaMeasuredValues(current);
        m_boundTable = current;
        for (int i = 0; i < kMeasuredValueRowCount; ++i) {
            if (current) DefineVariable(current->id[i], &current->value[i]);
            if (start) DefineVariable(start->id[i] + "_0", &start->value[i]);
        }
        // In row order, so later rows see the new a, b and c; the parser keeps the last row's text.
        if (evaluateAll)
            for (int i = 0; i < CNLSEParameter::kParameterCount; ++i) parameters->GetValue(i, false, this);
    }
    SetFormulaSpectrum(spectrum);
    m_boundSpectrum = spectrum;
}

void CFormulaParser::UpdateFromDocument(IFormulaDocument* document, CNLSEParameter* parameters) {
    DefineFunctions();
    if (!document) return;
    IMeasurementHost* pane = GetDockedMeasurementPane();
    DefineVariables(parameters, document->GetCurrentSpectrum(), pane ? &pane->GetCurrentTable() : nullptr,
                    pane ? &pane->GetStartTable() : nullptr, true);
}

void CFormulaParser::DefineSeriesVariables(int k, CValueSeries* current, CValueSeries* start) {
    m_parser->ClearVar();
    if (!current || k < 0) return;
    const auto bind = [&](int row, const std::string& id) {
        if (k < current[row].count) DefineVariable(id, &current[row].data[k]);
        if (start && k < start[row].count) DefineVariable(id + "_0", &start[row].data[k]);
    };
    for (int i = 0; i < kMeasuredRowCount; ++i) bind(i, FormatC("M%d", i));
    for (int j = 0; j < kParameterRowCount; ++j) bind(kFirstParameterRow + j, FormatC("P%d", j));
}

bool CFormulaParser::SetExpression(std::string text) {
    // Callers, the worker among them, expect no failure: a refused text must neither escape as an
    // exception nor leave the previous expression to be evaluated in its place.
    try {
        m_parser->SetExpr(text);
        m_expressionRefused = false;
        return true;
    } catch (const mu::ParserError&) {
        m_expressionRefused = true;
        return false;
    }
}

bool CFormulaParser::TryEvaluate(double& value) {
    if (m_expressionRefused) return false;
    const std::string& text = m_parser->GetExpr();
    if (text.empty() || text == " " || text == "inf" || text == "inf ") return false;
    double result = 0.0;
    try {
        result = m_parser->Eval();
    } catch (const mu::ParserError&) {
        return false;
    }
    if (!std::isfinite(result)) return false;
    value = result;
    return true;
}

double CFormulaParser::Evaluate() {
    double value = 0.0;
    return TryEvaluate(value) ? value : 0.0;
}

bool CFormulaParser::Evaluates(const std::string& text, double* value) {
    // A text may assign to a bound value ("a=a+1") and draw random numbers: asking about it must not
    // change what the evaluations after it compute, so both are put back.
    std::vector<std::pair<double*, double>> values;
    for (const auto& [name, address] : m_parser->GetVar()) values.emplace_back(address, *address);
    const RandomState random = GetRandomState();
    SetExpression(text);
    double result = 0.0;
    const bool evaluates = TryEvaluate(result);
    if (value) *value = result;
    for (const auto& [address, before] : values) *address = before;
    SetRandomState(random);
    return evaluates;
}

double CFormulaParser::EvaluateExpression(const std::string& text) {
    // Most parameter texts are plain numbers, and the run evaluates its parameters at every nominal
    // step: those are read directly instead of being parsed into a formula each time.
    if (!text.empty() && text.size() < 40 && text.find_first_not_of("0123456789.eE+-") == std::string::npos &&
        text != "inf") {
        size_t consumed = 0;
        const double value = ParseDoubleC(text, &consumed);
        if (consumed == text.size()) return std::isfinite(value) ? value : 0.0;
    }
    SetExpression(text);
    return Evaluate();
}

void CFormulaParser::DefineVariable(const std::string& name, double* address) {
    if (address) m_parser->DefineVar(name, address);
}

void CFormulaParser::RemoveVariable(const std::string& name) { m_parser->RemoveVar(name); }

void CFormulaParser::ClearVariables() { m_parser->ClearVar(); }

void CFormulaParser::ClearConstants() { m_parser->ClearConst(); }

std::string CFormulaParser::GetExpression() const {
    return m_expressionRefused ? std::string() : m_parser->GetExpr();
}

std::vector<std::string> CFormulaParser::GetUsedVariables() {
    std::vector<std::string> names;
    if (m_expressionRefused) return names;
    try {
        for (const auto& entry : m_parser->GetUsedVar()) names.push_back(entry.first);
    } catch (const mu::ParserError&) {
        names.clear();
    }
    return names;
}

std::vector<std::string> CFormulaParser::GetFunctionNames() const {
    std::vector<std::string> names;
    for (const auto& entry : m_parser->GetFunDef()) names.push_back(entry.first);
    return names;
}

std::vector<std::pair<std::string, double>> CFormulaParser::GetConstants() const {
    std::vector<std::pair<std::string, double>> constants;
    for (const auto& [name, value] : m_parser->GetConst()) constants.emplace_back(name, value);
    return constants;
}

std::vector<std::pair<std::string, double>> CFormulaParser::GetVariables() const {
    std::vector<std::pair<std::string, double>> variables;
    for (const auto& [name, address] : m_parser->GetVar()) variables.emplace_back(name, address ? *address : 0.0);
    return variables;
}

void EvaluateUserDefinedMeasures(CFormulaParser& parser, CMeasuredValueTable& table, int index,
                                 CValueSeries* series) {
    CurrentSeriesIndex.exchange(index);
    for (int k = 0; k < kUserDefinedMeasureCount; ++k) {
        const int row = kFirstUserDefinedRow + k;
        parser.SetExpression(table.user_expression[k]);
        const double v = parser.Evaluate();
        table.value[row] = v;  // at once: later expressions see it
        if (index >= 0 && series) {
            // The UI thread reads the recorded series while the worker stores them.
            std::lock_guard lock(GetProgressStateMutex());
            series[row].Store(index, v);
        }
        table.unit[row].clear();
        table.description[row] = table.user_expression[k];
    }
}

}  // namespace lumivo
