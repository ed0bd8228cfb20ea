#pragma once
// The edit field of every expression: a text field which, once SetParser turned its help on,
// shows a small button that opens the formula help (CDialogParserHelp) for the parser the field's
// dialog evaluates with.

#include <wx/combo.h>

namespace lumivo {

class CDialogParserHelp;
class CFormulaParser;

class CParserEdit : public wxComboCtrl {
public:
    CParserEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    // Keeps the parser; withHelp turns the help button on. The field stays editable either way.
    void SetParser(CFormulaParser* parser, bool withHelp);
    bool HasHelp() const { return m_bHelp; }

    CFormulaParser* m_pParser = nullptr;  // not owned

protected:
    // Opens the help, modal, with this field's parser; nothing while help is off.
    void OnButtonClick() override;
    // Shows the prepared help dialog; a seam for tests, which answer it without a person.
    virtual void ShowHelp(CDialogParserHelp& help);

private:
    void ShowHelpButton(bool show);

    bool m_bHelp = false;
};

}  // namespace lumivo
