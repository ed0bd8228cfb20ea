/*
 * Creates and wires the controls of a property page: pictures, grid rows, formula parsers, focus
 * and button handlers. SaveChangeRefresh is the centre of the data path, taking the controls in,
 * applying a change and showing the result; the unit buttons run through it too.
 */
#include "RateEquationPageParts.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CFormulaParser.h"
#include "CMyPropertyPage.h"
#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "CStaticPNG.h"
#include "ResourceImages.h"

namespace lumivo {

CStaticPNG* CreateSchematic(wxWindow* page, int id, std::string_view resource) {
    auto* picture = new CStaticPNG(page, id);
    picture->SetPicture(LoadResourceBitmap(resource, kSchematicWidth));
    return picture;
}

wxStaticText* CreateLabel(wxWindow* parent, const std::string& text, int id) {
    return new wxStaticText(parent, id, wxString::FromUTF8(text));
}

void AddFieldRow(wxFlexGridSizer* grid, wxWindow* parent, const std::string& label, wxWindow* control,
                 const std::string& unit) {
    grid->Add(CreateLabel(parent, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
    // A third item in a two-column grid would slip into the next row and shift all later ones.
    // With three columns the cell must be filled even for an empty unit, hence the spacer.
    if (grid->GetCols() > 2) {
        if (unit.empty())
            grid->AddSpacer(0);
        else
            grid->Add(CreateLabel(parent, unit), 0, wxALIGN_CENTER_VERTICAL);
    }
}

void AttachFormulaHelp(std::initializer_list<CParserEdit*> edits, CNLSEParameter* parameter) {
    // A missing set, a null parser and a parser of another type all end as null here, and each
    // edit still gets its SetParser call.
    CFormulaParser* parser =
        parameter != nullptr ? dynamic_cast<CFormulaParser*>(parameter->parser) : nullptr;
    for (CParserEdit* edit : edits) edit->SetParser(parser, true);
}

void OnLeavingField(wxWindow* edit, std::function<void()> handler) {
    // An expression edit takes the focus in its inner text field.
    wxWindow* focusTaker = edit;
    if (auto* combo = dynamic_cast<CParserEdit*>(edit); combo != nullptr && combo->GetTextCtrl() != nullptr)
        focusTaker = combo->GetTextCtrl();
    focusTaker->Bind(wxEVT_KILL_FOCUS, [handler = std::move(handler)](wxFocusEvent& event) {
        event.Skip();
        handler();
    });
}

void SaveChangeRefresh(CMyPropertyPage& page, const std::function<void()>& change) {
    // One flag serves all pages, so an exchange on one page also holds off an exchange on another.
    static bool exchanging = false;  // UI thread only
    if (exchanging) return;
    exchanging = true;
    if (page.UpdateData(true)) {
        if (change) change();
        page.UpdateData(false);
    }
    exchanging = false;
}

void BindUnitToggle(CMyPropertyPage& page, int buttonId, bool CNLSEParameter::*flag) {
    // The button's click travels up to the page as a command event, where the id picks it out.
    page.Bind(
        wxEVT_BUTTON,
        [&page, flag](wxCommandEvent&) {
            SaveChangeRefresh(page, [&page, flag] {
                // Without a set the flag step is skipped, but the save and the refresh still take
                // place.
                if (page.m_pParameter != nullptr) page.m_pParameter->*flag = !(page.m_pParameter->*flag);
            });
        },
        buttonId);
}

}  // namespace lumivo
