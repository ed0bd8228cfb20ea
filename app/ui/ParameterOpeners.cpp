/*
 * Opens the dialog that belongs to a button or an element type and carries its result back into
 * the parameter set. An opener asks the factory for the dialog, loads the set's fields into it
 * where needed, runs it, then switches flags or stores fields according to the result. The set is
 * changed in place, so later steps such as the gain preparation already see the stored fields. The
 * setup opener reaches the element dialogs through RunElementDialog.
 */
#include "ParameterOpeners.h"

#include "CNLSEParameter.h"
#include "ElementSetup.h"
#include "ParameterPaneRules.h"

namespace lumivo {

namespace {

// The two results of the dispersion dialog that change the term; other results leave the flag
// alone.
constexpr int kDispersionUse = 2144;
constexpr int kDispersionDoNotUse = 2145;

// The order decides which dialogs can follow one another when a dialog changes the set's type:
// from 5 to 2 the second dialog opens too, from 2 to 5 it does not, as 5 has already been tested.
// Types 0 and 9 match nothing.
constexpr int kSetupOrder[] = {7, 6, 5, 1, 2, 4, 8, 3};

// Falls back to the set itself when there is no callback or the callback returns null, so the
// dialog gets a usable pointer either way.
CNLSEParameter* Bound(CNLSEParameter& set, const ParameterOpenerContext& context) {
    CNLSEParameter* bound = context.bindSet ? context.bindSet() : nullptr;
    return bound != nullptr ? bound : &set;
}

}  // namespace

int RunTermOpener(int buttonId, IParameterDialogs& dialogs, CNLSEParameter& set,
                  const ParameterOpenerContext& context) {
    std::unique_ptr<IParameterDialog> dialog = dialogs.CreateTermDialog(buttonId);
    if (!dialog) return -1;
    CLumivoDoc* doc = context.doc;
    const int ok = kDialogResultOk;
    int result = -1;
    switch (buttonId) {
        case kIdModeDiameterButton:
            result = dialog->Run(doc, Bound(set, context));
            break;
        case kIdDispersion:
            result = dialog->Run(doc, &set);
            // Esc and the close box leave the term as it was.
            if (result == kDispersionUse) set.NLSE_DISPERSION = true;
            if (result == kDispersionDoNotUse) set.NLSE_DISPERSION = false;
            break;
        case kIdLle:
            result = dialog->Run(doc, Bound(set, context));
            // A result other than OK, cancelling included, switches the term off; it does not keep
            // its former state.
            set.NLSE_LLE = result == ok;
            break;
        case kIdCoupling:
            result = dialog->Run(nullptr, &set);
            // Set after "Use Coupling": the pane shows the coupling term on while it is set.
            set.NLSE_NO_COUPLING = result == ok;
            break;
        case kIdFreeParameters:
            result = dialog->Run(doc, &set);
            break;
        case kIdRaman:
            result = dialog->Run(doc, &set);
            set.NLSE_RAMAN_RESPONSE = result == ok;
            break;
        case kIdSpm:
            dialog->LoadFields(set);
            result = dialog->Run(doc, &set);
            set.NLSE_SPM = result == ok;
            // The saturation switch and text come back whatever the result.
            dialog->StoreFields(set, context.firstField);
            break;
        case kIdSelfSteepening:
            dialog->LoadFields(set);
            result = dialog->Run(nullptr, nullptr);
            set.NLSE_SELF_STEEPENING = result == ok;
            dialog->StoreFields(set, context.firstField);
            break;
        case kIdGainSaturation:
            dialog->LoadFields(set);
            result = dialog->Run(nullptr, nullptr);
            set.NLSE_TEMP_GAIN_SATURATION = result == ok;
            if (result == ok) {
                // The fields go back first, because the saturation energy is then updated on the
                // set that holds them.
                dialog->StoreFields(set, nullptr);
                if (context.firstField != nullptr) UpdateSaturationEnergyForField(set, *context.firstField);
            }
            break;
        case kIdGainButton:
            dialog->LoadFields(set);
            result = dialog->Run(doc, nullptr);
            if (result == ok) {
                dialog->StoreFields(set, nullptr);
                // Runs after StoreFields so that the preparation works on the new gain fields;
                // after a cancel neither happens.
                set.PreparePropagation(context.firstField, context.secondField, true, true, true, false,
                                       false);
            }
            break;
        // A dialog made for a button without a case here is not run, and the result stays -1.
        default:
            break;
    }
    return result;
}

int RunElementDialog(int elementType, IParameterDialogs& dialogs, CNLSEParameter& set,
                     const ParameterOpenerContext& context) {
    std::unique_ptr<IParameterDialog> dialog = dialogs.CreateSetupDialog(elementType);
    if (!dialog) return -1;
    dialog->LoadFields(set);
    int result = -1;
    switch (elementType) {
        case 7:
        case 4:
            result = dialog->Run(context.doc, Bound(set, context));
            break;
        case 5:
            result = dialog->Run(context.doc, &set);
            break;
        case 1:
            result = dialog->Run(nullptr, Bound(set, context));
            break;
        case 2:
            result = dialog->Run(nullptr, &set);
            break;
        default:
            result = dialog->Run(nullptr, nullptr);
            break;
    }
    // The rate-equation sheet's pages write into the set themselves.
    if (elementType != 4 && result == kDialogResultOk) dialog->StoreFields(set, nullptr);
    return result;
}

int RunSetupOpener(IParameterDialogs& dialogs, CNLSEParameter& set, const ParameterOpenerContext& context) {
    int result = -1;
    for (int type : kSetupOrder) {
        if (set.NLSE_TYPE_OF_PROPAGATION != type) continue;
        const int ran = RunElementDialog(type, dialogs, set, context);
        // A type without a dialog gives -1 and must not overwrite the result of a dialog that ran
        // earlier in the loop.
        if (ran != -1) result = ran;
    }
    return result;
}

}  // namespace lumivo
