/*
 * Builds six drop-down lists, three for the time domain and three for the spectrum, and turns
 * their selections into table rows. The dialog edits a copy of the settings: OnInitDialog fills
 * the lists and converts rows to list positions, DoDataExchange moves the positions to and from
 * the lists, and OnOK converts them back. RunViewSetup stores the copy in the document after OK
 * and requests a redraw.
 */
#include "CDialogViewSetup.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "CLumivoDoc.h"
#include "CMeasuredValueTable.h"
#include "DataExchange.h"
#include "DialogButtons.h"

namespace lumivo {

namespace {

// A group of three lists, each with its place's label.
wxSizer* ListGroup(wxWindow* parent, const char* caption, const std::array<int, 3>& ids) {
    auto* group = new wxStaticBoxSizer(wxVERTICAL, parent, caption);
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    for (size_t place = 0; place < ids.size(); ++place) {
        grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, wxString::Format("%zu.", place + 1)), 0,
                  wxALIGN_CENTER_VERTICAL);
        auto* list = new wxChoice(group->GetStaticBox(), ids[place], wxDefaultPosition, parent->FromDIP(wxSize(300, -1)));
        grid->Add(list, 1, wxEXPAND);
    }
    group->Add(grid, 1, wxEXPAND | wxALL, 6);
    return group;
}

}  // namespace

CDialogViewSetup::CDialogViewSetup(wxWindow* parent, const CViewSetupSettings& settings)
    : CMyDialog(kTemplateId, parent, "View Setup"), m_settings(settings) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(ListGroup(this, "Time domain measurement diplay", kTimeLists), 0, wxEXPAND | wxALL, 8);
    top->Add(ListGroup(this, "Spectral domain measurement diplay", kSpectralLists), 0,
             wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(MakeOkCancelRow(this), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CDialogViewSetup::OnInitDialog() {
    // The labels: each row's id followed directly by its name.
    const CMeasuredValueTable table;
    wxArrayString entries;
    // Added first, so list position 0 means no row and table row r stands at position r + 1.
    entries.Add("none");
    for (int row = 0; row < kMeasuredValueRowCount; ++row)
        entries.Add(wxString::FromUTF8(table.id[static_cast<size_t>(row)] + table.name[static_cast<size_t>(row)]));
    for (int id : kTimeLists) static_cast<wxChoice*>(FindWindow(id))->Set(entries);
    for (int id : kSpectralLists) static_cast<wxChoice*>(FindWindow(id))->Set(entries);
    for (size_t place = 0; place < 3; ++place) {
        // A stored row of -1 becomes position 0, and row 4 becomes position 5.
        m_selections[place] = m_settings.time_rows[place] + 1;
        m_selections[3 + place] = m_settings.spectral_rows[place] + 1;
    }
    // Called last, so that the entries and m_selections are ready for a data exchange made by the
    // base class.
    return CMyDialog::OnInitDialog();
}

void CDialogViewSetup::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    for (size_t place = 0; place < 3; ++place) {
        DDX_ComboIndex(pDX, kTimeLists[place], m_selections[place]);
        // The spectral positions occupy elements 3 to 5 of m_selections, after the time positions.
        DDX_ComboIndex(pDX, kSpectralLists[place], m_selections[3 + place]);
    }
}

void CDialogViewSetup::OnOK() {
    // A failed exchange leaves the dialog open with m_settings unchanged.
    if (!UpdateData(true)) return;
    // No selection counts as "none".
    const auto row = [](int selection) { return selection > 0 ? selection - 1 : -1; };
    for (size_t place = 0; place < 3; ++place) {
        // Position 5 gives row 4 again; position 0 and an empty selection of -1 both give -1.
        m_settings.time_rows[place] = row(m_selections[place]);
        m_settings.spectral_rows[place] = row(m_selections[3 + place]);
    }
    CloseDialog(wxID_OK);
}

void RunViewSetup(wxWindow* parent, CLumivoDoc& doc) {
    CDialogViewSetup dialog(parent, doc.ViewSetupSettings);
    if (dialog.ShowModal() != wxID_OK) return;
    doc.ViewSetupSettings = dialog.GetSettings();
    CViewUpdateRequest request;
    request.bRedraw = true;
    doc.UpdateContents(&request, nullptr);
}

}  // namespace lumivo
