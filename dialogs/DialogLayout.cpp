/*
 * Stateless helpers that build dialog controls and wire up common reactions. MakeRowGrid gives the
 * grid that AddRow fills, with controls such as those from MakeEdit and MakeNumberEdit. Windows
 * become children of the given parent, while a returned sizer only arranges them and must still be
 * put into the caller's layout.
 */
#include "DialogLayout.h"

#include <wx/button.h>
#include <wx/combo.h>
#include <wx/toplevel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CFormulaParser.h"
#include "CLumivoDoc.h"
#include "CMyDialog.h"
#include "CNLSEParameter.h"
#include "CStaticPNG.h"
#include "ResourceImages.h"
#include "UiServices.h"

namespace lumivo {

const CDataArrayComplex* DocumentFirstField(CLumivoDoc* doc) { return doc != nullptr ? &doc->GetFirstField() : nullptr; }

const CDataArrayComplex* DocumentSecondField(CLumivoDoc* doc) {
    return doc != nullptr && doc->IsSecondFieldUsed() ? &doc->GetSecondField() : nullptr;
}

CFormulaParser* AttachedParser(const CNLSEParameter* parameter) {
    return parameter != nullptr ? dynamic_cast<CFormulaParser*>(parameter->parser) : nullptr;
}

wxFlexGridSizer* MakeRowGrid() {
    // Rows appear as cells are added, so four AddRow calls give 12 cells in 4 rows. Column 1,
    // counted from 0, holds the control and takes the spare width.
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    grid->AddGrowableCol(1);
    return grid;
}

wxWindow* AddRow(wxFlexGridSizer* grid, wxWindow* parent, const std::string& label, wxWindow* control,
                 const std::string& unit, int labelId, int unitId) {
    wxWindow* labelWindow = nullptr;
    // The grid fills its cells in order, so a missing label or unit still needs a spacer; without
    // it the later cells would shift by one column. With an empty label the function returns null.
    if (label.empty()) {
        grid->AddSpacer(0);
    } else {
        labelWindow = new wxStaticText(parent, labelId, wxString::FromUTF8(label));
        grid->Add(labelWindow, 0, wxALIGN_CENTER_VERTICAL);
    }
    grid->Add(control, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    if (unit.empty())
        grid->AddSpacer(0);
    else
        grid->Add(new wxStaticText(parent, unitId, wxString::FromUTF8(unit)), 0, wxALIGN_CENTER_VERTICAL);
    return labelWindow;
}

wxTextCtrl* MakeEdit(wxWindow* parent, int id, bool readOnly, int width) {
    return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1),
                          readOnly ? wxTE_READONLY : 0);
}

wxTextCtrl* MakeNumberEdit(wxWindow* parent, int id, int width) {
    wxTextCtrl* edit = MakeEdit(parent, id, false, width);
    // One digit more than the longest text: a field measured before it is shown may get wider frames.
    const int needed = edit->GetSizeFromTextSize(edit->GetTextExtent("-8.88888888888888e-3088").x).x;
    // The edit only grows: with width 110 and a need of 150 it becomes 150, with a need of 100 it
    // stays at 110. SetInitialSize also sets the minimum size that sizers respect.
    if (needed > width) edit->SetInitialSize(wxSize(needed, -1));
    return edit;
}

wxSizer* MakeClosingButtons(wxWindow* parent, const std::string& okLabel, const std::string& cancelLabel,
                            bool withImages) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(parent, wxID_OK, wxString::FromUTF8(okLabel));
    auto* cancel = new wxButton(parent, wxID_CANCEL, wxString::FromUTF8(cancelLabel));
    ok->SetDefault();
    if (withImages) {
        for (auto [button, resource] : {std::pair{ok, "button-use.png"}, {cancel, "button-exclude.png"}}) {
            const wxBitmap image = LoadResourceBitmap(resource, 24);
            if (image.IsOk()) button->SetBitmap(image);
        }
    }
    row->AddStretchSpacer();
    row->Add(ok, 0, wxRIGHT, 8);
    row->Add(cancel);
    return row;
}

void ChooseFileInto(CMyDialog& dialog, bool open, const char* extension, const char* fileName, const char* filter,
                    std::string& target) {
    std::string path;
    // Cancelling leaves target as it was, since the choice goes into a local string first.
    if (!Ui().FileDialog(open, extension, fileName, filter, path)) return;
    target = path;
    dialog.UpdateData(false);
}

void BindLeave(wxWindow* control, std::function<void()> leave) {
    // In a combo control the inner text field holds the focus, and focus events do not travel up
    // to the parent, so the handler has to sit on that field.
    if (auto* combo = dynamic_cast<wxComboCtrl*>(control); combo != nullptr && combo->GetTextCtrl() != nullptr)
        control = combo->GetTextCtrl();
    control->Bind(wxEVT_KILL_FOCUS, [control, leave = std::move(leave)](wxFocusEvent& event) {
        // Skip comes first so that the control's own focus handling also runs when the handler
        // returns early.
        event.Skip();
        // Closing the dialog takes the focus too; then there is nothing left to update.
        wxWindow* dialog = wxGetTopLevelParent(control);
        if (dialog == nullptr || dialog->IsBeingDeleted() || !dialog->IsShown()) return;
        leave();
    });
}

CStaticPNG* MakePicture(wxWindow* parent, int id, const char* resource, int width) {
    auto* picture = new CStaticPNG(parent, id);
    const wxBitmap image = LoadResourceBitmap(resource, width);
    // If the image cannot be loaded, the control is still returned, just without a picture.
    if (image.IsOk()) picture->SetPicture(image);
    return picture;
}

}  // namespace lumivo
