/*
 * Holds an integer, or a bool seen as 0 or 1, as a grid property that a slider edits in place. The
 * grid asks the editor for a control, the editor has the entry build its slider, and each move
 * comes back through OnUpdateValue, which changes the value through the grid so that listeners
 * hear of it. ValueForPosition serves slider moves, typed text and the editor's readback alike, so
 * a bool entry stays a bool on each of these paths.
 */
#include "CSliderProp.h"

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>

#include "CPropSliderCtrl.h"
#include "NumberText.h"

namespace lumivo {

namespace {

// The grid's editor for slider entries: the slider takes its own events and writes its entry
// directly, so the grid's generic event path has nothing to do.
class CSliderEditor : public wxPGEditor {
public:
    wxString GetName() const override { return "LumivoSlider"; }
    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override {
        auto* entry = dynamic_cast<CSliderProp*>(property);
        if (entry == nullptr) return wxPGWindowList(nullptr);
        return wxPGWindowList(entry->CreateInPlaceEdit(grid, pos, size));
    }
    void UpdateControl(wxPGProperty* property, wxWindow* control) const override {
        auto* entry = dynamic_cast<CSliderProp*>(property);
        auto* slider = dynamic_cast<wxSlider*>(control);
        if (entry != nullptr && slider != nullptr) slider->SetValue(entry->GetIntValue());
    }
    bool OnEvent(wxPropertyGrid*, wxPGProperty*, wxWindow*, wxEvent&) const override { return false; }
    bool GetValueFromControl(wxVariant& variant, wxPGProperty* property, wxWindow* control) const override {
        auto* entry = dynamic_cast<CSliderProp*>(property);
        auto* slider = dynamic_cast<wxSlider*>(control);
        // Moves have already been written to the entry, so the two normally agree and false
        // reports no change.
        if (entry == nullptr || slider == nullptr || slider->GetValue() == entry->GetIntValue()) return false;
        variant = CSliderProp::ValueForPosition(entry->GetValue(), slider->GetValue());
        return true;
    }
    void SetValueToUnspecified(wxPGProperty*, wxWindow*) const override {}
};

const wxPGEditor* SliderEditor() {
    // Registered once, on first use; the property grid library owns the editor from then on, so
    // nothing deletes it here.
    static const wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new CSliderEditor);
    return editor;
}

}  // namespace

CSliderProp::CSliderProp(const wxString& name, unsigned id, int value, int minimum, int maximum,
                         const wxString& description, long userData)
    : wxPGProperty(name, wxPG_LABEL), m_nMin(minimum), m_nMax(maximum), m_id(id), m_userData(userData) {
    SetValue(wxVariant(static_cast<long>(value)));
    SetHelpString(description);
}

int CSliderProp::GetIntValue() const {
    const wxVariant value = GetValue();
    if (value.GetType() == "bool") return value.GetBool() ? 1 : 0;
    long number = 0;
    // A value that does not convert to a number counts as 0.
    return value.Convert(&number) ? static_cast<int>(number) : 0;
}

wxVariant CSliderProp::ValueForPosition(const wxVariant& current, int position) {
    if (current.GetType() == "bool") return wxVariant(position != 0);
    return wxVariant(static_cast<long>(position));
}

bool CSliderProp::OnUpdateValue(int position) {
    const int old = GetIntValue();
    const wxVariant value = ValueForPosition(GetValue(), position);
    wxPropertyGrid* grid = GetGrid();
    // Compared as integers: position 1 on a bool true is no change, and a text value "5" at
    // position 5 becomes the integer 5 without a change event.
    if (position == old) {
        SetValue(value);  // a bool stays a bool; nothing to tell
    } else if (grid != nullptr) {
        grid->ChangePropertyValue(this, value);  // sets the value and sends wxEVT_PG_CHANGED
    } else {
        SetValue(value);
    }
    return true;
}

CPropSliderCtrl* CSliderProp::CreateInPlaceEdit(wxPropertyGrid* grid, const wxPoint& pos,
                                                const wxSize& size) {
    const wxColour background = grid->GetCellBackgroundColour().IsOk() ? grid->GetCellBackgroundColour()
                                                                       : grid->GetBackgroundColour();
    const int textWidth = grid->GetTextExtent("0000").x;
    const wxPoint sliderPos(pos.x + textWidth, pos.y);
    // With 32 pixels of text, a cell 200 wide gives a slider of 168; a cell 35 wide would leave 3,
    // so the slider gets 10.
    const wxSize sliderSize(std::max(size.x - textWidth, 10), size.y);
    auto* slider =
        new CPropSliderCtrl(this, FromWxColour(background), grid->GetPanel(), sliderPos, sliderSize);
    slider->Enable(IsEnabled());
    return slider;
}

wxString CSliderProp::ValueToString(wxVariant& value, int) const {
    if (value.GetType() == "bool") return value.GetBool() ? "1" : "0";
    long number = 0;
    return value.Convert(&number) ? wxString::FromUTF8(FormatC("%ld", number)) : wxString();
}

bool CSliderProp::StringToValue(wxVariant& variant, const wxString& text, int) const {
    size_t consumed = 0;
    const std::string utf8 = text.utf8_string();
    const long long number = ParseIntegerC(utf8, &consumed);
    // Text that yields no number, or only the present value, leaves the property as it is.
    if (consumed == 0 || number == GetIntValue()) return false;
    // Clamped before narrowing to int, so that a huge number cannot wrap: with a range of 0 to
    // 100, 250 becomes 100 and -5 becomes 0.
    variant = ValueForPosition(GetValue(), static_cast<int>(std::clamp<long long>(number, m_nMin, m_nMax)));
    return true;
}

const wxPGEditor* CSliderProp::DoGetEditorClass() const { return SliderEditor(); }

}  // namespace lumivo
