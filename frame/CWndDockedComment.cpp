/*
 * Builds a log pane whose text control fills it, and registers that control with the wx UI
 * services as their message output.
 */
#include "CWndDockedComment.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "CWxUiServices.h"
#include "DockedPaneTable.h"
#include "TKeptWhole.h"

namespace lumivo {

CWndDockedComment::CWndDockedComment(wxWindow* parent) : wxPanel(parent, kMessagePaneId) {
    m_edit = new TKeptWhole<wxTextCtrl>(this, kIdEdit, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxTE_MULTILINE | wxTE_DONTWRAP | wxBORDER_NONE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_edit, 1, wxEXPAND);
    SetSizer(sizer);
    // Under any other UI services the edit is not registered.
    if (auto* services = dynamic_cast<CWxUiServices*>(&Ui())) services->SetMessageOutput(m_edit);
}

// The services hold the edit weakly: nothing to undo when the pane goes.
CWndDockedComment::~CWndDockedComment() = default;

void CWndDockedComment::AppendLine(const std::string& text) {
    // WriteText inserts at the caret, which the user may have moved, so it goes to the end first.
    m_edit->SetInsertionPointEnd();
    m_edit->WriteText(wxString::FromUTF8(text) + "\n");
    m_edit->ShowPosition(m_edit->GetLastPosition());
}

}  // namespace lumivo
