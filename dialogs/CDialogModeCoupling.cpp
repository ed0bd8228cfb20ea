/*
 * Lays out the mode coupling form and moves its values to and from the parameter set. The
 * constructor creates six expression edits, which the grid places in an order of its own. Once
 * OnInitDialog has set up their parser help, the exchange pairs them with control ids and
 * parameter rows through one shared index.
 */
#include "CDialogModeCoupling.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "ParameterRows.h"

namespace lumivo {

namespace {

// The position here is also the index into kEditRows and m_edits, so the three must keep the same
// order: index 3 is group delay 1 and index 5 the beat length in both lists.
constexpr std::array<int, 6> kEditIds = {CDialogModeCoupling::kIdCouplingB,    CDialogModeCoupling::kIdCouplingC,
                                         CDialogModeCoupling::kIdCouplingD,    CDialogModeCoupling::kIdGroupDelay1,
                                         CDialogModeCoupling::kIdGroupDelay2,  CDialogModeCoupling::kIdBeatLength};
constexpr std::array<int, 6> kEditRows = {kRowCouplingB,           kRowCouplingC,           kRowCouplingD,
                                          kRowCouplingGroupDelay1, kRowCouplingGroupDelay2, kRowCouplingBeatLength};

}  // namespace

CDialogModeCoupling::CDialogModeCoupling(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "polarization mode coupling") {
    for (size_t k = 0; k < m_edits.size(); ++k) m_edits[k] = new CParserEdit(this, kEditIds[k]);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakePicture(this, kIdPicture, "term-coupling.png", 560), 0, wxALL, 8);

    auto* grid = MakeRowGrid();
    // The rows follow the screen, not the exchange: m_edits[5], the beat length, comes first.
    // Moving a row here leaves the stored values untouched as long as its index moves with it.
    AddRow(grid, this, "beat length", m_edits[5], "m");
    AddRow(grid, this, "additional group delay field 1:", m_edits[3], "ps/m");
    AddRow(grid, this, "additional group delay field 2:", m_edits[4], "ps/m");
    AddRow(grid, this, "coupling term B:", m_edits[0]);
    AddRow(grid, this, "coupling term C:", m_edits[1]);
    AddRow(grid, this, "coupling term D:", m_edits[2]);
    AddRow(grid, this, "", new wxCheckBox(this, kIdNeglectFastTerms, "neglect fast oscillating terms"));
    for (auto [id, label, unit] : {std::tuple{kIdPhaseMismatch, "phase mismatch", ""},
                                   {kIdBirefringence, "birefringence", ""},
                                   {kIdOscillationPeriod, "spectral oscillation period", "nm"}}) {
        auto* shown = MakeEdit(this, id, true);
        shown->Disable();
        AddRow(grid, this, label, shown, unit);
    }
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(MakeClosingButtons(this, "Use Coupling", "No Coupling", false), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CDialogModeCoupling::OnInitDialog() {
    CMyDialog::OnInitDialog();
    // The dialog has no document, so the help lists the functions without the document's values.
    for (CParserEdit* edit : m_edits) edit->SetParser(nullptr, true);
    UpdateData(false);
    return true;
}

void CDialogModeCoupling::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    for (size_t k = 0; k < m_edits.size(); ++k) DDX_ParameterText(pDX, kEditIds[k], kEditRows[k], m_edits[k]);
    if (m_pParameter != nullptr) {
        // The exchange works on an int. When the dialog is being filled, neglect keeps its value
        // and the assignment below writes back the same flag; on saving it carries the state of
        // the box.
        int neglect = m_pParameter->NLSE_POL_COUPLING_FAST_OSCILLATING_TERMS ? 1 : 0;
        DDX_Check(pDX, kIdNeglectFastTerms, neglect);
        m_pParameter->NLSE_POL_COUPLING_FAST_OSCILLATING_TERMS = neglect != 0;
    }
}

}  // namespace lumivo
