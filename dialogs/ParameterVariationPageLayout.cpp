/*
 * Builds the horizontal control rows of the parameter-variation pages and picks the parameter set
 * they read from. Two small helpers place labels and edits with a common vertical alignment, and
 * the row builders combine them with controls the caller has already created. Text fields start
 * empty, so filling them is left to the caller, who reaches them by the ids passed in.
 */
#include "ParameterVariationPageLayout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CNLSEParameter.h"
#include "ParameterVariationPageRules.h"

namespace lumivo {

namespace {

void AddLabel(wxSizer* row, wxWindow* parent, int id, const std::string& text) {
    row->Add(new wxStaticText(parent, id, wxString::FromUTF8(text)), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
}

// The width is in pixels and -1 leaves the height to the control. The parent window owns the edit,
// so the returned pointer must not be deleted.
wxTextCtrl* AddEdit(wxSizer* row, wxWindow* parent, int id, int width) {
    auto* edit = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1));
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    return edit;
}

}  // namespace

wxChoice* MakeParameterChoice(wxWindow* parent, int id) {
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxSize(260, -1));
    // The list is not sorted, so a selection index is also the index into VariedParameterItems.
    for (const std::string& item : VariedParameterItems()) choice->Append(wxString::FromUTF8(item));
    return choice;
}

wxSizer* MakeVariedValueRow(wxWindow* parent, wxChoice* parameter, int equalsId, int expressionId, int unitId,
                            int inId, wxButton* elements, int withId, const std::string& withText) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(parameter, 0, wxALIGN_CENTER_VERTICAL);
    AddLabel(row, parent, equalsId, "=");
    auto* expression =
        new wxTextCtrl(parent, expressionId, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
    // Proportion 1 makes the expression the only part that grows when the row gets wider.
    row->Add(expression, 1, wxALIGN_CENTER_VERTICAL);
    auto* unit = new wxStaticText(parent, unitId, "W", wxDefaultPosition, wxSize(50, -1));
    row->Add(unit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    AddLabel(row, parent, inId, "in");
    row->Add(elements, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    AddLabel(row, parent, withId, withText);
    return row;
}

wxSizer* MakeRangeRow(wxWindow* parent, int startId, int endId, int pointsId, int logId) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    AddLabel(row, parent, wxID_ANY, "from");
    AddEdit(row, parent, startId, 100);
    AddLabel(row, parent, wxID_ANY, "to");
    AddEdit(row, parent, endId, 100);
    AddLabel(row, parent, wxID_ANY, "datapoints");
    AddEdit(row, parent, pointsId, 60);
    AddLabel(row, parent, wxID_ANY, "log steps");
    // The caption stands to the left as its own label, so the box has none.
    row->Add(new wxCheckBox(parent, logId, wxEmptyString), 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

const CNLSEParameter& PageParameterSet(const CNLSEParameter* given) {
    // Built at the first call and kept until the program ends, whereas a reference to a given set
    // is valid only as long as that set.
    static const CNLSEParameter defaults;
    return given != nullptr ? *given : defaults;
}

}  // namespace lumivo
