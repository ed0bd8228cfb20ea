#pragma once
// The pop-up of CMyButtonWithFileList (template 32935): the recent and pinned files of a list
// store, pinned files under "Pinned Files:", the others under "Recent Files:", each with its
// last-write time and full path and a pin that moves it between the two. A double click loads the
// file (load mode) or saves into it; "Select other file" runs the interactive command instead. The
// button sets the three members before the dialog is initialised; one subclass per kind of
// definition file says what loading and saving mean. All kinds share one remembered size.

#include <wx/dialog.h>

#include <string>
#include <vector>

#include "FileListRows.h"

class wxStaticText;

namespace lumivo {

class CFileListBox;
class CFileListStore;

// A window that opens a file list and shows what a load from it changed.
class IFileListOwner {
public:
    virtual ~IFileListOwner() = default;
    virtual void RefreshAfterFileListLoad() = 0;
};

class CDlgGenericFileList : public wxDialog {
public:
    static constexpr unsigned kTemplateId = 32935;
    enum { kIdFileList = 2130, kIdSelectOther = 2131, kIdRemove = 2132, kIdHint = 2138 };

    explicit CDlgGenericFileList(wxWindow* parent);

    // The list's rows anew from the store (captions and file rows, without texts yet).
    void BuildRows();
    // The texts, paths, pins, images and enabled states of the file rows; needs an active document.
    virtual void FillRows();

    // Per list row: its file's place in the store, or -1 for a caption.
    const std::vector<FileListRow>& GetRows() const { return m_rows; }
    // What row i shows: its text (empty until filled), and whether it is enabled.
    std::string GetRowText(int row) const;
    bool IsRowEnabled(int row) const;
    CFileListBox* GetList() const { return m_list; }

    // The pin of row i was clicked: toggles the file's pin, then rebuilds and fills the list.
    void OnPinClicked(int row);
    // A double click on row i: loads or saves the file of a file row.
    void OnRowActivated(int row);

    // The size every pop-up of the running program opens with; 0 by 0 until one was shown.
    static wxSize& RememberedSize();

    bool m_bLoadMode = false;
    CFileListStore* m_pFileListStore = nullptr;  // not owned
    wxWindow* m_pOwner = nullptr;                // not owned; an IFileListOwner is refreshed after loads
    bool m_bInitialised = false;

protected:
    // Whether a document is active; without one nothing is filled and the handlers do nothing.
    virtual bool HasDocument() const { return true; }
    // Loads or saves the file at path; runs the interactive command of the kind.
    virtual void LoadFile(const std::string& path) { (void)path; }
    virtual void SaveFile(const std::string& path) { (void)path; }
    virtual void LoadOtherFile() {}
    virtual void SaveOtherFile() {}
    // After a load from this list: fromDoubleClick is false after "Select other file".
    virtual void AfterLoad(bool fromDoubleClick) { (void)fromDoubleClick; }
    // Whether "Remove from list" removes the selected file (the plot list only).
    virtual bool CanRemoveFiles() const { return false; }
    // The image of a file row and whether the row is enabled.
    virtual wxBitmap RowImage(const FileListRow& row, bool& enabled);

    // Runs the owner's refresh when the list still has an owner that offers one.
    void RefreshOwner();

private:
    void OnInit(wxInitDialogEvent& event);
    void OnSelectOther(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void Close();

    CFileListBox* m_list = nullptr;
    wxStaticText* m_hint = nullptr;
    std::vector<FileListRow> m_rows;
};

}  // namespace lumivo
