/*
 * Lists the elements in use as rows with check boxes and lets the caller read and set them by row.
 * Unused elements are left out, so a row number is not an element number; each row carries its
 * element index as item data. The flags behind the two pointers are only read here, and a changed
 * tick stays in the control until the caller fetches it.
 */
#include "CDlgElementSelection.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace lumivo {

CDlgElementSelection::CDlgElementSelection(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Element Selection", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    m_list =
        new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(360, 220), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_list->EnableCheckBoxes(true);
    m_list->AppendColumn("X", wxLIST_FORMAT_LEFT, 40);
    m_list->AppendColumn("Filename", wxLIST_FORMAT_LEFT, 300);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdAll, "all"), 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, kIdNone, "none"), 0, wxRIGHT, 4);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK), 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, &CDlgElementSelection::HandleCheckButton, this, kIdAll);
    Bind(wxEVT_BUTTON, &CDlgElementSelection::HandleCheckButton, this, kIdNone);
    // The list is filled only at initialisation, so the pointers and names can be set after
    // construction.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { FillList(); });
}

void CDlgElementSelection::FillList() {
    m_list->DeleteAllItems();
    if (m_pbInUse == nullptr) return;
    for (int i = 0; i < kElementCount; ++i) {
        if (!m_pbInUse[i]) continue;
        const long row = m_list->InsertItem(m_list->GetItemCount(), wxString());
        m_list->SetItem(row, 1, wxString::FromUTF8(m_strNames[static_cast<size_t>(i)]));
        // With elements 2 and 5 in use, rows 0 and 1 carry 2 and 5, which GetRowElement gives
        // back.
        m_list->SetItemData(row, i);
        // Without m_pbChecked each row starts unchecked.
        m_list->CheckItem(row, m_pbChecked != nullptr && m_pbChecked[i]);
    }
}

int CDlgElementSelection::GetRowCount() const { return m_list->GetItemCount(); }

int CDlgElementSelection::GetRowElement(int row) const { return static_cast<int>(m_list->GetItemData(row)); }

bool CDlgElementSelection::IsRowChecked(int row) const { return m_list->IsItemChecked(row); }

void CDlgElementSelection::CheckRow(int row, bool checked) { m_list->CheckItem(row, checked); }

// Only the two button ids are bound to this handler, so an id other than kIdAll means "none".
void CDlgElementSelection::HandleCheckButton(wxCommandEvent& event) { CheckAll(event.GetId() == kIdAll); }

void CDlgElementSelection::CheckAll(bool checked) {
    for (int row = 0; row < GetRowCount(); ++row) CheckRow(row, checked);
}

}  // namespace lumivo
