#pragma once
// The edit field of every expression: a text field which, once SetParser turned its help on,
// shows a small button that opens the formula help (CDialogParserHelp) for the parser the field's
// dialog evaluates with. The help is a pop-up window of its own beside the field, not modal: the
// field's dialog stays usable while it is open, and it goes with the field. Opened from a dialog
// that runs modally, the help runs modally too, since only then it takes the mouse and the keys.

#include <wx/combo.h>

namespace lumivo {

class CDialogParserHelp;
class CFormulaParser;

class CParserEdit : public wxComboCtrl {
public:
    CParserEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~CParserEdit() override;

    // Keeps the parser; withHelp turns the help button on. The field stays editable either way.
    void SetParser(CFormulaParser* parser, bool withHelp);
    bool HasHelp() const { return m_bHelp; }

    CFormulaParser* m_pParser = nullptr;  // not owned
    // The help while it exists (shown or hidden by its Close button); owned by the field.
    CDialogParserHelp* GetHelp() const { return m_pHelp; }

protected:
    // Opens the help with this field's parser, or shows it again; nothing while help is off.
    void OnButtonClick() override;
    // Shows the prepared help beside the field; a seam for tests.
    virtual void ShowHelp(CDialogParserHelp& help);

private:
    void ShowHelpButton(bool show);

    bool m_bHelp = false;
    bool m_bMarked = false;
    CDialogParserHelp* m_pHelp = nullptr;
};

}  // namespace lumivo
