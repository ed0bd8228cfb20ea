/*
 * Edits the signal's background loss, the choice of a data array as input, and which output is
 * saved to the data array. Values pass between the controls and the parameter set in
 * DoDataExchange. The click handlers of the output boxes go through SaveChangeRefresh and set both
 * flags in the parameter set, from which the boxes are then shown again.
 */
#include "CPropertyPageREsignal.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "ParameterExchange.h"
#include "ParameterRows.h"
#include "RateEquationPageParts.h"

namespace lumivo {

CPropertyPageREsignal::CPropertyPageREsignal() : CMyPropertyPage(kTemplateId, "signal") {}

void CPropertyPageREsignal::CreateControls() {
    auto* loss = new wxFlexGridSizer(3, wxSize(8, 4));
    loss->AddGrowableCol(1);
    loss->Add(CreateLabel(this, "signal background loss"), 0, wxALIGN_CENTER_VERTICAL);
    // Kept in a member because OnInitDialog and DoDataExchange both use this edit later.
    loss->Add(m_editLoss = new CParserEdit(this, kIdSignalLoss), 1, wxEXPAND);
    loss->Add(new wxButton(this, kIdLossUnit, "1/m", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
              wxALIGN_CENTER_VERTICAL);

    auto* input = new wxStaticBoxSizer(wxVERTICAL, this, "input");
    input->Add(new wxCheckBox(input->GetStaticBox(), kIdInputIsDataArray, "use data array"), 0, wxALL, 4);
    auto* output = new wxStaticBoxSizer(wxVERTICAL, this, "output");
    output->Add(new wxCheckBox(output->GetStaticBox(), kIdSaveOutputM2, "save output M2 to data array"), 0,
                wxALL, 4);
    output->Add(new wxCheckBox(output->GetStaticBox(), kIdSaveOutputM1, "save output M1 to data array"), 0,
                wxALL, 4);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(loss, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(input, 0, wxEXPAND | wxBOTTOM, 8);
    left->Add(output, 0, wxEXPAND);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 1, wxEXPAND | wxALL, 8);
    top->Add(m_picture = CreateSchematic(this, kIdPicture, "rate-equation-signal.png"), 0, wxALL, 8);
    SetSizer(top);

    // The two output boxes are exclusive options: a click selects the clicked one.
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            // Sets both flags outright instead of toggling. With M2 ticked, a click on M1 gives M1
            // true and M2 false; a click on an already ticked M1 would clear it, but the flag is
            // set again, so the choice cannot be emptied by clicking.
            SaveChangeRefresh(*this, [this] {
                if (m_pParameter == nullptr) return;
                m_pParameter->NLSE_RE_SAVE_OUTPUT_M1 = true;
                m_pParameter->NLSE_RE_SAVE_OUTPUT_M2 = false;
            });
        },
        kIdSaveOutputM1);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            SaveChangeRefresh(*this, [this] {
                if (m_pParameter == nullptr) return;
                m_pParameter->NLSE_RE_SAVE_OUTPUT_M2 = true;
                m_pParameter->NLSE_RE_SAVE_OUTPUT_M1 = false;
            });
        },
        kIdSaveOutputM2);
    BindUnitToggle(*this, kIdLossUnit, &CNLSEParameter::NLSE_RE_SIGNAL_LOSS_USE_DB_SCALE);
}

bool CPropertyPageREsignal::OnInitDialog() {
    CMyPropertyPage::OnInitDialog();
    AttachFormulaHelp({m_editLoss}, m_pParameter);
    return true;
}

void CPropertyPageREsignal::DoDataExchange(CDataExchange* pDX) {
    CMyPropertyPage::DoDataExchange(pDX);
    CNLSEParameter* p = m_pParameter;
    // The exchanges below work directly on the parameter set, so without one the controls stay as
    // they are.
    if (p == nullptr) return;
    // Stored without the document's field: the loss does not depend on the pulse.
    lumivo::DDX_ParameterText(pDX, kIdSignalLoss, kRowSignalLoss, m_editLoss, p, nullptr);
    // The button shows the unit in which the loss is currently given; this replaces the text it
    // was created with.
    FindWindow(kIdLossUnit)->SetLabel(wxString::FromUTF8(p->GetUnit(kRowSignalLoss)));
    DDX_CheckFlag(pDX, kIdInputIsDataArray, p->NLSE_RE_INPUT_IS_DATAARRAY);
    // The two output flags are exchanged independently. That one excludes the other is ensured by
    // the click handlers, not here.
    DDX_CheckFlag(pDX, kIdSaveOutputM2, p->NLSE_RE_SAVE_OUTPUT_M2);
    DDX_CheckFlag(pDX, kIdSaveOutputM1, p->NLSE_RE_SAVE_OUTPUT_M1);
}

}  // namespace lumivo
