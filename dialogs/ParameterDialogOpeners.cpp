/*
 * Maps button ids and element types to modal dialogs and puts each dialog behind one small
 * interface: load fields from a parameter set, run, store fields back. Two constant tables hold a
 * factory per key; the registry class looks a key up and creates the dialog on its parent window.
 * The free finder functions return closures that build a short-lived registry and hand it, with
 * the document's fields, to the shared opener functions. Loading, running and storing are separate
 * calls, so whoever drives the dialog decides whether the fields go back to the set.
 */
#include "ParameterDialogOpeners.h"

#include <wx/defs.h>

#include "CDialogCustomFilter.h"
#include "CDialogDispersionGeneral.h"
#include "CDialogFreeParameters.h"
#include "CDialogGain.h"
#include "CDialogMFD.h"
#include "CDialogModeCoupling.h"
#include "CDialogNOLM.h"
#include "CDialogNumberOfFrames.h"
#include "CDialogPolarizationManipulation.h"
#include "CDialogPulseInjection.h"
#include "CDialogSaturableLoss.h"
#include "CDialogSaturationFluence.h"
#include "CDialogTermLLE.h"
#include "CDialogTermRamanResponse.h"
#include "CDialogTermSPM.h"
#include "CDialogTermSelfSteepening.h"
#include "CDialogUserDefinedMeasures.h"
#include "CDialogZDependence.h"
#include "CDlgManipulation.h"
#include "CLumivoDoc.h"
#include "CNLSEParameter.h"
#include "CPropertySheetRateEquation.h"
#include "DialogLayout.h"
#include "ParameterOpeners.h"
#include "ParameterRows.h"

namespace lumivo {

// Run returns the value of ShowModal unconverted as the dialog result, so these constants have to
// equal the wx ids.
static_assert(kDialogResultOk == wxID_OK && kDialogResultCancel == wxID_CANCEL);

namespace {

// One program dialog for one modal run: created on the parent, given its fields, run on what the
// opener hands it, read back, destroyed.
template <class Dialog>
class CDialogRun : public IParameterDialog {
public:
    using Load = void (*)(Dialog&, CNLSEParameter&);
    using Store = void (*)(Dialog&, CNLSEParameter&, const CDataArrayComplex*);

    // Both steps are plain function pointers, so only lambdas without captures fit. A null one
    // turns the matching step into a no-op.
    CDialogRun(wxWindow* parent, Load load = nullptr, Store store = nullptr)
        : m_dialog(new Dialog(parent)), m_load(load), m_store(store) {}
    // A wx window is ended through Destroy, not delete. The wrapper has to go before the parent
    // window does, because a parent deletes its child windows and would leave m_dialog dangling.
    ~CDialogRun() override { m_dialog->Destroy(); }

