#pragma once
// The program's dialogs behind the buttons of the element-parameter pane, registered for the
// openers (ParameterOpeners.h): for each, what it copies in from the set and back. The rules of
// the openers (what a result switches, when fields come back) are the GUI-free openers'.
//
// FindTermDialogOpener and FindElementSetupOpener run one opener directly on a set, as the pane's
// button does; an opener gets the parent, the document (may be null) and the set, and returns the
// dialog's result.

#include <functional>
#include <memory>

#include "IParameterDialogs.h"

class wxWindow;

namespace lumivo {

class CLumivoDoc;
class CNLSEParameter;

// The registry of the real dialogs, each created on parent when asked for.
class CParameterDialogs : public IParameterDialogs {
public:
    explicit CParameterDialogs(wxWindow* parent) : m_parent(parent) {}

    std::unique_ptr<IParameterDialog> CreateTermDialog(int buttonId) override;
    std::unique_ptr<IParameterDialog> CreateSetupDialog(int elementType) override;
    std::unique_ptr<IParameterDialog> CreateFramesDialog() override;
    bool HasTermDialog(int buttonId) const override;
    bool HasSetupDialog(int elementType) const override;
    bool HasFramesDialog() const override { return true; }
    int RunUserDefinedMeasures(CLumivoDoc* doc, UserDefinedTexts& texts) override;

private:
    wxWindow* m_parent;
};

using ParameterDialogOpener =
    std::function<int(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& parameter)>;

// The opener of a term button of the pane by its control id: 1826 "mode diameter", 2002
// "dispersion", 1807 "LLE", 1451 "coupling", 2004 "free parameters", 1994 "Raman", 1464 "SPM / TPA",
// 1999 "self-steepening", 1996 "gain saturation", 1766 "gain"; null for an id without a dialog.
ParameterDialogOpener FindTermDialogOpener(int buttonId);

// The opener of "Setup >" for an element type: 1 saturable absorber, 2 pulse injection, 3 custom
// filter, 4 rate-equation gain (the set-up sheet), 5 pulse manipulation, 6 polarisation element,
// 7 loop mirror, 8 z-dependence; null for a type without a dialog.
ParameterDialogOpener FindElementSetupOpener(int elementType);

}  // namespace lumivo
