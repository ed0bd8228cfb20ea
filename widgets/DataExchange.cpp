/*
 * Moves values between dialog controls and their members in the direction m_bSaveAndValidate
 * gives, and refuses input that does not fit. The number forms of DDX_Text parse the control's
 * text, note with pDX how to undo the store, then store; a range check that follows directly can
 * thus put the old value back. A refusal in a confirmed save shows its message and leaves through
 * Fail, while a quiet save carries on after a bad text or stored value. Where a control is not
 * found, the member keeps its value.
 */
#include "DataExchange.h"

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/ctrlsub.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>

#include <climits>
#include <cmath>

#include "NumberText.h"
#include "UiServices.h"

namespace lumivo {

namespace {

template <class Control>
Control* Find(CDataExchange* pDX, int controlId) {
    wxWindow* window = pDX->PrepareCtrl(controlId);
    // The cross-cast also reaches classes that are no windows themselves, such as wxItemContainer;
    // null stands for a missing control as well as a wrong one.
    auto* control = dynamic_cast<Control*>(window);
    wxASSERT_MSG(window == nullptr || control != nullptr,
                 wxString::Format("data exchange: control %d has the wrong kind", controlId));
    return control;
}

std::string GetControlText(CDataExchange* pDX, int controlId, bool& found) {
    wxWindow* window = pDX->PrepareCtrl(controlId);
    found = window != nullptr;
    if (auto* entry = dynamic_cast<wxTextEntry*>(window)) return entry->GetValue().utf8_string();
    if (window != nullptr) return window->GetLabel().utf8_string();
    return {};
}

void SetControlText(CDataExchange* pDX, int controlId, const std::string& text) {
    wxWindow* window = pDX->PrepareCtrl(controlId);
    // ChangeValue: filling a field is not an edit by the user and sends no text event.
    if (auto* entry = dynamic_cast<wxTextEntry*>(window))
        entry->ChangeValue(wxString::FromUTF8(text));
    else if (window != nullptr)
        window->SetLabel(wxString::FromUTF8(text));
}

// The number must fill the text apart from blanks around it.
bool IsWholeNumber(const std::string& text, size_t consumed) {
    // Nothing was parsed from an empty or blank text, which the test below would let through.
    if (consumed == 0) return false;
    // With consumed 2, "12 " passes, but "12 mm" fails at the m.
    return text.find_first_not_of(" \t", consumed) == std::string::npos;
}

[[noreturn]] void ReportAndFail(CDataExchange* pDX, const char* message) {
    if (!pDX->m_bQuiet) Ui().MessageBox(message, "Lumivo", kMbOk | kMbIconWarning);
    // Fail must not return, or [[noreturn]] would be broken; RefuseText and DDV_Refuse rely on
    // this.
    pDX->Fail();
}

// A text that is no number for its member: a confirmed save reports it and ends; a quiet one leaves
// the member as it is and goes on with the next field.
void RefuseText(CDataExchange* pDX, const char* message) {
    if (!pDX->m_bQuiet) ReportAndFail(pDX, message);
    pDX->NoteRefused();
}

// A value just exchanged that lies outside its range goes back out of its member; then as RefuseText.
void RefuseValue(CDataExchange* pDX, const std::string& message) {
    // The undo comes first because RefuseText does not return in a confirmed save.
    pDX->RestoreLastNumber();
    RefuseText(pDX, message.c_str());
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int controlId, std::string& value) {
    if (pDX->m_bSaveAndValidate) {
        bool found = false;
        std::string text = GetControlText(pDX, controlId, found);
        if (found) value = std::move(text);
    } else {
        SetControlText(pDX, controlId, value);
    }
}

void DDX_Text(CDataExchange* pDX, int controlId, int& value) {
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(pDX, controlId, FormatC("%d", value));
        return;
    }
    bool found = false;
    const std::string text = GetControlText(pDX, controlId, found);
    if (!found) return;
    size_t consumed = 0;
    // Parsing into a wider type lets 3000000000 be seen as above INT_MAX instead of wrapping in
    // the cast.
    const long long number = ParseIntegerC(text, &consumed);
    if (!IsWholeNumber(text, consumed) || number < INT_MIN || number > INT_MAX) {
        RefuseText(pDX, kTextEnterInteger);
        return;
    }
    // Noted before the store, while value still holds the old number; the closure refers to the
    // member, which must therefore outlive its use.
    pDX->NoteNumber([&value, before = value] { value = before; });
    value = static_cast<int>(number);
}

void DDX_Text(CDataExchange* pDX, int controlId, double& value) {
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(pDX, controlId, FormatC("%.15g", value));
        return;
    }
    bool found = false;
    const std::string text = GetControlText(pDX, controlId, found);
    if (!found) return;
    size_t consumed = 0;
    const double number = ParseDoubleC(text, &consumed);
    // Infinity and NaN are refused even when the whole text was consumed.
    if (!IsWholeNumber(text, consumed) || !std::isfinite(number)) {
        RefuseText(pDX, kTextEnterNumber);
        return;
    }
    pDX->NoteNumber([&value, before = value] { value = before; });
    value = number;
}

