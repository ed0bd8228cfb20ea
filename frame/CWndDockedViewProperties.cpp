/*
 * Shows the model's property groups in a property grid and hands each user edit back to the model
 * as an id and a number. ShowGrid builds one grid item for each ViewProperty through MakeProperty,
 * which names it after its id; that name is the only link between grid and model. On a change,
 * OnGridChanged recovers the id from the name, reads the value through ValueOf and passes both to
 * OnPropertyChanged once the grid's event is over. Values from the model come in through ShowValue
 * and SetIntProperty, which find the item by the same name.
 */
#include "CWndDockedViewProperties.h"

#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

#include "CDlgViewFileList.h"
#include "CMyButtonWithFileList.h"
#include "CMyPropList.h"
#include "CSliderProp.h"
#include "ResourceImages.h"
#include "TKeptWhole.h"

namespace lumivo {

namespace {

// Id 12 becomes "p12". OnGridChanged drops exactly one character and parses the rest, so a longer
// prefix has to be changed there too.
wxString NameOf(int id) { return wxString::Format("p%d", id); }

// Every kind must set property in the switch, since the help string is set on it afterwards
// without a test. The grid that the result is appended to takes ownership of it.
wxPGProperty* MakeProperty(const ViewProperty& item) {
    const wxString label = wxString::FromUTF8(item.label);
    wxPGProperty* property = nullptr;
    switch (item.kind) {
        case ViewProperty::Choice: {
            wxPGChoices choices;
            for (const std::string& option : item.options) choices.Add(wxString::FromUTF8(option));
            // The choices are added without values of their own, so they number from 0 and
            // item.value is the index of the selected option.
            property = new wxEnumProperty(label, NameOf(item.id), choices, static_cast<int>(item.value));
            break;
        }
        case ViewProperty::Check:
            property = new wxBoolProperty(label, NameOf(item.id), item.value != 0.0);
            property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
            break;
        case ViewProperty::Integer:
            // Rounded rather than cut off, so a stored 2.9999999 shows as 3 and not as 2.
            property = new wxIntProperty(label, NameOf(item.id), static_cast<long>(std::lround(item.value)));
            break;
        case ViewProperty::Real:
            // + 0.0: a zero shows as "0", never "-0".
            property = new wxFloatProperty(label, NameOf(item.id), item.value + 0.0);
            break;
        case ViewProperty::Slider:
            // The slider's constructor takes the numeric id but no name, so the name is set
            // separately; without it GetPropertyByName could not find the item.
            property = new CSliderProp(label, static_cast<unsigned>(item.id), static_cast<int>(item.value),
                                       item.minimum, item.maximum);
            property->SetName(NameOf(item.id));
            break;
    }
    property->SetHelpString(wxString::FromUTF8(item.description));
    return property;
}

// The value of a grid item as the change handler takes it: an option's index, 0 or 1, a number.
double ValueOf(wxPGProperty* property) {
    if (auto* slider = dynamic_cast<CSliderProp*>(property)) return slider->GetIntValue();
    if (dynamic_cast<wxEnumProperty*>(property) != nullptr) return property->GetChoiceSelection();
    const wxVariant value = property->GetValue();
    // What is left holds a bool, an integer or a real. A value that cannot be read as a number,
    // such as an unset one, counts as 0.
    if (value.GetType() == "bool") return value.GetBool() ? 1.0 : 0.0;
    double number = 0.0;
    return value.Convert(&number) ? number : 0.0;
}

}  // namespace

CWndDockedViewProperties::CWndDockedViewProperties(wxWindow* parent)
    : wxPanel(parent, kPaneId, wxDefaultPosition, wxSize(200, 500), wxTAB_TRAVERSAL | wxCLIP_CHILDREN) {
    SetFont(GetFont().Smaller());
    m_load = new TKeptWhole<CMyButtonWithFileList>(this, kIdLoadView, "Load View");
    m_save = new TKeptWhole<CMyButtonWithFileList>(this, kIdSaveView, "Save View");
    m_load->SetBitmap(LoadResourceBitmap("param-load.png", 16));
    m_save->SetBitmap(LoadResourceBitmap("param-save.png", 16));
    for (CMyButtonWithFileList* button : {m_load, m_save})
        button->SetPopupDialog([](wxWindow* owner) { return new CDlgViewFileList(owner); });
    // Both buttons open the same dialog class; only this one is put in load mode.
    m_load->m_bLoadMode = true;

    // The splitter stays centred until the user drags it, which keeps the grid's columns under the
    // two equally wide titles.
    m_grid = new CMyPropList(this, kIdGrid, wxDefaultPosition, wxDefaultSize,
                             wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER | wxPG_DESCRIPTION);
    // The grid has no header of its own; its two column titles stand above it.
    auto* titles = new wxGridSizer(2, wxSize(FromDIP(4), 0));
    titles->Add(new wxStaticText(this, wxID_ANY, "Property"), 0, wxLEFT, FromDIP(4));
    titles->Add(new wxStaticText(this, wxID_ANY, "Value"), 0, wxLEFT, FromDIP(4));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_load, 1, wxRIGHT, FromDIP(4));
    buttons->Add(m_save, 1);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(4));
    top->Add(titles, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(4));
    top->Add(m_grid, 1, wxEXPAND | wxALL, FromDIP(4));
    SetSizer(top);

    m_grid->Bind(wxEVT_PG_CHANGED, &CWndDockedViewProperties::OnGridChanged, this);
    // Comes last because ShowGrid and ShowValue use m_grid without testing it.
    InitPropList(nullptr);
}

