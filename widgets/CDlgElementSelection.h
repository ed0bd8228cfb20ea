#pragma once
// The pop-up of CMyMenuButtonWithPopupDlg (template 484): a list with the columns "X" and
// "Filename", one row per loop element in use, checked as the element is selected; "all" and
// "none" check or uncheck every row. The button fills the pointers and names before the dialog is
// shown and reads the rows back when it closes.

#include <wx/dialog.h>

#include <array>
#include <string>

class wxListCtrl;

namespace lumivo {

class CDlgElementSelection : public wxDialog {
public:
    static constexpr unsigned kTemplateId = 484;
    static constexpr int kElementCount = 10;
    enum { kIdList = 1064, kIdAll = 2136, kIdNone = 2137 };

    explicit CDlgElementSelection(wxWindow* parent);

    // Lists every element whose in-use flag is set (runs when the dialog is initialised).
    void FillList();
    int GetRowCount() const;
    // The element a row stands for.
    int GetRowElement(int row) const;
    bool IsRowChecked(int row) const;
    void CheckRow(int row, bool checked);

    bool* m_pbInUse = nullptr;    // 10 flags, not owned
    bool* m_pbChecked = nullptr;  // 10 flags, not owned
    std::array<std::string, kElementCount> m_strNames;

private:
    void HandleCheckButton(wxCommandEvent& event);
    void CheckAll(bool checked);

    wxListCtrl* m_list = nullptr;
};

}  // namespace lumivo
