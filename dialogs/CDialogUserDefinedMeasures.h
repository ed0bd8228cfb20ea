#pragma once
// "user defined measurements" (template 408): the first six of the ten user-defined measurement
// expressions (M83 to M88), each with its value. "Test", and leaving any expression, writes the six
// into the measured-values pane's table and measures, so the values show at once; "back" (OK) hands
// the texts to the opener, Cancel keeps what the last test wrote.

#include <array>
#include <string>

#include "CMyDialog.h"
#include "IParameterDialogs.h"

namespace lumivo {

class CFormulaParser;
class CParserEdit;

class CDialogUserDefinedMeasures : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 408;
    enum { kIdTest = 2134 };
    // Per row: the label (its text set at run time), the expression and the result.
    static constexpr std::array<int, kUserDefinedMeasuresShown> kLabelIds = {1808, 1809, 1810,
                                                                             1811, 1812, 1813};
    static constexpr std::array<int, kUserDefinedMeasuresShown> kExpressionIds = {2007, 2014, 2018,
                                                                                  2022, 2026, 2032};
    static constexpr std::array<int, kUserDefinedMeasuresShown> kResultIds = {2010, 2016, 2020,
                                                                              2024, 2028, 2031};

    explicit CDialogUserDefinedMeasures(wxWindow* parent);

    // Gives the six expression fields the parser and its help.
    void SetParser(CFormulaParser* parser);
    // Writes the six texts into the current table, measures and shows the six values.
    void OnTest();

    UserDefinedTexts m_strExpressions;
    std::array<double, kUserDefinedMeasuresShown> m_dResults{};

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::array<CParserEdit*, kUserDefinedMeasuresShown> m_edits{};
};

}  // namespace lumivo
