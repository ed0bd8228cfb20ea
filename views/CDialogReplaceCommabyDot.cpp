/*
 * Asks for the decimal separator and copies number text accordingly. CopyNumbersToClipboard calls
 * AskDecimalSeparator, which starts from the stored choice, puts the question through the dialog
 * or a replacement function, and stores the answer only when it is accepted.
 */
#include "CDialogReplaceCommabyDot.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "DataExchange.h"

namespace lumivo {

namespace {
// Null means that the dialog asks; otherwise this function answers in its place.
DecimalSeparatorQuestion g_question = nullptr;
}  // namespace

CDialogReplaceCommabyDot::CDialogReplaceCommabyDot(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Copy to clipboard setup") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxCheckBox(this, kIdDot, "Format using dot, e.g. 3.1415 (Origin)"), 0, wxALL, 8);
    top->Add(new wxCheckBox(this, kIdComma, "Format using comma, e.g. 3,1415 (Excel, german)"), 0,
             wxLEFT | wxRIGHT | wxBOTTOM, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* copy = new wxButton(this, wxID_OK, "Copy");
    copy->SetDefault();
    buttons->Add(copy, 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // Two exclusive options: a click selects the clicked one, also when it was selected already.
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            UpdateData(true);
            // Fixed values, not a toggle: clicking the ticked box unticks it on screen, and
            // writing 1 and 0 back ticks it again.
            m_bDot = 1;
            m_bComma = 0;
            UpdateData(false);
        },
        kIdDot);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            UpdateData(true);
            m_bDot = 0;
            m_bComma = 1;
            UpdateData(false);
        },
        kIdComma);
}

void CDialogReplaceCommabyDot::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kIdDot, m_bDot);
    DDX_Check(pDX, kIdComma, m_bComma);
}

void SetDecimalSeparatorQuestion(DecimalSeparatorQuestion question) { g_question = question; }

bool AskDecimalSeparator(wxWindow* parent, bool& decimalPoint) {
    // Overwrites whatever the caller passed in, so the stored choice is the starting point for
    // both ways of asking.
    decimalPoint = GetDecimalPointChoice();
    if (g_question != nullptr) {
        if (!g_question(decimalPoint)) return false;
    } else {
        CDialogReplaceCommabyDot dialog(parent);
        dialog.m_bDot = decimalPoint ? 1 : 0;
        dialog.m_bComma = decimalPoint ? 0 : 1;
        if (dialog.ShowModal() != wxID_OK) return false;
        // The two options exclude each other, so reading one is enough.
        decimalPoint = dialog.m_bDot != 0;
    }
    // Reached only after acceptance; both refusals return earlier and leave the stored choice
    // alone.
    SetDecimalPointChoice(decimalPoint);
    return true;
}

bool CopyNumbersToClipboard(wxWindow* parent, std::string text) {
    bool decimalPoint = true;
    if (!AskDecimalSeparator(parent, decimalPoint)) return false;
    // The flag asks for commas, hence the negation: with decimalPoint false, 3.1415 is copied as
    // 3,1415.
    CopyTextToClipboard(text, !decimalPoint);
    return true;
}

}  // namespace lumivo