// Rebuilds the grid from nothing. Clear destroys the old items, so no wxPGProperty pointer may be
// kept across this call; look items up by name instead. Freezing avoids a repaint for each
// appended item.
void CWndDockedViewProperties::ShowGrid() {
    m_grid->Freeze();
    m_grid->Clear();
    for (const ViewPropertyGroup& group : Groups()) {
        wxPGProperty* category = m_grid->Append(new wxPropertyCategory(wxString::FromUTF8(group.title)));
        for (const ViewProperty& item : group.items) {
            wxPGProperty* property = m_grid->AppendIn(category, MakeProperty(item));
            if (item.readOnly) m_grid->SetPropertyReadOnly(property, true);
        }
    }
    m_grid->Thaw();
    m_grid->Refresh();
}

// Rounds to the nearest integer before showing, so 2.6 appears as 3.
void CWndDockedViewProperties::ShowValue(int id, double value) {
    const int number = static_cast<int>(std::lround(value));
    SetIntProperty(id, &number);
}

void CWndDockedViewProperties::SetIntProperty(int id, const int* value) {
    wxPGProperty* property = m_grid->GetPropertyByName(NameOf(id));
    if (property == nullptr || value == nullptr) return;
    // Setting the value from code sends no wxEVT_PG_CHANGED, so a value shown here does not come
    // back through OnGridChanged as a user edit.
    property->SetValue(wxVariant(static_cast<long>(*value)));
    m_grid->RefreshProperty(property);
}

void CWndDockedViewProperties::BindFileLists(CFileListStore* store) {
    m_load->m_pFileListStore = store;
    m_save->m_pFileListStore = store;
}

void CWndDockedViewProperties::OnGridChanged(wxPropertyGridEvent& event) {
    wxPGProperty* property = event.GetProperty();
    long id = 0;
    // An item whose name is not one character followed by a number is ignored.
    if (property == nullptr || !property->GetName().Mid(1).ToLong(&id)) return;
    // Read now and captured by value: by the time the deferred call runs, the property itself may
    // have been destroyed by a rebuild.
    const double value = ValueOf(property);
    // The change may rebuild the grid, which the grid's own event must not see happen.
    CallAfter([this, id, value] { OnPropertyChanged(static_cast<int>(id), value); });
}

}  // namespace lumivo
