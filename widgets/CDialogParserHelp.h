#pragma once
// The formula help that an expression field opens (template 535): a grid of the parser's
// functions with the columns "name to use in expression" and "with value / arguments", and check
// boxes that choose which groups are listed. Every function the parser defines and the help table
// describes gets a row (name, arguments; the description as the row's help text). The groups
// "constants", "measurements" and "prop parameter" are not listed yet.

#include <wx/dialog.h>

namespace lumivo {

class CFormulaParser;
class CMyPropList;

class CDialogParserHelp : public wxDialog {
public:
    static constexpr unsigned kTemplateId = 535;
    // Ids of the group check boxes, in the order they are shown.
    enum {
        kIdConstants = 1001,
        kIdMathFunctions,
        kIdFieldFunctions,
        kIdArrayFunctions,
        kIdSpecialFunctions,
        kIdMeasurements,
        kIdPropParameter,
        kIdFunctionList,
    };

    explicit CDialogParserHelp(wxWindow* parent);

    // Lists the parser's functions of the checked groups (runs when the dialog is initialised and
    // whenever a group is switched).
    void FillList();
    CMyPropList* GetList() const { return m_list; }

    CFormulaParser* m_pParser = nullptr;  // not owned; set before the dialog is shown

private:
    CMyPropList* m_list = nullptr;
};

}  // namespace lumivo
