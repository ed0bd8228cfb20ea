#pragma once
// The openers of the term and element dialogs: for each button of the element-parameter pane,
// which fields go into its dialog, what the dialog works on, what its result switches and which
// fields come back (always, only after OK, or never). What the pane does before and after an
// opener (taking its edits, showing the set, the central update) is CParameterPaneCommands'.

#include <functional>

#include "IParameterDialogs.h"

namespace lumivo {

// What an opener hands its dialog besides the set.
struct ParameterOpenerContext {
    // Given to the dialogs as it is; the openers never read it.
    CLumivoDoc* doc = nullptr;
    // The document's first field, and its second field while that is in use; either may be null.
    const CDataArrayComplex* firstField = nullptr;
    const CDataArrayComplex* secondField = nullptr;
    // "The set via the document": the set with the document's parser attached and the pane's
    // edits taken. Without it the dialogs get the set itself.
    std::function<CNLSEParameter*()> bindSet;
};

// Runs the dialog of a term button (1826, 2002, 1807, 1451, 2004, 1994, 1464, 1999, 1996, 1766) on
// set and applies its result; returns the dialog's result, or -1 when the program has no dialog
// for the button.
int RunTermOpener(int buttonId, IParameterDialogs& dialogs, CNLSEParameter& set,
                  const ParameterOpenerContext& context);

// The dialog of one element type (1 saturable absorber, 2 pulse injection, 3 custom filter, 4
// rate-equation gain, 5 pulse manipulation, 6 polarisation element, 7 loop mirror, 8 z-dependence)
// on set, whatever type the set has: its fields come back only after OK, never from the
// rate-equation sheet, whose pages write into the set. Returns the result, or -1 without a dialog.
int RunElementDialog(int elementType, IParameterDialogs& dialogs, CNLSEParameter& set,
                     const ParameterOpenerContext& context);

// "Setup >": tests the types 7, 6, 5, 1, 2, 4, 8, 3 in this order, reading the set's type anew
// before each test, and runs the dialog of each that matches (RunElementDialog). Returns the result
// of the last dialog run, or -1 when none ran.
int RunSetupOpener(IParameterDialogs& dialogs, CNLSEParameter& set, const ParameterOpenerContext& context);

}  // namespace lumivo
