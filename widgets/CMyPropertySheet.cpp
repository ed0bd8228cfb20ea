/*
 * Runs a set of pages as one dialog and lets a page go only after it has saved. In wizard look the
 * buttons reach SetActivePage through HandleButton; with tabs the notebook's changing and changed
 * events do the same work. Both paths keep the shown page's index in m_active, which the saving
 * steps rely on. Pages are saved one by one as they are left, so OK and Finish save just the
 * active one.
 */
#include "CMyPropertySheet.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "CMyPropertyPage.h"
#include "DialogPlacement.h"

namespace lumivo {

CMyPropertySheet::CMyPropertySheet(wxWindow* parent, const std::string& caption, int look)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_look(look) {
    if (IsWizardLook())
        m_book = new wxSimplebook(this, wxID_ANY);
    else
        m_book = new wxNotebook(this, wxID_ANY);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_book, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    if (IsWizardLook()) {
        buttons->Add(new wxButton(this, kIdWizardBack, "< Back"), 0, wxRIGHT, 4);
        buttons->Add(new wxButton(this, kIdWizardNext, "Next >"), 0, wxRIGHT, 4);
        buttons->Add(new wxButton(this, kIdWizardFinish, "Finish"), 0, wxRIGHT, 4);
        // Bound by id, so that clicks on a page's own buttons, which propagate up to the sheet, do
        // not land in HandleButton.
        Bind(wxEVT_BUTTON, &CMyPropertySheet::HandleButton, this, kIdWizardBack);
        Bind(wxEVT_BUTTON, &CMyPropertySheet::HandleButton, this, kIdWizardNext);
        Bind(wxEVT_BUTTON, &CMyPropertySheet::HandleButton, this, kIdWizardFinish);
    } else {
        auto* ok = new wxButton(this, wxID_OK);
        ok->SetDefault();
        buttons->Add(ok, 0, wxRIGHT, 4);
        // Enter in a field of a page presses OK, the sheet's default button; a focused button and an
        // edit of several lines keep their own Enter.
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            const int key = event.GetKeyCode();
            auto* origin = dynamic_cast<wxWindow*>(event.GetEventObject());
            auto* text = dynamic_cast<wxTextCtrl*>(origin);
            if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers() ||
                dynamic_cast<wxButton*>(origin) != nullptr ||
                (text != nullptr && (text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER)))) {
                event.Skip();
                return;
            }
            OnOK();
        });
        Bind(wxEVT_BUTTON, &CMyPropertySheet::HandleButton, this, wxID_OK);
        m_book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
            // A notebook inside a page sends the same event up through here; without this test its
            // page changes would be taken for the sheet's.
            if (event.GetEventObject() != m_book) return;
            if (m_active >= 0 && !GetPage(m_active)->OnKillActive()) event.Veto();
        });
        m_book->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
            if (event.GetEventObject() != m_book) return;
            m_active = event.GetSelection();
            if (m_active >= 0) GetPage(m_active)->OnSetActive();
        });
    }
    buttons->Add(new wxButton(this, wxID_CANCEL), 0);
    Bind(wxEVT_BUTTON, &CMyPropertySheet::HandleButton, this, wxID_CANCEL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizer(top);
}

bool CMyPropertySheet::Show(bool show) {
    const bool first = show && !m_placed;
    // A later showing keeps the place the user gave the sheet.
    if (first) {
        m_placed = true;
        CentreOnMainWindow(*this);
    }
    const bool changed = wxDialog::Show(show);
    // The pages' OnInitDialog, run by showing, may have changed the sheet's size.
    if (first) CentreOnMainWindow(*this);
    return changed;
}

void CMyPropertySheet::HandleButton(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kIdWizardBack:
            // On the first page this asks for -1, and Next on the last page asks for
            // GetPageCount(); SetActivePage refuses both.
            SetActivePage(m_active - 1);
            break;
        case kIdWizardNext:
            SetActivePage(m_active + 1);
            break;
        case kIdWizardFinish:
            OnFinish();
            break;
        case wxID_OK:
            OnOK();
            break;
        default:
            OnCancel();
            break;
    }
}

void CMyPropertySheet::AddPage(CMyPropertyPage* page) {
    // This already loads the page's controls, so its m_pParameter and m_pDoc should be set before
    // AddPage.
    page->CreatePage(m_book);
    m_pages.push_back(page);
    m_book->AddPage(page, wxString::FromUTF8(page->GetCaption()));
}

void CMyPropertySheet::Finish() {
    // Takes the pages' sizes into the sheet's minimum size, hence after the last AddPage.
    GetSizer()->SetSizeHints(this);
    if (!m_pages.empty()) ShowPage(0);
}

bool CMyPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount() || index == m_active) return false;
    if (m_active >= 0 && !GetPage(m_active)->OnKillActive()) return false;
    ShowPage(index);
    return true;
}

void CMyPropertySheet::ShowPage(int index) {
    m_active = index;
    // ChangeSelection, unlike SetSelection, sends no page events; with tabs the handlers bound in
    // the constructor would otherwise run on top of the calls made here.
    m_book->ChangeSelection(static_cast<size_t>(index));
    GetPage(index)->OnSetActive();
}

// With flags 0x2 Next is enabled while Back and Finish are disabled; a sheet with tabs has none of
// the three buttons, and the call does nothing.
void CMyPropertySheet::SetWizardButtons(unsigned flags) {
    if (wxWindow* back = FindWindow(kIdWizardBack)) back->Enable((flags & kWizardBack) != 0);
    if (wxWindow* next = FindWindow(kIdWizardNext)) next->Enable((flags & kWizardNext) != 0);
    if (wxWindow* finish = FindWindow(kIdWizardFinish)) finish->Enable((flags & kWizardFinish) != 0);
}

void CMyPropertySheet::OnOK() {
    if (m_active >= 0 && !GetPage(m_active)->OnKillActive()) return;
    if (IsModal())
        EndModal(wxID_OK);
    else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

// Ends with kIdWizardFinish instead of wxID_OK, so that is what the caller of ShowModal has to
// compare with.
void CMyPropertySheet::OnFinish() {
    if (m_active >= 0 && !GetPage(m_active)->OnKillActive()) return;
    if (IsModal())
        EndModal(kIdWizardFinish);
    else {
        SetReturnCode(kIdWizardFinish);
        Hide();
    }
}

// Does not save the active page, but pages left earlier have already stored their edits and are
// not rolled back.
void CMyPropertySheet::OnCancel() {
    if (IsModal())
        EndModal(wxID_CANCEL);
    else {
        SetReturnCode(wxID_CANCEL);
        Hide();
    }
}

}  // namespace lumivo
