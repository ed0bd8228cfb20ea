#include "CDialogParserHelp.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CFormulaParser.h"
#include "CMyProp.h"
#include "CMyPropList.h"
#include "FunctionHelpTable.h"

namespace lumivo {

CDialogParserHelp::CDialogParserHelp(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Click on item to see description", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* groups = new wxGridSizer(4, wxSize(8, 4));
    const char* labels[] = {"constants",         "math functions", "field functions", "array functions",
                            "special functions", "measurements",   "prop parameter"};
    int id = kIdConstants;
    for (const char* label : labels) {
        auto* box = new wxCheckBox(this, id++, label);
        box->SetValue(true);
        groups->Add(box);
    }
    m_list = new CMyPropList(this, kIdFunctionList, wxDefaultPosition, wxSize(520, 360));
    m_list->SetColumnCount(2);
    // The grid has no header of its own; the column titles stand above it.
    auto* titles = new wxGridSizer(2, wxSize(8, 0));
    titles->Add(new wxStaticText(this, wxID_ANY, "name to use in expression"));
    titles->Add(new wxStaticText(this, wxID_ANY, "with value / arguments"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(groups, 0, wxEXPAND | wxALL, 8);
    top->Add(titles, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(CreateStdDialogButtonSizer(wxCLOSE), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // Close and Esc end the dialog through the standard button handling.
    SetAffirmativeId(wxID_CLOSE);
    SetEscapeId(wxID_CLOSE);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { FillList(); });
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { FillList(); });
}

namespace {
template <size_t N>
void AddGroup(CMyPropList* list, const std::array<FunctionHelpEntry, N>& table,
              const std::vector<std::string>& defined) {
    for (const FunctionHelpEntry& entry : table) {
        if (std::find(defined.begin(), defined.end(), entry.name) == defined.end()) continue;
        auto* row = new CMyProp(wxString::FromUTF8(entry.name.data(), entry.name.size()),
                                wxString::FromUTF8(entry.signature.data(), entry.signature.size()),
                                wxString::FromUTF8(entry.description.data(), entry.description.size()));
        list->Append(row);
        list->SetPropertyReadOnly(row, true);
    }
}
}  // namespace

void CDialogParserHelp::FillList() {
    m_list->Clear();
    if (m_pParser == nullptr) return;
    const std::vector<std::string> defined = m_pParser->GetFunctionNames();
    auto checked = [this](int id) {
        auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id));
        return box != nullptr && box->IsChecked();
    };
    if (checked(kIdMathFunctions)) AddGroup(m_list, MathFunctionHelp, defined);
    if (checked(kIdFieldFunctions)) AddGroup(m_list, FieldFunctionHelp, defined);
    if (checked(kIdArrayFunctions)) AddGroup(m_list, ArrayFunctionHelp, defined);
    if (checked(kIdSpecialFunctions)) AddGroup(m_list, AdditionalFunctionHelp, defined);
}

}  // namespace lumivo
