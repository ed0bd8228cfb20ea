/*
 * Lays out the parabola-fit dialog and runs fits on request. A button press saves the fields into
 * m_settings, the fit gets that same struct together with the document's ParabolicFit, and the
 * fields are then loaded from the struct again. Since the struct lives as long as the dialog,
 * repeated presses carry on from the values it holds.
 */
#include "CDialogFitParabolic.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <tuple>

#include "CLumivoDoc.h"
#include "DataExchange.h"
#include "DialogLayout.h"
#include "FieldTools.h"
#include "IDocumentView.h"

namespace lumivo {

CDialogFitParabolic::CDialogFitParabolic(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Fit Parabolic y=a x\u00b2 + b") {
    auto* grid = new wxFlexGridSizer(3, wxSize(8, 4));
    grid->AddGrowableCol(1);
    for (auto [label, id, fitId] : {std::tuple{"a", kIdA, kIdFitA}, {"b", kIdB, kIdFitB}}) {
        // Ticked and locked: DoDataExchange does not read these boxes, so they cannot leave a or b
        // out of a fit.
        auto* fit = new wxCheckBox(this, fitId, "fit");
        fit->SetValue(true);
        fit->Disable();
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(MakeEdit(this, id, false, 140), 1, wxEXPAND);
        grid->Add(fit, 0, wxALIGN_CENTER_VERTICAL);
    }
    AddRow(grid, this, "Chi\u00b2", MakeEdit(this, kIdChi2, true, 140));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdIterate, "Iterate"), 1, wxRIGHT, 8);
    buttons->Add(new wxButton(this, kIdIterate10, "Iterate 10x"), 1);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnIterate(1); }, kIdIterate);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnIterate(10); }, kIdIterate10);
}

void CDialogFitParabolic::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdA, m_settings.a);
    DDX_Text(pDX, kIdB, m_settings.b);
    DDX_Text(pDX, kIdChi2, m_settings.chi2);
}

void CDialogFitParabolic::FitIntensity(bool redraw) {
    if (m_pDoc == nullptr) return;
    FitParabolicIntensity(m_pDoc->CurrentData.FirstField, m_pDoc->ParabolicFit, m_settings);
    // Without redraw the document's show flag stays as it was too.
    if (!redraw) return;
    m_pDoc->bShowParabolicFit = 1;
    if (m_pDoc->View != nullptr) {
        m_pDoc->View->DropCachedBitmap();
        m_pDoc->View->UpdateAllViews();
    }
}

void CDialogFitParabolic::OnIterate(int fits) {
    if (!UpdateData(true)) return;
    // For 10 this runs k = 1 to 9 unseen and the call below is the tenth; for 1 the loop is
    // skipped.
    for (int k = 1; k < fits; ++k) FitIntensity(false);
    FitIntensity(true);
    UpdateData(false);
}

void CDialogFitParabolic::OnCancel() {
    // The flag is cleared before UpdateContents, so the update already finds the fit switched off.
    if (m_pDoc != nullptr) {
        m_pDoc->bShowParabolicFit = 0;
        CViewUpdateRequest request;
        request.bNewField = true;
        request.bMeasure = true;
        request.bRedraw = true;
        m_pDoc->UpdateContents(&request, nullptr);
    }
    CMyDialog::OnCancel();
}

}  // namespace lumivo
