#pragma once
// The base of the program's dialogs. It gives every dialog the same keyboard behaviour (Enter
// applies the edits through command 2143 and keeps the dialog open; Esc and Cancel save the edits,
// then close), remembers the dialog's place per template id, and binds edit fields to rows of an
// element's parameter set. A derived dialog creates its controls with their ids and sizers in its
// constructor and moves data only in DoDataExchange (see widgets/README.md for the pattern).

#include <wx/dialog.h>

#include <string>

#include "CDataExchange.h"

namespace lumivo {

class CLumivoDoc;
class CNLSEParameter;
class CParserEdit;

// The command that Enter produces in every CMyDialog; no dialog has a control with this id.
inline constexpr int kIdApply = 2143;

class CMyDialog : public wxDialog {
public:
    CMyDialog(unsigned templateId, wxWindow* parent, const std::string& caption);
    ~CMyDialog() override;

    unsigned GetTemplateId() const { return m_templateId; }

    // Runs DoDataExchange: true saves the controls into the members, false loads the controls.
    // False when a control held a text that its member cannot take, or a value outside its range;
    // that is reported, and the dialog stays open.
    bool UpdateData(bool saveAndValidate = true);

    // Fills the controls, then stores them back once (StoreBack), so the parameter set is evaluated
    // on opening. Derived dialogs that override it call it first.
    virtual bool OnInitDialog();
    // Enter: saves the controls; the dialog stays open.
    virtual bool OnApply();
    // OK: saves and, when that succeeded, closes with wxID_OK.
    virtual void OnOK();
    // Cancel and Esc: stores back first (unless m_bSaveOnCancel is false), then closes with wxID_CANCEL.
    virtual void OnCancel();

    // Binds the control to row rowIndex (0..111) of m_pParameter: loading shows the row's
    // expression, saving stores the control's text unchecked through SetExpression with the
    // document's current field. Does nothing while m_pParameter is null.
    void DDX_ParameterText(CDataExchange* pDX, int controlId, int rowIndex, CParserEdit* edit = nullptr);
    // A check box and a flag: saving gives true only for a ticked box (indeterminate is false).
    void DDX_CheckFlag(CDataExchange* pDX, int controlId, bool& flag);

    bool Show(bool show = true) override;
    bool TransferDataToWindow() override { return UpdateData(false); }
    bool TransferDataFromWindow() override { return UpdateData(true); }

    int m_bSaveOnCancel = true;
    CNLSEParameter* m_pParameter = nullptr;  // not owned
    CLumivoDoc* m_pDoc = nullptr;            // not owned

protected:
    // The save that the user did not confirm, as the dialog opens and at Cancel: what a confirmed save
    // refuses is left out, silently, since the user never asked for it to be taken (a stored value
    // out of range, or a text typed before Cancel); everything else is stored. False when something
    // was left out.
    bool StoreBack();
    // Derived dialogs call the base first, then exchange their members in the order they list.
    virtual void DoDataExchange(CDataExchange* pDX);
    // Closes with the code: ends the modal loop, or hides a modeless dialog.
    void CloseDialog(int returnCode);

private:
    void HandleInitDialog(wxInitDialogEvent& event);
    void HandleButton(wxCommandEvent& event);
    void HandleCharHook(wxKeyEvent& event);

    unsigned m_templateId;
    bool m_placementRestored = false;
};

}  // namespace lumivo
