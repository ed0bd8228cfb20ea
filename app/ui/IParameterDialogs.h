#pragma once
// The dialogs behind the buttons of the element-parameter and measured-values panes, as their
// openers (CParameterPaneCommands) see them: a dialog is given the set's fields it shows, runs
// modally on what the opener hands it, and gives its fields back. Which fields go in, whether they
// come back and what the result switches are the openers' rules; the GUI layer registers the real
// dialogs, tests register fakes.

#include <array>
#include <memory>
#include <string>

namespace lumivo {

class CDataArrayComplex;
class CLumivoDoc;
class CNLSEParameter;

class IParameterDialog {
public:
    virtual ~IParameterDialog() = default;
    // Copies into the dialog the typed settings and texts of the set it shows. Dialogs that bind the
    // set themselves copy nothing.
    virtual void LoadFields(CNLSEParameter& set) { (void)set; }
    // Runs the dialog modally; doc and set (either may be null) are what it may work on directly.
    // Returns the id of the button that closed it.
    virtual int Run(CLumivoDoc* doc, CNLSEParameter* set) = 0;
    // Copies the dialog's fields back into the set; expressions are stored against field (may be null).
    virtual void StoreFields(CNLSEParameter& set, const CDataArrayComplex* field) { (void)set, (void)field; }
};

// The closing ids of OK and Cancel (wxWidgets' wxID_OK and wxID_CANCEL; the GUI layer checks them).
inline constexpr int kDialogResultOk = 5100;
inline constexpr int kDialogResultCancel = 5101;

inline constexpr int kUserDefinedMeasuresShown = 6;
using UserDefinedTexts = std::array<std::string, kUserDefinedMeasuresShown>;

class IParameterDialogs {
public:
    virtual ~IParameterDialogs() = default;

    // The dialog of a term or element button of the pane (1826, 2002, 1807, 1451, 2004, 1994, 1464,
    // 1999, 1996, 1766) or of "Setup >" for an element type, and the frames-to-write dialog; null
    // while the program has no such dialog (its button is then disabled).
    virtual std::unique_ptr<IParameterDialog> CreateTermDialog(int buttonId) = 0;
    virtual std::unique_ptr<IParameterDialog> CreateSetupDialog(int elementType) = 0;
    virtual std::unique_ptr<IParameterDialog> CreateFramesDialog() = 0;
    virtual bool HasTermDialog(int buttonId) const = 0;
    virtual bool HasSetupDialog(int elementType) const = 0;
    virtual bool HasFramesDialog() const = 0;

    // The user-defined measurements dialog on the first six expressions, given in texts and read
    // back into it; returns the closing id.
    virtual int RunUserDefinedMeasures(CLumivoDoc* doc, UserDefinedTexts& texts) = 0;
};

}  // namespace lumivo
