/*
 * Builds the glass list with its seven coefficient fields and copies a listed glass into the
 * caller's numbers. Both functions turn list positions into glasses the same way, so a list must
 * be read with the pcfOrder it was created with.
 */
#include "SellmeierFields.h"

#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DispersionPresets.h"

namespace lumivo {

wxSizer* CreateSellmeierFields(wxWindow* parent, const SellmeierFieldIds& ids, bool pcfOrder) {
    wxArrayString names;
    // Takes position 0, so the glasses start at item 1 and the loop ends at the first item without
    // a glass.
    names.Add("more...");
    for (int item = 1; const CSellmeierGlass* glass = SellmeierGlassOfItem(item, pcfOrder); ++item)
        names.Add(wxString::FromUTF8(glass->name));
    auto* list = new wxComboBox(parent, ids.material, "", wxDefaultPosition, wxDefaultSize, names, wxCB_READONLY);
    list->SetSelection(0);

    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(new wxStaticText(parent, wxID_ANY, "predefined material:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    head->Add(list, 1);

    auto* grid = new wxFlexGridSizer(6, wxSize(8, 4));
    // Each row holds two groups of label, field and unit; columns 1 and 4 are the fields and share
    // the extra width.
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(4);
    const auto field = [parent](int id) { return new wxTextCtrl(parent, id); };
    const auto add = [&](const char* label, int id, const char* unit) {
        grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(field(id), 1, wxEXPAND);
        grid->Add(new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(unit)), 0, wxALIGN_CENTER_VERTICAL);
    };
    add("A", ids.a, "");
    // A uses three of the six cells; the spacers fill the rest so that B1 starts a new row.
    grid->AddSpacer(0), grid->AddSpacer(0), grid->AddSpacer(0);
    add("B1", ids.b1, ""), add("C1", ids.c1, "\u00b5m\u00b2");
    add("B2", ids.b2, ""), add("C2", ids.c2, "\u00b5m\u00b2");
    add("B3", ids.b3, ""), add("C3", ids.c3, "\u00b5m\u00b2");

    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, "Material dispersion");
    box->Add(head, 0, wxEXPAND | wxALL, 4);
    box->Add(grid, 0, wxEXPAND | wxALL, 4);
    return box;
}

void TakeSelectedGlass(wxWindow* dialog, int listId, bool pcfOrder, const std::array<double*, 7>& values) {
    // The cast is unchecked, so listId must be the material id given to CreateSellmeierFields.
    const auto* list = static_cast<wxComboBox*>(dialog->FindWindow(listId));
    const CSellmeierGlass* glass = SellmeierGlassOfItem(list->GetSelection(), pcfOrder);
    if (!glass) return;
    // All B come before all C, unlike the pairs in the grid, and values must follow this order.
    // Only the numbers change here, not the text fields.
    const double taken[7] = {glass->a, glass->b[0], glass->b[1], glass->b[2], glass->c[0], glass->c[1], glass->c[2]};
    for (int i = 0; i < 7; ++i) *values[i] = taken[i];
}

}  // namespace lumivo
