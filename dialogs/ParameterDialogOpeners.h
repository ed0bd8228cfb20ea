#pragma once
// What the element-parameter pane's buttons do with the dialogs of the nonlinear terms and of the
// lumped elements: each opener copies the set's typed fields into its dialog, runs it modally on
// the set, and afterwards sets the term's flag from the result and copies the fields back as the
// dialog's result asks. What the pane does before (taking its edits) and after (refreshing, the
// central update) stays with the pane.
//
// An opener gets the document (may be null) and the set the dialog edits; it returns the dialog's
// result, wxID_OK or wxID_CANCEL.

class wxWindow;

namespace lumivo {

class CLumivoDoc;
class CNLSEParameter;

using ParameterDialogOpener = int (*)(wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& parameter);

// The opener of a term button of the pane by its control id: 1826 "mode diameter", 1807 "LLE",
// 1451 "coupling", 2004 "free parameters", 1994 "Raman", 1464 "SPM / TPA", 1999 "self-steepening",
// 1996 "gain saturation", 1766 "gain"; null for any other id.
ParameterDialogOpener FindTermDialogOpener(int buttonId);

// The opener of "Setup >" for an element type: 1 saturable absorber, 2 pulse injection, 3 custom
// filter, 4 rate-equation gain (the set-up sheet), 5 pulse manipulation, 6 polarisation element,
// 7 loop mirror, 8 z-dependence; null for the others.
ParameterDialogOpener FindElementSetupOpener(int elementType);

}  // namespace lumivo
