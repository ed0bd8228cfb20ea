/*
 * Builds its form and its enabling from one table of three axis kinds, kKinds, whose index is the
 * value of m_values.axis_kind. The constructor makes a radio button and a "from"/"to" group for
 * each entry, SetAxisKind leaves just one group enabled, and DoDataExchange moves every value
 * between m_values and the controls. The controls are not kept as members but looked up by id, so
 * a control and its table entry must agree on the id. The base OnInitDialog runs first, then the
 * stored kind is applied.
 */
#include "CDialogMatrixProperties.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <climits>

#include "DataExchange.h"
#include "DialogButtons.h"

namespace lumivo {

namespace {

// One axis kind: its radio button, its group with the labels and edits of "from" and "to" and its unit.
struct AxisKindControls {
    int radio;
    const char* label;
    const char* caption;
    int group;
    std::array<int, 4> labels;  // "from", unit, "to", unit
    int from, to;
    const char* unit;
};

// The position in this table is the meaning of axis_kind: 0 is wavelength, 1 frequency, 2 time.
// Reordering the entries would change what an already stored kind selects.
constexpr std::array<AxisKindControls, 3> kKinds{{
    {CDialogMatrixProperties::kIdSpectrumNm, "spectrum nm", "wavelength", CDialogMatrixProperties::kIdGroupNm,
     {1122, 1123, 1124, 1125}, CDialogMatrixProperties::kIdWavelengthFrom, CDialogMatrixProperties::kIdWavelengthTo,
     "nm"},
    {CDialogMatrixProperties::kIdSpectrumTHz, "spectrum THz", "frequency", CDialogMatrixProperties::kIdGroupTHz,
     {1459, 1133, 1461, 1463}, CDialogMatrixProperties::kIdFrequencyFrom, CDialogMatrixProperties::kIdFrequencyTo,
     "THz"},
    {CDialogMatrixProperties::kIdPulse, "pulse", "time", CDialogMatrixProperties::kIdGroupPulse, {1127, 1128, 1129, 1130},
     CDialogMatrixProperties::kIdTimeFrom, CDialogMatrixProperties::kIdTimeTo, "ps"},
}};

}  // namespace

CDialogMatrixProperties::CDialogMatrixProperties(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Matrix Properties") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    for (size_t k = 0; k < kKinds.size(); ++k) {
        const AxisKindControls& kind = kKinds[k];
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // Only the first button carries wxRB_GROUP. The later ones join its group, so checking one
        // unchecks the others; the flag on a second button would start a separate group.
        auto* radio = new wxRadioButton(this, kind.radio, kind.label, wxDefaultPosition, FromDIP(wxSize(120, -1)),
                                        k == 0 ? wxRB_GROUP : 0);
        row->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
        // The labels and edits become children of this box, not of the dialog itself. FindWindow
        // searches nested children too, so the lookups by id still reach them.
        auto* box = new wxStaticBox(this, kind.group, kind.caption);
        auto* group = new wxStaticBoxSizer(box, wxHORIZONTAL);
        const auto add = [&](int id, const char* text) {
            group->Add(new wxStaticText(box, id, text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
        };
        const auto edit = [&](int id) {
            group->Add(new wxTextCtrl(box, id, "", wxDefaultPosition, FromDIP(wxSize(90, -1))), 0,
                       wxALIGN_CENTER_VERTICAL | wxBOTTOM, 4);
        };
        add(kind.labels[0], "from");
        edit(kind.from);
        add(kind.labels[1], kind.unit);
        add(kind.labels[2], "to");
        edit(kind.to);
        add(kind.labels[3], kind.unit);
        row->Add(group, 1, wxEXPAND);
        top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    }

    // Four columns put both label and edit pairs, columns and rows, on a single line.
    auto* size = new wxFlexGridSizer(4, wxSize(6, 6));
    size->Add(new wxStaticText(this, wxID_ANY, "columns (dimx)"), 0, wxALIGN_CENTER_VERTICAL);
    size->Add(new wxTextCtrl(this, kIdColumns, "", wxDefaultPosition, FromDIP(wxSize(80, -1))));
    size->Add(new wxStaticText(this, wxID_ANY, "rows (dimy)"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
    size->Add(new wxTextCtrl(this, kIdRows, "", wxDefaultPosition, FromDIP(wxSize(80, -1))));
    top->Add(size, 0, wxALL, 8);
    top->Add(new wxCheckBox(this, kIdNormalize, "normalize intensity for each slice"), 0, wxLEFT | wxRIGHT, 8);
    auto* copy = new wxBoxSizer(wxHORIZONTAL);
    copy->Add(new wxCheckBox(this, kIdCopyIntensity, "copy intensity"), 0, wxRIGHT, 16);
    copy->Add(new wxCheckBox(this, kIdCopyPhase, "copy phase"));
    top->Add(copy, 0, wxALL, 8);
    top->Add(new wxCheckBox(this, kIdComma, "use comma instead of tab as separator"), 0, wxLEFT | wxRIGHT, 8);

    top->Add(MakeOkCancelRow(this), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // k is captured by value because the handler runs long after the loop has ended. SetAxisKind
    // does not read the edits, so switching the kind leaves typed text alone.
    for (size_t k = 0; k < kKinds.size(); ++k)
        Bind(wxEVT_RADIOBUTTON, [this, k](wxCommandEvent&) { SetAxisKind(static_cast<int>(k)); }, kKinds[k].radio);
    // Exactly one of intensity and phase stays ticked.
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            UpdateData(true);
            // The two flags stay complementary: ticking intensity gives copy_phase 0, unticking it
            // gives copy_phase 1. Writing the ticks back does not call the handlers again, since
            // wx sends wxEVT_CHECKBOX only for the user's clicks.
            m_values.copy_phase = m_values.copy_intensity ? 0 : 1;
            UpdateData(false);
        },
        kIdCopyIntensity);
    // The mirror case with phase as the clicked box: unticking phase ticks intensity, so the user
    // can switch with either box.
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            UpdateData(true);
            m_values.copy_intensity = m_values.copy_phase ? 0 : 1;
            UpdateData(false);
        },
        kIdCopyPhase);
}

bool CDialogMatrixProperties::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // The constructor leaves all three groups enabled; this call narrows them to the kind the
    // opener put into m_values.
    SetAxisKind(m_values.axis_kind);
    return true;
}

