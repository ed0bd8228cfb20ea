/*
 * Finds the opener's top-level window; anything but a wxDialog running modally gives false.
 */
#include "ModalInput.h"

#include <wx/dialog.h>

namespace lumivo {

bool IsInModalDialog(const wxWindow& opener) {
    const auto* dialog = dynamic_cast<const wxDialog*>(wxGetTopLevelParent(const_cast<wxWindow*>(&opener)));
    return dialog != nullptr && dialog->IsModal();
}

}  // namespace lumivo
