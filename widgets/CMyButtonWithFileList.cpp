/*
 * Passes the button's load mode, store and owner to the file list dialog once that is created, and
 * holds a pointer to the dialog until it closes.
 */
#include "CMyButtonWithFileList.h"

#include "CDlgGenericFileList.h"

namespace lumivo {

CMyButtonWithFileList::CMyButtonWithFileList(wxWindow* parent, wxWindowID id, const wxString& label,
                                             const wxPoint& pos, const wxSize& size)
    : CPopupDialogButton(parent, id, label, pos, size) {}

void CMyButtonWithFileList::OnPopupCreated(wxDialog& popup) {
    auto* list = dynamic_cast<CDlgGenericFileList*>(&popup);
    // A popup of another type is left unconfigured, and m_pFileListDlg does not change.
    if (list == nullptr) return;
    m_pFileListDlg = list;
    list->m_bLoadMode = m_bLoadMode;
    list->m_pFileListStore = m_pFileListStore;
    list->m_pOwner = m_pOwner;
}

void CMyButtonWithFileList::OnPopupClosing(wxDialog&) { m_pFileListDlg = nullptr; }

}  // namespace lumivo