// Compares each table index with kind. A kind outside 0 to 2 matches no entry, so all three groups
// end up disabled and no radio button is set.
void CDialogMatrixProperties::SetAxisKind(int kind) {
    m_values.axis_kind = kind;
    for (size_t k = 0; k < kKinds.size(); ++k) {
        const AxisKindControls& controls = kKinds[k];
        const bool chosen = static_cast<int>(k) == kind;
        // Only the chosen button is set; the radio group clears the other two by itself.
        if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(controls.radio)); radio && chosen)
            radio->SetValue(true);
        // The box is switched together with its edits and all four labels, so the whole group
        // looks and acts disabled. An id without a control is skipped.
        for (int id : {controls.group, controls.from, controls.to, controls.labels[0], controls.labels[1],
                       controls.labels[2], controls.labels[3]})
            if (wxWindow* control = FindWindow(id)) control->Enable(chosen);
    }
}

void CDialogMatrixProperties::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    CMatrixProperties& v = m_values;
    // The ranges of all three kinds are exchanged, not just the chosen one, so a range typed for
    // one kind is kept while another is selected.
    DDX_Text(pDX, kIdWavelengthFrom, v.wavelength_from_nm);
    DDX_Text(pDX, kIdWavelengthTo, v.wavelength_to_nm);
    DDX_Text(pDX, kIdColumns, v.dimx);
    // A grid needs two points to have a step.
    DDV_MinMaxInt(pDX, v.dimx, 2, INT_MAX);
    DDX_Text(pDX, kIdRows, v.dimy);
    DDX_Check(pDX, kIdNormalize, v.normalize);
    // The radio buttons are mapped to axis_kind by hand. On loading, the button whose index equals
    // axis_kind is checked; on saving, the checked button gives its index, so "spectrum THz"
    // stores 1. If no button is checked, axis_kind keeps its value.
    for (size_t k = 0; k < kKinds.size(); ++k) {
        auto* radio = dynamic_cast<wxRadioButton*>(pDX->m_pDlgWnd->FindWindow(kKinds[k].radio));
        if (radio == nullptr) continue;
        if (!pDX->m_bSaveAndValidate && v.axis_kind == static_cast<int>(k))
            radio->SetValue(true);
        else if (pDX->m_bSaveAndValidate && radio->GetValue())
            v.axis_kind = static_cast<int>(k);
    }
    DDX_Text(pDX, kIdTimeFrom, v.time_from_ps);
    DDX_Text(pDX, kIdTimeTo, v.time_to_ps);
    DDX_Text(pDX, kIdFrequencyFrom, v.frequency_from_THz);
    DDX_Text(pDX, kIdFrequencyTo, v.frequency_to_THz);
    DDX_Check(pDX, kIdCopyIntensity, v.copy_intensity);
    DDX_Check(pDX, kIdCopyPhase, v.copy_phase);
    DDX_Check(pDX, kIdComma, v.comma_separator);
}

}  // namespace lumivo
