/*
 * Edits the loop settings directly in the document, without copies of its own. A load fills the
 * fields from the document; a save first gathers the raw entries, puts them to the shared loop
 * rules and only then writes them. A refusal is turned into a message at the field it concerns.
 * The settings are judged together because the two check boxes are passed along with the numbers.
 */
#include "CDialogLoops.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CLumivoDoc.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "LoopRules.h"

namespace lumivo {

CDialogLoops::CDialogLoops(wxWindow* parent, CLumivoDoc* document)
    : CMyDialog(kTemplateId, parent, "Loop propagation"), m_document(document) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = MakeRowGrid();
    AddRow(grid, this, "maximum number of loops", MakeEdit(this, kIdLoops));
    top->Add(grid, 0, wxEXPAND | wxALL, 8);

    auto* written = new wxBoxSizer(wxHORIZONTAL);
    written->Add(new wxCheckBox(this, kIdConsider, "consider only a limited number of loops for writing data:"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    written->Add(MakeEdit(this, kIdSlices, false, 70), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    written->Add(new wxStaticText(this, wxID_ANY, "loops"), 0, wxALIGN_CENTER_VERTICAL);
    top->Add(written, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* stop = new wxStaticBoxSizer(wxVERTICAL, this, "Automatic stop of loop");
    // This box and the controls of the condition are children of the static boxes, not of the
    // dialog itself; FindWindow searches nested children too, so their ids still work.
    stop->Add(new wxCheckBox(stop->GetStaticBox(), kIdStopIfConverged, "stop if converged"), 0, wxALL, 4);
    auto* condition = new wxStaticBoxSizer(wxHORIZONTAL, stop->GetStaticBox(), "condition");
    wxWindow* box = condition->GetStaticBox();
    condition->Add(new wxStaticText(box, wxID_ANY, "minimum change of "), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    condition->Add(MakeEdit(box, kIdConvergencyLevel, false, 80), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    condition->Add(new wxStaticText(box, wxID_ANY, "for at least"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    condition->Add(MakeEdit(box, kIdMinimumAverage, false, 60), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    condition->Add(new wxStaticText(box, wxID_ANY, "loops"), 0, wxALIGN_CENTER_VERTICAL);
    stop->Add(condition, 0, wxEXPAND | wxALL, 4);
    top->Add(stop, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CDialogLoops::RefuseImpossibleValues(CDataExchange* pDX) {
    CLoopSettingsValues values;
    // The entries are read without storing them. PeekNumber gives an empty value for a text that
    // is no number, and RefuseLoopSettings receives it as such.
    values.loops = PeekNumber(pDX, kIdLoops);
    values.consider = static_cast<wxCheckBox*>(FindWindow(kIdConsider))->GetValue();
    values.slices = PeekNumber(pDX, kIdSlices);
    values.stopIfConverged = static_cast<wxCheckBox*>(FindWindow(kIdStopIfConverged))->GetValue();
    values.convergencyLevel = PeekNumber(pDX, kIdConvergencyLevel);
    values.minimumAverage = PeekNumber(pDX, kIdMinimumAverage);
    const std::optional<CLoopSettingRefusal> refusal = RefuseLoopSettings(values);
    if (!refusal) return;
    // The convergence level is the one setting here that may have a fraction; the refusal text for
    // the other three gives its range in whole numbers.
    const bool integer = refusal->setting != LoopSetting::convergencyLevel;
    // The last branch catches whatever is not named before it, so a new LoopSetting needs a branch
    // of its own or its message would appear at the minimum average.
    const int id = refusal->setting == LoopSetting::loops              ? kIdLoops
                   : refusal->setting == LoopSetting::slices           ? kIdSlices
                   : refusal->setting == LoopSetting::convergencyLevel ? kIdConvergencyLevel
                                                                       : kIdMinimumAverage;
    DDV_Refuse(pDX, id, refusal->range.RefusalText(integer));
}

void CDialogLoops::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // Without a document there is nothing to bind to, and the fields are left alone.
    if (m_document == nullptr) return;
    // This has to come before the exchanges below: they write to the document one after another,
    // and a refusal halfway would leave it with some new and some old values.
    if (pDX->m_bSaveAndValidate) RefuseImpossibleValues(pDX);
    DDX_Text(pDX, kIdLoops, m_document->ME_number_of_loops);
    DDX_Text(pDX, kIdSlices, m_document->ME_slices_to_write);
    DDX_Check(pDX, kIdConsider, m_document->ME_consider);
    DDX_Check(pDX, kIdStopIfConverged, m_document->StopIfConverged);
    DDX_Text(pDX, kIdConvergencyLevel, m_document->ME_ConvergencyLevel);
    DDX_Text(pDX, kIdMinimumAverage, m_document->ME_ConvergenceMinimumAverage);
}

}  // namespace lumivo
