/*
 * Lays out three labelled edits and exchanges them with m_settings, which the caller fills before
 * the dialog opens and reads after OK.
 */
#include "CDialogCopySpectrum.h"

#include "CDataAxisTimeFrequency.h"
#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

CDialogCopySpectrum::CDialogCopySpectrum(wxWindow* parent) : CMyDialog(kTemplateId, parent, "Dialog") {
    wxFlexGridSizer* grid = MakeRowGrid();
    AddRow(grid, this, "start", MakeEdit(this, kIdStart), "nm");
    AddRow(grid, this, "end", MakeEdit(this, kIdEnd), "nm");
    AddRow(grid, this, "datapoints", MakeEdit(this, kIdPoints));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CDialogCopySpectrum::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdStart, m_settings.start_nm);
    DDX_Text(pDX, kIdEnd, m_settings.end_nm);
    DDX_Text(pDX, kIdPoints, m_settings.points);
    // Must follow the exchange of the points, because on saving it checks the value just read: 1
    // is refused, 2 is the smallest accepted.
    DDV_MinMaxInt(pDX, m_settings.points, 2, kMaxFieldSamples);
}

}  // namespace lumivo
