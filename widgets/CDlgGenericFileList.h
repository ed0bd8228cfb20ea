#pragma once
// The pop-up of CMyButtonWithFileList (template 32935): the recent and pinned files of a list
// store. With the load mode a chosen file is loaded and the owner refreshed; without it the
// current contents are saved into the chosen file. The button sets the three members before the
// dialog is shown; the lists of plot, parameter-variation, parameter and view files derive from it.

#include <wx/dialog.h>

namespace lumivo {

class CFileListStore;

class CDlgGenericFileList : public wxDialog {
public:
    static constexpr unsigned kTemplateId = 32935;
    enum { kIdFileList = 1001 };

    explicit CDlgGenericFileList(wxWindow* parent);

    bool m_bLoadMode = false;
    CFileListStore* m_pFileListStore = nullptr;  // not owned
    wxWindow* m_pOwner = nullptr;                // not owned
};

}  // namespace lumivo