void DDX_FittedNumber(CDataExchange* pDX, int controlId, double value) {
    if (pDX->m_bSaveAndValidate) return;
    if (auto* field = Find<wxTextCtrl>(pDX, controlId)) ShowFittedNumber(*field, value);
}

void ShowFittedNumber(wxTextCtrl& field, double value) {
    // Each candidate's text width is turned into a full control width, borders included, and
    // compared with this one, so the field must already have its final size.
    const int width = field.GetSize().x;
    field.ChangeValue(wxString::FromUTF8(FormatDoubleToFit(value, [&field, width](const std::string& text) {
        return field.GetSizeFromTextSize(field.GetTextExtent(wxString::FromUTF8(text)).x).x <= width;
    })));
}

void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minimum, double maximum) {
    // Both limits are allowed; NaN compares false with either and is refused.
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
    RefuseValue(pDX, "Enter a number between " + FormatShortestDouble(minimum) + " and " +
                         FormatShortestDouble(maximum) + ".");
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum) {
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
    RefuseValue(pDX, FormatC("Enter an integer between %d and %d.", minimum, maximum));
}

void DDV_Range(CDataExchange* pDX, double value, const CValueRange& range) {
    if (!pDX->m_bSaveAndValidate || range.Contains(value)) return;
    RefuseValue(pDX, range.RefusalText());
}

void DDV_Range(CDataExchange* pDX, int controlId, double value, const CValueRange& range, bool integer) {
    if (!pDX->m_bSaveAndValidate || range.Contains(value)) return;
    DDV_Refuse(pDX, controlId, range.RefusalText(integer));
}

void DDV_Refuse(CDataExchange* pDX, int controlId, const std::string& message) {
    if (!pDX->m_bSaveAndValidate) return;
    // Called for its effect on pDX: it makes this the control that the failure is about.
    pDX->PrepareCtrl(controlId);
    ReportAndFail(pDX, message.c_str());
}

// Neither direction nor member matters here, so a dialog can call this before its exchange, then
// pass the number to the DDV_Range that takes an id.
std::optional<double> PeekNumber(CDataExchange* pDX, int controlId) {
    bool found = false;
    const std::string text = GetControlText(pDX, controlId, found);
    size_t consumed = 0;
    const double number = ParseDoubleC(text, &consumed);
    if (!found || !IsWholeNumber(text, consumed) || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::string PeekText(CDataExchange* pDX, int controlId) {
    bool found = false;
    return GetControlText(pDX, controlId, found);
}

void DDX_Check(CDataExchange* pDX, int controlId, int& value) {
    auto* box = Find<wxCheckBox>(pDX, controlId);
    if (box == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(box->Get3StateValue());
    } else if (value == wxCHK_UNDETERMINED && box->Is3State()) {
        // A two-state box with value 2 takes the next branch and shows a tick.
        box->Set3StateValue(wxCHK_UNDETERMINED);
    } else {
        box->SetValue(value != 0);
    }
}

void DDX_CheckBool(CDataExchange* pDX, int controlId, bool& value) {
    int state = value ? wxCHK_CHECKED : wxCHK_UNCHECKED;
    DDX_Check(pDX, controlId, state);
    // If the box is missing, state still holds what value gave it, so the member does not change.
    if (pDX->m_bSaveAndValidate) value = state == wxCHK_CHECKED;
}

void DDX_ColorButton(CDataExchange* pDX, int controlId, ColorRef& colour) {
    auto* button = Find<wxColourPickerCtrl>(pDX, controlId);
    if (button == nullptr) return;
    if (pDX->m_bSaveAndValidate)
        colour = FromWxColour(button->GetColour());
    else
        button->SetColour(ToWxColour(colour));
}

void DDX_ComboIndex(CDataExchange* pDX, int controlId, int& index) {
    auto* items = Find<wxItemContainer>(pDX, controlId);
    if (items == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        index = items->GetSelection();
    } else {
        // The sign is tested before the cast, which would turn -1 into a huge count. With 3 items,
        // index 3 clears the selection and a later save stores -1.
        const bool valid = index >= 0 && static_cast<unsigned>(index) < items->GetCount();
        items->SetSelection(valid ? index : wxNOT_FOUND);
    }
}

void DDX_Slider(CDataExchange* pDX, int controlId, int& value) {
    // Neither direction checks a range here; on saving, the slider's own limits bound the value.
    auto* slider = Find<wxSlider>(pDX, controlId);
    if (slider == nullptr) return;
    if (pDX->m_bSaveAndValidate)
        value = slider->GetValue();
    else
        slider->SetValue(value);
}

}  // namespace lumivo
