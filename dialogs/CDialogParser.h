#pragma once
// "Parser Test" (template 393): evaluates one expression with a parser of its own, bound to the
// document's current field and spectrum, and shows the number. The plot area below is resizable and
// stays white.

#include <string>

#include "CFormulaParser.h"
#include "CMyDialog.h"

namespace lumivo {

class CWndPlot;

class CDialogParser : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 393;
    enum { kIdExpression = 1988, kIdResult = 1990, kIdParse = 1992, kIdPlot = 1665 };

    explicit CDialogParser(wxWindow* parent);

    // "Parse": the text's value; 0 for an empty text, an expression that does not parse, or a result
    // that is not a finite number.
    void OnParse();

    std::string m_strExpression;
    double m_dResult = 0.0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CFormulaParser m_parser;
    CWndPlot* m_plot = nullptr;
};

// Command 33019 "Parser Test": a file dialog for a propagation file, starting from the document's last
// one (the choice is not used), then the dialog on the document, modal.
void RunParserTest(wxWindow* parent, CLumivoDoc* doc);

}  // namespace lumivo