    void LoadFields(CNLSEParameter& set) override {
        if (m_load) m_load(*m_dialog, set);
    }
    int Run(CLumivoDoc* doc, CNLSEParameter* set) override {
        // Both pointers are set before ShowModal, which sends the dialog's init event, so
        // initialisation code can already use them. The dialog keeps them raw: document and set
        // must outlive the run.
        m_dialog->m_pDoc = doc;
        m_dialog->m_pParameter = set;
        return m_dialog->ShowModal();
    }
    void StoreFields(CNLSEParameter& set, const CDataArrayComplex* field) override {
        if (m_store) m_store(*m_dialog, set, field);
    }

private:
    Dialog* m_dialog;
    Load m_load;
    Store m_store;
};

// The rate-equation set-up sheet: its pages write into the set themselves.
class CRateEquationRun : public IParameterDialog {
public:
    explicit CRateEquationRun(wxWindow* parent) : m_parent(parent) {}
    int Run(CLumivoDoc* doc, CNLSEParameter* set) override {
        // The setup function takes the set by reference, so a null set ends as Cancel before any
        // window opens.
        return set != nullptr ? RunRateEquationSetup(m_parent, doc, *set) : kDialogResultCancel;
    }

private:
    wxWindow* m_parent;
};

using DialogFactory = std::unique_ptr<IParameterDialog> (*)(wxWindow* parent);

// One table row. The factory is a plain function pointer that needs only the parent, so the tables
// hold no windows and a dialog exists only once its row is used.
struct DialogEntry {
    int key;  // the button id, or the element type of "Setup >"
    DialogFactory make;
};

// Passes no load or store step, so LoadFields and StoreFields do nothing and the dialog works with
// just the pointers that Run gives it.
template <class Dialog>
std::unique_ptr<IParameterDialog> Plain(wxWindow* parent) {
    return std::make_unique<CDialogRun<Dialog>>(parent);
}

// An element dialog that takes the set's typed settings in and gives them back.
template <class Dialog>
std::unique_ptr<IParameterDialog> WithSettings(wxWindow* parent) {
    // Fits a dialog type that has LoadSettings and StoreSettings for a set; the field handed to
    // the store step is not used.
    return std::make_unique<CDialogRun<Dialog>>(
        parent, [](Dialog& d, CNLSEParameter& p) { d.LoadSettings(p); },
        [](Dialog& d, CNLSEParameter& p, const CDataArrayComplex*) { d.StoreSettings(p); });
}

// The term and element buttons whose dialogs the program has.
const DialogEntry kTermDialogs[] = {
    {1826, Plain<CDialogMFD>},
    {2002, Plain<CDialogDispersionGeneral>},
    {1807, Plain<CDialogTermLLE>},
    {1994, Plain<CDialogTermRamanResponse>},
    {1766,
     [](wxWindow* parent) -> std::unique_ptr<IParameterDialog> {
         // The gain dialog charts the gain of the set it is given while it is open.
         return std::make_unique<CDialogRun<CDialogGain>>(
             parent,
             [](CDialogGain& d, CNLSEParameter& p) {
                 d.LoadSettings(p);
                 // Set together with the fields, so LoadFields has to come before Run for the
                 // chart to have its set.
                 d.m_pGainParameter = &p;
             },
             [](CDialogGain& d, CNLSEParameter& p, const CDataArrayComplex*) { d.StoreSettings(p); });
     }},
    {1451, Plain<CDialogModeCoupling>},
    {2004, Plain<CDialogFreeParameters>},
    {1464,
     [](wxWindow* parent) -> std::unique_ptr<IParameterDialog> {
         return std::make_unique<CDialogRun<CDialogTermSPM>>(
             parent,
             [](CDialogTermSPM& d, CNLSEParameter& p) {
                 // The dialog holds the switch as an integer: true becomes 1 and false 0, and on
                 // the way back a non-zero value counts as on.
                 d.m_nSaturate = p.NLSE_SATURATE_N2 ? 1 : 0;
                 d.m_strSaturation = p.GetExpression(kRowN2Saturation);
             },
             [](CDialogTermSPM& d, CNLSEParameter& p, const CDataArrayComplex* field) {
                 p.NLSE_SATURATE_N2 = d.m_nSaturate != 0;
                 // Unlike the plain numbers and file names, an expression goes back through
                 // SetExpression, which also receives the field from the caller.
                 p.SetExpression(kRowN2Saturation, d.m_strSaturation, field);
             });
     }},
    {1999,
     [](wxWindow* parent) -> std::unique_ptr<IParameterDialog> {
         return std::make_unique<CDialogRun<CDialogTermSelfSteepening>>(
             parent,
             [](CDialogTermSelfSteepening& d, CNLSEParameter& p) {
                 d.m_strShockTime = p.GetExpression(kRowTauShock);
             },
             [](CDialogTermSelfSteepening& d, CNLSEParameter& p, const CDataArrayComplex* field) {
                 p.SetExpression(kRowTauShock, d.m_strShockTime, field);
             });
     }},
    {1996,
     [](wxWindow* parent) -> std::unique_ptr<IParameterDialog> {
         return std::make_unique<CDialogRun<CDialogSaturationFluence>>(
             parent,
             [](CDialogSaturationFluence& d, CNLSEParameter& p) { d.m_dFluence = p.NLSE_GAIN_EPS_SAT; },
             [](CDialogSaturationFluence& d, CNLSEParameter& p, const CDataArrayComplex*) {
                 p.NLSE_GAIN_EPS_SAT = d.m_dFluence;
             });
     }},
};

// Keyed by element type, a numbering separate from the button ids above. For example, type 3 finds
// the custom filter row, while 0 or 9 matches no row and yields no dialog.
const DialogEntry kSetupDialogs[] = {
    {1, WithSettings<CDialogSaturableLoss>},
    {2, WithSettings<CDialogPulseInjection>},
    {3,
     [](wxWindow* parent) -> std::unique_ptr<IParameterDialog> {
         return std::make_unique<CDialogRun<CDialogCustomFilter>>(
             parent,
             [](CDialogCustomFilter& d, CNLSEParameter& p) {
                 d.m_strFileName = p.NLSE_CUSTOM_FILTER_FILENAME;
             },
             [](CDialogCustomFilter& d, CNLSEParameter& p, const CDataArrayComplex*) {
                 p.NLSE_CUSTOM_FILTER_FILENAME = d.m_strFileName;
             });
     }},
    {4,
     [](wxWindow* parent) -> std::unique_ptr<IParameterDialog> {
         return std::make_unique<CRateEquationRun>(parent);
     }},
    {5, WithSettings<CDlgManipulation>},
    {6, WithSettings<CDialogPolarizationManipulation>},
    {7, WithSettings<CDialogNOLM>},
    {8,
     [](wxWindow* parent) -> std::unique_ptr<IParameterDialog> {
         return std::make_unique<CDialogRun<CDialogZDependence>>(
             parent,
             [](CDialogZDependence& d, CNLSEParameter& p) {
                 d.m_strFile1 = p.NLSE_Z_DEPENDENCE_FILE1;
                 d.m_strFile2 = p.NLSE_Z_DEPENDENCE_FILE2;
             },
             [](CDialogZDependence& d, CNLSEParameter& p, const CDataArrayComplex*) {
                 p.NLSE_Z_DEPENDENCE_FILE1 = d.m_strFile1;
                 p.NLSE_Z_DEPENDENCE_FILE2 = d.m_strFile2;
             });
     }},
};

template <size_t N>
const DialogEntry* Find(const DialogEntry (&table)[N], int key) {
    // A linear search in which the first match wins, so a second row with the same key would not
    // be reached. The array size is deduced, so adding a row needs no count to be changed.
    for (const DialogEntry& entry : table)
        if (entry.key == key) return &entry;
    return nullptr;
}

// The document pointer is handed to both field lookups as it is, null included.
ParameterOpenerContext ContextOf(CLumivoDoc* doc) {
    ParameterOpenerContext context;
    context.doc = doc;
    context.firstField = DocumentFirstField(doc);
    context.secondField = DocumentSecondField(doc);
    return context;
}

}  // namespace

// Each call with a known id creates a new dialog, owned by the returned object; an id without a
// row gives null, which the caller has to check.
std::unique_ptr<IParameterDialog> CParameterDialogs::CreateTermDialog(int buttonId) {
    const DialogEntry* entry = Find(kTermDialogs, buttonId);
    return entry ? entry->make(m_parent) : nullptr;
}

std::unique_ptr<IParameterDialog> CParameterDialogs::CreateSetupDialog(int elementType) {
    const DialogEntry* entry = Find(kSetupDialogs, elementType);
    return entry ? entry->make(m_parent) : nullptr;
}

std::unique_ptr<IParameterDialog> CParameterDialogs::CreateFramesDialog() {
    // This dialog has no table row because no key selects it. The frame count and the file name
    // are copied in and, at the store step, back.
    return std::make_unique<CDialogRun<CDialogNumberOfFrames>>(
        m_parent,
        [](CDialogNumberOfFrames& d, CNLSEParameter& p) {
            d.m_nFrames = p.NLSE_NUMBER_OF_FRAMES_TO_WRITE;
            d.m_strFileName = p.LATEST_FILENAME;
        },
        [](CDialogNumberOfFrames& d, CNLSEParameter& p, const CDataArrayComplex*) {
            p.NLSE_NUMBER_OF_FRAMES_TO_WRITE = d.m_nFrames;
            p.LATEST_FILENAME = d.m_strFileName;
        });
}

bool CParameterDialogs::HasTermDialog(int buttonId) const { return Find(kTermDialogs, buttonId) != nullptr; }

bool CParameterDialogs::HasSetupDialog(int elementType) const {
    return Find(kSetupDialogs, elementType) != nullptr;
}

int CParameterDialogs::RunUserDefinedMeasures(CLumivoDoc* doc, UserDefinedTexts& texts) {
    CDialogUserDefinedMeasures dialog(m_parent);
    dialog.m_pDoc = doc;
    dialog.m_strExpressions = texts;
    // The parser belongs to the document's own parameter set; without a document the dialog is run
    // with no parser given to it.
    if (doc != nullptr) dialog.SetParser(AttachedParser(&doc->Parameter));
    const int result = dialog.ShowModal();
    // The caller's texts are written only after OK, so cancelling leaves them as they were.
    if (result == wxID_OK) texts = dialog.m_strExpressions;
    return result;
}

ParameterDialogOpener FindTermDialogOpener(int buttonId) {
    // Checking the table first lets a caller learn that there is no dialog without opening
    // anything: 1826 gives an opener, 1 gives an empty function.
    if (Find(kTermDialogs, buttonId) == nullptr) return nullptr;
    // Only the id is captured. Parent, document and set arrive with each call, so one opener can
    // be kept and used on different sets.
    return [buttonId](wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& parameter) {
        CParameterDialogs dialogs(parent);
        return RunTermOpener(buttonId, dialogs, parameter, ContextOf(doc));
    };
}

ParameterDialogOpener FindElementSetupOpener(int elementType) {
    if (Find(kSetupDialogs, elementType) == nullptr) return nullptr;
    // Same pattern as the term opener, but the key is looked up among the setup dialogs and the
    // run goes through RunElementDialog.
    return [elementType](wxWindow* parent, CLumivoDoc* doc, CNLSEParameter& parameter) {
        CParameterDialogs dialogs(parent);
        return RunElementDialog(elementType, dialogs, parameter, ContextOf(doc));
    };
}

}  // namespace lumivo
