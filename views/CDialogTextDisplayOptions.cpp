/*
 * Lets the user choose the text panel's items and writes the choice into the document's view
 * settings. RunTextDisplayOptions copies four flags into the dialog's members, shows it modally
 * and copies them back after OK; DoDataExchange moves them between members and check boxes.
 * CanSetTextDisplayOptions tells whether the command is available.
 */
#include "CDialogTextDisplayOptions.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "CLumivoDoc.h"
#include "CLumivoNewView.h"
#include "DataExchange.h"
#include "DialogButtons.h"

namespace lumivo {

CDialogTextDisplayOptions::CDialogTextDisplayOptions(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Display Information") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* boxes = new wxStaticBoxSizer(wxVERTICAL, this, "show");
    const std::pair<int, const char*> items[] = {
        {kIdDistance, "Distance"}, {kIdEnergy, "Pulse Energy"}, {kIdPower, "Average Power"}, {kIdCounter, "Counter"}};
    for (const auto& [id, label] : items) boxes->Add(new wxCheckBox(boxes->GetStaticBox(), id, label), 0, wxALL, 4);
    top->Add(boxes, 0, wxEXPAND | wxALL, 8);
    top->Add(MakeOkCancelRow(this), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CDialogTextDisplayOptions::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_CheckBool(pDX, kIdDistance, m_bDistance);
    DDX_CheckBool(pDX, kIdEnergy, m_bEnergy);
    DDX_CheckBool(pDX, kIdPower, m_bPower);
    DDX_CheckBool(pDX, kIdCounter, m_bCounter);
}

bool CanSetTextDisplayOptions(const CLumivoDoc& doc) { return doc.ViewSettings.show_information_text; }

void RunTextDisplayOptions(CLumivoNewView& view, CLumivoDoc& doc) {
    CViewSettings& settings = doc.ViewSettings;
    CDialogTextDisplayOptions dialog(&view);
    dialog.m_bDistance = settings.show_info_position;
    dialog.m_bEnergy = settings.show_info_energy;
    dialog.m_bPower = settings.show_info_power;
    dialog.m_bCounter = settings.show_info_counter;
    // The dialog edits its own members, so leaving it any other way than OK keeps the settings
    // unchanged.
    if (dialog.ShowModal() != wxID_OK) return;
    settings.show_info_position = dialog.m_bDistance;
    settings.show_info_energy = dialog.m_bEnergy;
    settings.show_info_power = dialog.m_bPower;
    settings.show_info_counter = dialog.m_bCounter;
    // The text panel is part of the view's kept bitmap; without dropping it, a repaint at the same
    // size would show the old items.
    view.DropCachedBitmap();
    view.Refresh(true);
    view.Update();
}

}  // namespace lumivo
