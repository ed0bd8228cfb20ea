#pragma once
// The "Material dispersion" block of the Sellmeier and photonic-crystal-fibre dialogs: the glass list
// and the fields A, B1 ... B3, C1 ... C3.

#include <wx/sizer.h>

#include <array>

namespace lumivo {

struct SellmeierFieldIds {
    int material, a, b1, b2, b3, c1, c2, c3;
};

// Creates the list ("more..." and the glasses, in the order of the Sellmeier dialog or, with
// pcfOrder, of the fibre dialog) and the seven number fields with the given ids.
wxSizer* CreateSellmeierFields(wxWindow* parent, const SellmeierFieldIds& ids, bool pcfOrder = false);

// When the list `listId` of dialog shows a glass, stores its A, B1, B2, B3, C1, C2, C3 through values.
void TakeSelectedGlass(wxWindow* dialog, int listId, bool pcfOrder, const std::array<double*, 7>& values);

}  // namespace lumivo
