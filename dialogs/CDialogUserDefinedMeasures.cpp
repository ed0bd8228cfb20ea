/*
 * Lets the user edit measurement expressions and see their values in the same rows. Opening the
 * dialog, pressing Test and leaving an expression all lead to OnTest, which puts the texts into
 * the measurement pane's current table, has the document measure and copies the values back. That
 * table is the shared state; the dialog calculates nothing itself. m_pDoc must be set before the
 * dialog runs, or no value is refreshed.
 */
#include "CDialogUserDefinedMeasures.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "CParserEdit.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "IMeasurementHost.h"

namespace lumivo {

CDialogUserDefinedMeasures::CDialogUserDefinedMeasures(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "user defined measurements") {
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    grid->AddGrowableCol(1);
    for (int k = 0; k < kUserDefinedMeasuresShown; ++k) {
        // The template's texts; the ids of the table replace them at initialisation.
        grid->Add(new wxStaticText(this, kLabelIds[k], wxString::Format("M%d", 84 + k)), 0,
                  wxALIGN_CENTER_VERTICAL);
        m_edits[k] =
            new CParserEdit(this, kExpressionIds[k], wxEmptyString, wxDefaultPosition, wxSize(260, -1));
        grid->Add(m_edits[k], 1, wxEXPAND);
        grid->Add(MakeEdit(this, kResultIds[k], true, 110));
        // Leaving one field tests all six rows, not just its own.
        BindLeave(m_edits[k], [this] { OnTest(); });
    }

    // The range of a series: kept from the template, without function.
    auto* range = new wxBoxSizer(wxHORIZONTAL);
    range->Add(new wxStaticText(this, 1684, "datapoints:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    range->Add(new wxStaticText(this, wxID_ANY, "from"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    range->Add(MakeEdit(this, 1676, false, 60), 0, wxRIGHT, 8);
    range->Add(new wxStaticText(this, wxID_ANY, "to"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    range->Add(MakeEdit(this, 1677, false, 60), 0, wxRIGHT, 8);
    for (auto [id, label] : {std::pair{1433, "forward"}, {1402, "backward"}, {1410, "all"}})
        range->Add(new wxCheckBox(this, id, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    // FindWindow is used unchecked here, so each id in this list must belong to a control created
    // above.
    for (int id : {1684, 1676, 1677, 1433, 1402, 1410}) FindWindow(id)->Disable();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdTest, "Test"));
    buttons->AddStretchSpacer();
    auto* back = new wxButton(this, wxID_OK, "back");
    back->SetDefault();
    buttons->Add(back);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(range, 0, wxLEFT | wxRIGHT, 8);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnTest(); }, kIdTest);
}

void CDialogUserDefinedMeasures::SetParser(CFormulaParser* parser) {
    for (CParserEdit* edit : m_edits) edit->SetParser(parser, true);
}

bool CDialogUserDefinedMeasures::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // This fresh table only supplies the id texts for the labels. Row k of the dialog is row
    // kFirstUserDefinedRow + k of the table.
    const CMeasuredValueTable ids;
    for (int k = 0; k < kUserDefinedMeasuresShown; ++k)
        FindWindow(kLabelIds[k])->SetLabel(wxString::FromUTF8(ids.id[kFirstUserDefinedRow + k]));
    // Must come before OnTest, which starts by reading the controls back into the members.
    UpdateData(false);
    OnTest();
    return true;
}

void CDialogUserDefinedMeasures::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    for (int k = 0; k < kUserDefinedMeasuresShown; ++k) {
        DDX_Text(pDX, kExpressionIds[k], m_strExpressions[k]);
        DDX_Text(pDX, kResultIds[k], m_dResults[k]);
    }
}

void CDialogUserDefinedMeasures::OnTest() {
    // Without a document or a pane the method ends early and the shown results stay as they are.
    if (!UpdateData(true) || m_pDoc == nullptr) return;
    IMeasurementHost* host = GetDockedMeasurementPane();
    if (host == nullptr) return;
    CMeasuredValueTable& table = host->GetCurrentTable();
    // The expressions are indexed from the first user-defined measure, the values over the whole
    // table: k = 2 writes user_expression[2] and later reads value[kFirstUserDefinedRow + 2].
    for (int k = 0; k < kUserDefinedMeasuresShown; ++k) table.user_expression[k] = m_strExpressions[k];
    CViewUpdateRequest request(false);
    request.bMeasure = true;
    // The measurement has to run between writing the expressions and reading the values.
    m_pDoc->UpdateContents(&request, nullptr);
    for (int k = 0; k < kUserDefinedMeasuresShown; ++k) m_dResults[k] = table.value[kFirstUserDefinedRow + k];
    UpdateData(false);
}

}  // namespace lumivo
