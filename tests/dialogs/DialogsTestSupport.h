#pragma once
// Helpers of the dialog tests: a stand-in document with a first and a second field, a parameter set
// with the program's formula parser, and the run of an opener whose modal dialog the test drives.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <cmath>
#include <functional>
#include <string>

#include "CDataArrayComplex.h"
#include "CFormulaParser.h"
#include "CNLSEParameter.h"
#include "CLumivoDoc.h"
#include "ParameterDialogOpeners.h"
#include "PhysicalConstants.h"
#include "WidgetsTestSupport.h"

namespace lumivo::test {

// A document whose first field is a Gaussian of n samples over window (s) at lambda (m).
struct FakeDocument {
    FakeDocument(int n = 256, double window = 10e-12, double lambda = 1060e-9) {
        CDataArrayComplex& first = document.CurrentData.FirstField;
        first.SetSize(n);
        first.sample_axis.SetTimeWindow(n, window, kSpeedOfLight / lambda);
        first.sample_axis.SwitchToTime();
        const double dt = first.sample_axis.GetTimeStep();
        for (int i = 0; i < n; ++i) {
            const double t = (i - n / 2) * dt / (window / 20);
            first.SetValue(i, std::sqrt(dt) * std::exp(-0.5 * t * t), 0.0);
        }
        first.UpdateStatistics();
        document.CurrentData.SecondField = first;
    }
    CLumivoDoc* doc() { return &document; }
    void UseSecondField(bool use) { document.CurrentData.bUseSecondField = use ? 1 : 0; }

    CLumivoDoc document;
};

// A parameter set that evaluates with the program's formula parser, as the document's set does.
struct ParsedParameter {
    ParsedParameter() { set.parser = &parser; }
    ~ParsedParameter() { set.parser = nullptr; }
    CNLSEParameter set;
    CFormulaParser parser{&set};
};

// The innermost modal dialog that is open now; null when there is none.
inline wxDialog* OpenModalDialog() {
    wxDialog* innermost = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal()) innermost = dialog;
    return innermost;
}

// Runs `open` and, once its modal dialog runs, `drive` on that dialog; drive ends the dialog (a
// dialog still open afterwards is cancelled, and the test fails). Returns what open returned.
template <class Dialog>
int RunOpener(const std::function<int()>& open, const std::function<void(Dialog&)>& drive) {
    bool driven = false;
    wxTheApp->CallAfter([&] {
        auto* dialog = dynamic_cast<Dialog*>(OpenModalDialog());
        EXPECT_NE(dialog, nullptr) << "no modal dialog of the expected class";
        if (dialog == nullptr) {
            if (wxDialog* other = OpenModalDialog()) other->EndModal(wxID_CANCEL);
            return;
        }
        drive(*dialog);
        driven = true;
        if (dialog->IsModal()) {
            ADD_FAILURE() << "the test left the dialog open";
            dialog->EndModal(wxID_CANCEL);
        }
    });
    const int result = open();
    EXPECT_TRUE(driven);
    return result;
}

template <class Control>
Control* Find(wxWindow* dialog, int id) {
    auto* control = dynamic_cast<Control*>(dialog->FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// The text of an edit, expression edit or label.
inline std::string TextOf(wxWindow* dialog, int id) {
    wxWindow* window = dialog->FindWindow(id);
    EXPECT_NE(window, nullptr) << "control " << id;
    if (auto* entry = dynamic_cast<wxTextEntry*>(window)) return entry->GetValue().utf8_string();
    if (auto* combo = dynamic_cast<wxComboCtrl*>(window)) return combo->GetValue().utf8_string();
    return window != nullptr ? window->GetLabel().utf8_string() : std::string();
}

// Types into an edit or expression edit as a user would (no focus change).
inline void Type(wxWindow* dialog, int id, const std::string& text) {
    wxWindow* window = dialog->FindWindow(id);
    ASSERT_NE(window, nullptr) << "control " << id;
    if (auto* combo = dynamic_cast<wxComboCtrl*>(window))
        combo->SetValue(wxString::FromUTF8(text));
    else if (auto* entry = dynamic_cast<wxTextEntry*>(window))
        entry->SetValue(wxString::FromUTF8(text));
}

// Leaves a field: the focus-lost event its dialog handles.
inline void Leave(wxWindow* dialog, int id) {
    wxWindow* window = dialog->FindWindow(id);
    ASSERT_NE(window, nullptr) << "control " << id;
    // An expression edit loses the focus through its text field.
    if (auto* combo = dynamic_cast<wxComboCtrl*>(window); combo != nullptr && combo->GetTextCtrl() != nullptr)
        window = combo->GetTextCtrl();
    wxFocusEvent event(wxEVT_KILL_FOCUS, window->GetId());
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// Clicks a check box: its state flips and the dialog hears of it.
inline void ClickCheck(wxWindow* dialog, int id) {
    auto* box = Find<wxCheckBox>(dialog, id);
    if (box == nullptr) return;
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(event);
}

// Chooses an item of a drop-down list as a user would.
inline void Choose(wxWindow* dialog, int id, int item) {
    auto* list = Find<wxChoice>(dialog, id);
    if (list == nullptr) return;
    list->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(list);
    event.SetInt(item);
    list->ProcessWindowEvent(event);
}

inline bool IsChecked(wxWindow* dialog, int id) {
    auto* box = Find<wxCheckBox>(dialog, id);
    return box != nullptr && box->GetValue();
}

// The parts of a test that opens dialogs as the pane's buttons do: a private configuration, recorded
// messages, a document and the set the dialogs edit.
class OpenerTest : public testing::Test {
protected:
    // The document's first field: n samples over window (s) at lambda (m).
    explicit OpenerTest(const std::string& configName, int n = 256, double window = 10e-12, double lambda = 1060e-9)
        : config(configName), document(n, window, lambda) {}

    // Runs the opener of a term button, or of "Setup >" for an element type, with drive.
    template <class Dialog>
    int OpenTerm(int buttonId, const std::function<void(Dialog&)>& drive) {
        return Open<Dialog>(FindTermDialogOpener(buttonId), drive);
    }
    template <class Dialog>
    int OpenElement(int elementType, const std::function<void(Dialog&)>& drive) {
        return Open<Dialog>(FindElementSetupOpener(elementType), drive);
    }

    ScopedConfig config;
    RecordingUi ui;
    FakeDocument document;
    ParsedParameter p;

private:
    template <class Dialog>
    int Open(ParameterDialogOpener open, const std::function<void(Dialog&)>& drive) {
        EXPECT_NE(open, nullptr);
        if (open == nullptr) return -1;
        return RunOpener<Dialog>([&] { return open(nullptr, document.doc(), p.set); }, drive);
    }
};

}  // namespace lumivo::test
