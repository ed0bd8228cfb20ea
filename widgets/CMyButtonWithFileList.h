#pragma once
// The button that opens a list of recent and pinned files (a CDlgGenericFileList the owner
// configures) and hands it the load mode, the list store and the owner window.

#include "CPopupDialogButton.h"

namespace lumivo {

class CDlgGenericFileList;
class CFileListStore;

class CMyButtonWithFileList : public CPopupDialogButton {
public:
    CMyButtonWithFileList(wxWindow* parent, wxWindowID id, const wxString& label,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    bool m_bLoadMode = false;
    CDlgGenericFileList* m_pFileListDlg = nullptr;  // while open; not owned
    CFileListStore* m_pFileListStore = nullptr;     // not owned
    wxWindow* m_pOwner = nullptr;                   // not owned

protected:
    void OnPopupCreated(wxDialog& popup) override;
    void OnPopupClosing(wxDialog& popup) override;
};

}  // namespace lumivo
