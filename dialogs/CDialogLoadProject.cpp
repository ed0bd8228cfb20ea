/*
 * Asks which parts of a project to load and hands the answer back to the code that opens it. Ask
 * copies the caller's choices into the dialog, the exchange keeps them in step with the check
 * boxes, and they are copied out again after an OK. Labels, boxes and choices share one index, so
 * their order must stay the same.
 */
#include "CDialogLoadProject.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "DataExchange.h"

namespace lumivo {

CDialogLoadProject::CDialogLoadProject(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Select project details to load") {
    const char* labels[kProjectChoiceCount] = {"field data",       "view settings",          "NLSE parameter",
                                               "",                 "multi-element settings", "plotter",
                                               "parameter variation", "user defined measures"};
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* boxes = new wxBoxSizer(wxVERTICAL);
    for (size_t c = 0; c < kBoxes.size(); ++c) {
        if (c == kChoicePulseCreation) {
            // Indented under "NLSE parameter", with a label of its own.
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->AddSpacer(FromDIP(20));
            row->Add(new wxCheckBox(this, kBoxes[c], ""), 0, wxALIGN_CENTER_VERTICAL);
            row->Add(new wxStaticText(this, kIdPulseLabel, "create pulse settings"), 0, wxALIGN_CENTER_VERTICAL);
            boxes->Add(row, 0, wxBOTTOM, 4);
            continue;
        }
        boxes->Add(new wxCheckBox(this, kBoxes[c], labels[c]), 0, wxBOTTOM, 4);
    }
    top->Add(boxes, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* load = new wxButton(this, wxID_OK, "Load");
    load->SetDefault();
    buttons->Add(load, 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, kIdLoadAll, "Load all"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);

    // Clicks on these two boxes are saved at once; for the parameter box this makes the exchange
    // show or hide the pulse box.
    for (int id : {kBoxes[kChoiceFieldData], kBoxes[kChoiceParameter]})
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateData(true); }, id);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnLoadAll(); }, kIdLoadAll);
}

void CDialogLoadProject::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    for (size_t c = 0; c < kBoxes.size(); ++c) DDX_Check(pDX, kBoxes[c], m_choices[c]);
    // "create pulse settings" is part of the element parameters: shown as "NLSE parameter" now stands.
    const bool pulseShown = m_choices[kChoiceParameter] != 0;
    // Hiding does not untick: the pulse box is still exchanged, so its choice can come back as 1
    // while the parameter choice is 0.
    for (int id : {kBoxes[kChoicePulseCreation], int{kIdPulseLabel}})
        if (wxWindow* control = FindWindow(id)) control->Show(pulseShown);
    Layout();
}

void CDialogLoadProject::OnLoadAll() {
    m_choices.fill(1);
    // The boxes are ticked as well, so that a further save from them cannot undo the filled
    // choices.
    UpdateData(false);
    CloseDialog(wxID_OK);
}

bool CWxProjectLoadPrompt::Ask(ProjectChoices& choices) {
    CDialogLoadProject dialog(m_parent);
    dialog.m_choices = choices;
    // Leaving by Cancel returns before the assignment, so the caller's choices stay untouched.
    if (dialog.ShowModal() != wxID_OK) return false;
    choices = dialog.m_choices;
    return true;
}

}  // namespace lumivo
