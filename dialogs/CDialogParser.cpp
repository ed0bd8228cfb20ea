/*
 * Evaluates one typed expression and shows its value. OnInitDialog binds the dialog's own parser
 * to the document, and OnParse then reads the controls into the members, hands the text to the
 * parser and writes the number back. The document pointer has to be set between construction and
 * ShowModal, as RunParserTest does, because the binding is made when the dialog initialises.
 */
#include "CDialogParser.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "CLumivoDoc.h"
#include "CWndPlot.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "UiServices.h"

namespace lumivo {

CDialogParser::CDialogParser(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Parser Test") {
    SetWindowStyle(GetWindowStyle() | wxRESIZE_BORDER);
    auto* grid = MakeRowGrid();
    AddRow(grid, this, "expression", MakeEdit(this, kIdExpression, false, 260));
    AddRow(grid, this, "result", MakeEdit(this, kIdResult, true, 260));
    m_plot = new CWndPlot(this, kIdPlot, wxDefaultPosition, wxSize(360, 200));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxButton(this, kIdParse, "Parse"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, 8);
    // The plot area keeps its top-left corner and grows with the dialog.
    top->Add(m_plot, 1, wxEXPAND | wxALL, 8);
    top->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnParse(); }, kIdParse);
}

bool CDialogParser::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // Without a document the parser is left as constructed, and Parse can still be pressed.
    if (m_pDoc != nullptr) m_parser.UpdateFromDocument(m_pDoc, nullptr);
    return true;
}

void CDialogParser::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdExpression, m_strExpression);
    DDX_Text(pDX, kIdResult, m_dResult);
}

void CDialogParser::OnParse() {
    // A failed exchange ends here, so the parser keeps its previous expression. On success the
    // result field is read too, but Evaluate overwrites that value.
    if (!UpdateData(true)) return;
    m_parser.SetExpression(m_strExpression);
    m_dResult = m_parser.Evaluate();
    UpdateData(false);
}

void RunParserTest(wxWindow* parent, CLumivoDoc* doc) {
    std::string chosen;
    // The return value is ignored, so cancelling the file dialog still opens the parser dialog.
    Ui().FileDialog(true, "bpfx", doc != nullptr ? doc->last_bpf_filename_used : std::string(),
                    "propagation file (*.bpfx)|*.bpfx|All Files (*.*)|*.*||", chosen);
    CDialogParser dialog(parent);
    dialog.m_pDoc = doc;
    dialog.ShowModal();
}

}  // namespace lumivo
