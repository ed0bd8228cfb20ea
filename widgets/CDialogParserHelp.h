#pragma once
// The formula help that an expression field opens (template 535): a grid with the columns "name to
// use in expression" and "with value / arguments" listing what an expression may use, in groups
// (constants, four groups of functions with their arguments and descriptions, measured values and
// propagation parameters with their current values) that check boxes switch on and off.

#include <wx/dialog.h>

#include <array>
#include <vector>

#include "ParserHelpGroups.h"

class wxTextCtrl;

namespace lumivo {

class CFormulaParser;
class CMyPropList;

class CDialogParserHelp : public wxDialog {
public:
    static constexpr unsigned kTemplateId = 535;
    enum {
        kIdConstants = 2155,
        kIdMathFunctions = 2157,
        kIdFieldFunctions = 2159,
        kIdArrayFunctions = 2161,
        kIdSpecialFunctions = 2165,
        kIdMeasurements = 2166,
        kIdPropParameter = 2167,
        kIdFunctionList = 1717,
    };
    // The check box of each group, in the order of ParserHelpGroup.
    static constexpr std::array<int, kParserHelpGroupCount> kGroupCheckIds = {
        kIdConstants,        kIdMathFunctions, kIdFieldFunctions, kIdArrayFunctions,
        kIdSpecialFunctions, kIdMeasurements,  kIdPropParameter};

    explicit CDialogParserHelp(wxWindow* parent);

    // Which groups are listed, indexed by ParserHelpGroup: one choice for every help of the program
    // run, so a group switched off stays off when the help is opened again. All on at start.
    static std::array<bool, kParserHelpGroupCount>& ShownGroups();

    // Lists the shown groups of the parser's functions; without a parser the list stays empty.
    // Runs when the dialog is initialised and whenever a group is switched.
    void BuildList();
    // Lists the given constants and variables with the parser's functions (none without a parser).
    void BuildList(const std::vector<NamedValue>& constants, const std::vector<NamedValue>& variables);
    CMyPropList* GetList() const { return m_list; }

    CFormulaParser* m_pParser = nullptr;  // not owned; set before the dialog is shown

private:
    void OnGroupChecked(wxCommandEvent& event);

    CMyPropList* m_list = nullptr;
    wxTextCtrl* m_description = nullptr;
};

}  // namespace lumivo
