/*
 * Shows three parameter expressions in edits that check against the parser of the attached set.
 * The texts are not kept in the dialog: the exchange moves them between the edits and the rows of
 * the set. Ids, labels, edits and rows are matched by position, so a change of order has to be
 * made in each of them.
 */
#include "CDialogFreeParameters.h"

#include "CParserEdit.h"
#include "DialogLayout.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {
constexpr std::array<int, 3> kIds = {CDialogFreeParameters::kIdA, CDialogFreeParameters::kIdB,
                                     CDialogFreeParameters::kIdC};
}

CDialogFreeParameters::CDialogFreeParameters(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "free parameters") {
    auto* grid = MakeRowGrid();
    const char* labels[] = {"a", "b", "c"};
    for (size_t k = 0; k < m_edits.size(); ++k) {
        m_edits[k] = new CParserEdit(this, kIds[k], wxEmptyString, wxDefaultPosition, wxSize(220, -1));
        AddRow(grid, this, labels[k], m_edits[k]);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CDialogFreeParameters::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // The constructor receives just the parent window, so the parser is attached here, once
    // m_pParameter can be in place.
    for (CParserEdit* edit : m_edits) edit->SetParser(AttachedParser(m_pParameter), true);
    return true;
}

void CDialogFreeParameters::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_ParameterText(pDX, kIdA, kRowFreeA, m_edits[0]);
    DDX_ParameterText(pDX, kIdB, kRowFreeB, m_edits[1]);
    DDX_ParameterText(pDX, kIdC, kRowFreeC, m_edits[2]);
}

}  // namespace lumivo
