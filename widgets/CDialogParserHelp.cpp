/*
 * Fills a grid with the names an expression may use, one category per group, and shows the
 * description of the selected row. Initialising the dialog and switching a check box both end in
 * BuildList(), which converts the parser's constants and variables and hands them to the
 * two-argument overload, where the rows are made. The choice of groups lives in a static array
 * outside any dialog object, so the check boxes are set from it on construction and written back
 * to it on each click.
 */
#include "CDialogParserHelp.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "CFormulaParser.h"
#include "CMyProp.h"
#include "CMyPropList.h"

namespace lumivo {

namespace {

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }

}  // namespace

CDialogParserHelp::CDialogParserHelp(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Click on item to see description", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    // The labels, kGroupCheckIds and ShownGroups() are read with the same index, so a group added
    // or moved in one has to be added or moved in all three.
    const char* labels[kParserHelpGroupCount] = {"constants",       "math functions",    "field functions",
                                                 "array functions", "special functions", "measurements",
                                                 "prop parameter"};
    auto* groups = new wxGridSizer(4, wxSize(8, 4));
    for (int group = 0; group < kParserHelpGroupCount; ++group) {
        auto* box = new wxCheckBox(this, kGroupCheckIds[group], labels[group]);
        // SetValue sends no wxEVT_CHECKBOX, so preparing the boxes does not start a rebuild before
        // m_list exists.
        box->SetValue(ShownGroups()[group]);
        groups->Add(box);
        // Check box events travel up to the parent, so the dialog catches them and tells them
        // apart by id.
        Bind(wxEVT_CHECKBOX, &CDialogParserHelp::OnGroupChecked, this, kGroupCheckIds[group]);
    }
    m_list = new CMyPropList(this, kIdFunctionList, wxDefaultPosition, wxSize(560, 360));
    m_list->SetColumnCount(2);
    // The grid has no header of its own; the column titles stand above it.
    auto* titles = new wxGridSizer(2, wxSize(8, 0));
    titles->Add(new wxStaticText(this, wxID_ANY, "name to use in expression"));
    titles->Add(new wxStaticText(this, wxID_ANY, "with value / arguments"));
    m_description = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(-1, 64),
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(groups, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Click on item to see description"), 0, wxLEFT | wxRIGHT, 8);
    top->Add(titles, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(m_description, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    top->Add(CreateStdDialogButtonSizer(wxCLOSE), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // Close and Esc end the dialog through the standard button handling.
    SetAffirmativeId(wxID_CLOSE);
    SetEscapeId(wxID_CLOSE);
    // The event carries no property when the selection is cleared; the description is then
    // emptied.
    m_list->Bind(wxEVT_PG_SELECTED, [this](wxPropertyGridEvent& event) {
        wxPGProperty* row = event.GetProperty();
        m_description->ChangeValue(row ? row->GetHelpString() : wxString());
    });
    // Filling waits for initialisation because m_pParser can only be set once the constructor has
    // returned.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { BuildList(); });
}

std::array<bool, kParserHelpGroupCount>& CDialogParserHelp::ShownGroups() {
    // The lambda runs once, on the first call. Without fill(true) the value-initialised array
    // would start with each group off.
    static std::array<bool, kParserHelpGroupCount> shown = [] {
        std::array<bool, kParserHelpGroupCount> all{};
        all.fill(true);
        return all;
    }();
    return shown;
}

// Reads every box again instead of just the one clicked. A box that is not found leaves its flag
// as it was.
void CDialogParserHelp::OnGroupChecked(wxCommandEvent&) {
    for (int group = 0; group < kParserHelpGroupCount; ++group)
        if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(kGroupCheckIds[group])))
            ShownGroups()[group] = box->IsChecked();
    BuildList();
}

void CDialogParserHelp::BuildList() {
    if (m_pParser == nullptr) {
        m_list->Clear();
        m_description->Clear();
        return;
    }
    const auto toNamed = [](const std::vector<std::pair<std::string, double>>& pairs) {
        std::vector<NamedValue> named;
        named.reserve(pairs.size());
        for (const auto& [name, value] : pairs) named.push_back({name, value});
        return named;
    };
    BuildList(toNamed(m_pParser->GetConstants()), toNamed(m_pParser->GetVariables()));
}

void CDialogParserHelp::BuildList(const std::vector<NamedValue>& constants,
                                  const std::vector<NamedValue>& variables) {
    const std::vector<std::string> functions =
        m_pParser ? m_pParser->GetFunctionNames() : std::vector<std::string>();
    // The functions go in the middle here, unlike this method's own parameter order of constants,
    // then variables.
    const ParserHelpGroups groups = BuildParserHelpGroups(constants, functions, variables);
    m_list->Clear();
    // The rebuilt list has new rows, so a description left from an old selection would belong to
    // nothing.
    m_description->Clear();
    for (int group = 0; group < kParserHelpGroupCount; ++group) {
        // A hidden group loses its heading too, while a shown group without rows still gets one.
        if (!ShownGroups()[group]) continue;
        wxPGProperty* category = m_list->Append(new wxPropertyCategory(FromUtf8(groups.title[group])));
        for (const ParserHelpRow& row : groups.rows[group]) {
            wxPGProperty* entry = m_list->AppendIn(
                category, new CMyProp(FromUtf8(row.name), FromUtf8(row.value), FromUtf8(row.description)));
            m_list->SetPropertyReadOnly(entry, true);
        }
    }
    m_list->Refresh();
}

}  // namespace lumivo
