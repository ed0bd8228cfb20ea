/*
 * Fills the element selection pop-up as it opens and collects its checks as it closes. m_pPopupDlg
 * links the two steps. A pop-up of another type leaves it null and is neither filled nor read.
 */
#include "CMyMenuButtonWithPopupDlg.h"

#include "CDlgElementSelection.h"

namespace lumivo {

CMyMenuButtonWithPopupDlg::CMyMenuButtonWithPopupDlg(wxWindow* parent, wxWindowID id, const wxString& label,
                                                     const wxPoint& pos, const wxSize& size)
    : CPopupDialogButton(parent, id, label, pos, size) {
    SetPopupDialog([](wxWindow* parent) { return new CDlgElementSelection(parent); });
}

void CMyMenuButtonWithPopupDlg::OnPopupCreated(wxDialog& popup) {
    auto* selection = dynamic_cast<CDlgElementSelection*>(&popup);
    if (selection == nullptr) return;
    m_pPopupDlg = selection;
    if (m_pbInUse != nullptr && m_pbChecked != nullptr) {
        selection->m_pbInUse = m_pbInUse;
        selection->m_pbChecked = m_pbChecked;
        selection->m_strNames = m_strNames;
    } else {
        selection->m_strNames = {};
    }
}

void CMyMenuButtonWithPopupDlg::OnPopupClosing(wxDialog&) {
    if (m_pPopupDlg != nullptr && m_pbInUse != nullptr && m_pbChecked != nullptr) {
        for (int row = 0; row < m_pPopupDlg->GetRowCount(); ++row) {
            // Rows and elements are numbered separately: if row 2 lists element 5, its check goes
            // to m_pbChecked[5], and flags of elements without a row keep their value.
            const int element = m_pPopupDlg->GetRowElement(row);
            if (element >= 0 && element < CDlgElementSelection::kElementCount)
                m_pbChecked[element] = m_pPopupDlg->IsRowChecked(row);
        }
    }
    m_pPopupDlg = nullptr;
}

}  // namespace lumivo
