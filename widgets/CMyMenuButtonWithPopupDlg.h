#pragma once
// The button that selects loop elements in a pop-up (CDlgElementSelection): the owner points it
// at the ten in-use and ten selection flags and fills the names; closing the pop-up writes the
// check of every listed element back into the selection flags.

#include <array>
#include <string>

#include "CPopupDialogButton.h"

namespace lumivo {

class CDlgElementSelection;

class CMyMenuButtonWithPopupDlg : public CPopupDialogButton {
public:
    // Opens a CDlgElementSelection unless the owner configures another pop-up.
    CMyMenuButtonWithPopupDlg(wxWindow* parent, wxWindowID id, const wxString& label,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    bool* m_pbInUse = nullptr;    // 10 flags, not owned: which elements exist
    bool* m_pbChecked = nullptr;  // 10 flags, not owned: which are selected; written on closing
    std::array<std::string, 10> m_strNames;
    CDlgElementSelection* m_pPopupDlg = nullptr;  // while open; not owned

protected:
    void OnPopupCreated(wxDialog& popup) override;
    void OnPopupClosing(wxDialog& popup) override;
};

}  // namespace lumivo
