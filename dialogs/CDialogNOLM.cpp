/*
 * Edits a loop mirror element: five file slots with pass-through flags, the splitting ratio R and
 * the choice of output port. Most values pass through in two stages: LoadSettings and
 * StoreSettings copy between the parameter set and the members, and the exchange copies between
 * the members and the controls. R skips the members and goes through the row exchange. Clicks on
 * the port boxes change the member flags through ClickOutputPort and then refresh the controls, so
 * both boxes show the result of that rule.
 */
#include "CDialogNOLM.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CNLSEParameter.h"
#include "CParserEdit.h"
#include "CStaticPNG.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "LoopMirrorPorts.h"
#include "ParameterRows.h"

namespace lumivo {

CDialogNOLM::CDialogNOLM(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Dialog") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(MakePicture(this, kIdPicture, "loop-mirror.png", 489), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);

    auto* files = new wxFlexGridSizer(4, wxSize(8, 4));
    files->AddGrowableCol(1);
    // Three spacers fill the first three cells of the four-column grid, so the heading lands in
    // the fourth, above the pass-through boxes.
    files->AddSpacer(0);
    files->AddSpacer(0);
    files->AddSpacer(0);
    files->Add(new wxStaticText(this, wxID_ANY, "let parameter\nvariation through"));
    for (size_t k = 0; k < kIdFiles.size(); ++k) {
        files->Add(new wxStaticText(this, wxID_ANY, wxString::Format("element %d", static_cast<int>(k + 1))), 0,
                   wxALIGN_CENTER_VERTICAL);
        files->Add(MakeEdit(this, kIdFiles[k], false, 320), 1, wxEXPAND);
        files->Add(new wxButton(this, kIdChooseFiles[k], "select >>"), 0);
        files->Add(new wxCheckBox(this, kIdPassThrough[k], "yes, to"), 0, wxALIGN_CENTER_VERTICAL);
    }
    top->Add(files, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* ratio = new wxBoxSizer(wxHORIZONTAL);
    ratio->Add(new wxStaticText(this, wxID_ANY, "R ="), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    ratio->Add(m_editR = new CParserEdit(this, kIdSplittingRatio, wxEmptyString, wxDefaultPosition, wxSize(120, -1)),
               0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    ratio->Add(new wxStaticText(this, wxID_ANY, "with 0.5 = 50:50"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(ratio, 0, wxALL, 8);

    auto* output = new wxStaticBoxSizer(wxVERTICAL, this, "output field");
    output->Add(new wxCheckBox(output->GetStaticBox(), kIdOutputPort, "use output port"), 0, wxALL, 4);
    output->Add(new wxCheckBox(output->GetStaticBox(), kIdInputPort, "use 2nd output port (same as input)"), 0, wxALL, 4);
    output->Add(new wxStaticText(output->GetStaticBox(), wxID_ANY,
                                 "both only possible with second field enabled, then first field output will be the "
                                 "input port"),
                0, wxALL, 4);
    top->Add(output, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(MakeClosingButtons(this, "OK", "cancel", false), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // k is captured by value, so each button keeps its own slot. The controls are read before the
    // file is chosen, which puts names typed in the other slots into m_strFiles first.
    for (size_t k = 0; k < kIdChooseFiles.size(); ++k)
        Bind(wxEVT_BUTTON, [this, k](wxCommandEvent&) {
            UpdateData(true);
            ChooseFileInto(*this, true, "", "", kParameterFileFilter, m_strFiles[k]);
        }, kIdChooseFiles[k]);
    // The boxes are not read on a click: the flags decide, and the boxes show them afterwards.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The flag of the clicked box comes first and the other port's flag second; the handler
        // below swaps them. The last argument tells the rule whether the document has a second
        // field.
        ClickOutputPort(m_nInputPort, m_nSecondPort, DocumentSecondField(m_pDoc) != nullptr);
        UpdateData(false);
    }, kIdInputPort);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        ClickOutputPort(m_nSecondPort, m_nInputPort, DocumentSecondField(m_pDoc) != nullptr);
        UpdateData(false);
    }, kIdOutputPort);
}

void CDialogNOLM::LoadSettings(const CNLSEParameter& p) {
    // m_strFiles has five places, so kNolmSlotCount must not exceed 5 here or in StoreSettings.
    for (int k = 0; k < CNLSEParameter::kNolmSlotCount; ++k) m_strFiles[k] = p.NolmFile(k);
    // The five separate flags are gathered in the order E1 to E5, so that index k matches
    // kIdPassThrough[k] and element k + 1 on screen.
    const bool through[] = {p.NLSE_NOLM_PV_THROUGH_E1, p.NLSE_NOLM_PV_THROUGH_E2, p.NLSE_NOLM_PV_THROUGH_E3,
                            p.NLSE_NOLM_PV_THROUGH_E4, p.NLSE_NOLM_PV_THROUGH_E5};
    for (size_t k = 0; k < m_nPassThrough.size(); ++k) m_nPassThrough[k] = through[k] ? 1 : 0;
    m_nInputPort = p.NLSE_NOLM_OUTPUT_IN_INPUT_PORT ? 1 : 0;
    m_nSecondPort = p.NLSE_NOLM_OUTPUT_IN_SECOND_PORT ? 1 : 0;
}

void CDialogNOLM::StoreSettings(CNLSEParameter& p) const {
    // Pointers rather than values, so that the loop writes into the set itself. The order must be
    // the same as in LoadSettings.
    bool* through[] = {&p.NLSE_NOLM_PV_THROUGH_E1, &p.NLSE_NOLM_PV_THROUGH_E2, &p.NLSE_NOLM_PV_THROUGH_E3,
                       &p.NLSE_NOLM_PV_THROUGH_E4, &p.NLSE_NOLM_PV_THROUGH_E5};
    // Just the value 1 counts as set here, while the port flags below accept any value other than
    // 0.
    for (size_t k = 0; k < m_nPassThrough.size(); ++k) *through[k] = m_nPassThrough[k] == 1;
    for (int k = 0; k < CNLSEParameter::kNolmSlotCount; ++k) p.NolmFile(k) = m_strFiles[k];
    p.NLSE_NOLM_OUTPUT_IN_INPUT_PORT = m_nInputPort != 0;
    p.NLSE_NOLM_OUTPUT_IN_SECOND_PORT = m_nSecondPort != 0;
}

bool CDialogNOLM::OnInitDialog() {
    CMyDialog::OnInitDialog();
    m_editR->SetParser(AttachedParser(m_pParameter), true);
    UpdateData(false);
    return true;
}

void CDialogNOLM::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    for (size_t k = 0; k < kIdFiles.size(); ++k) DDX_Text(pDX, kIdFiles[k], m_strFiles[k]);
    for (size_t k = 0; k < kIdPassThrough.size(); ++k) DDX_Check(pDX, kIdPassThrough[k], m_nPassThrough[k]);
    // The ids and the members are named differently: kIdOutputPort belongs to m_nSecondPort, and
    // kIdInputPort to m_nInputPort.
    DDX_Check(pDX, kIdInputPort, m_nInputPort);
    DDX_Check(pDX, kIdOutputPort, m_nSecondPort);
    DDX_ParameterText(pDX, kIdSplittingRatio, kRowNolmSplittingRatio, m_editR);
}

}  // namespace lumivo
