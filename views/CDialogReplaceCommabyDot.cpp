#include "CDialogReplaceCommabyDot.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "CommonUtilities.h"
#include "DataExchange.h"

namespace lumivo {

CDialogReplaceCommabyDot::CDialogReplaceCommabyDot(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Copy to clipboard setup") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxCheckBox(this, kIdDot, "Format using dot, e.g. 3.1415 (Origin)"), 0, wxALL, 8);
    top->Add(new wxCheckBox(this, kIdComma, "Format using comma, e.g. 3,1415 (Excel, german)"), 0,
             wxLEFT | wxRIGHT | wxBOTTOM, 8);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* copy = new wxButton(this, wxID_OK, "Copy");
    copy->SetDefault();
    buttons->AddButton(copy);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    buttons->Realize();
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_CHECKBOX, &CDialogReplaceCommabyDot::OnDot, this, kIdDot);
    Bind(wxEVT_CHECKBOX, &CDialogReplaceCommabyDot::OnComma, this, kIdComma);
}

void CDialogReplaceCommabyDot::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdDot, m_bDot);
    DDX_Check(pDX, kIdComma, m_bComma);
}

void CDialogReplaceCommabyDot::OnDot(wxCommandEvent&) {
    UpdateData(true);
    m_bDot = 1;
    m_bComma = 0;
    UpdateData(false);
}

void CDialogReplaceCommabyDot::OnComma(wxCommandEvent&) {
    UpdateData(true);
    m_bComma = 1;
    m_bDot = 0;
    UpdateData(false);
}

bool CopyNumbersToClipboard(wxWindow* parent, std::string text) {
    CDialogReplaceCommabyDot dialog(parent);
    dialog.m_bDot = GetDecimalDotChoice() ? 1 : 0;
    dialog.m_bComma = GetDecimalDotChoice() ? 0 : 1;
    if (dialog.ShowModal() != wxID_OK) return false;
    SetDecimalDotChoice(dialog.m_bDot != 0);
    CopyTextToClipboard(text, dialog.m_bDot == 0);
    return true;
}

}  // namespace lumivo
