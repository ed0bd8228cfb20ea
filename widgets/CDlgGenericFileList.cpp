/*
 * Shows the files of a store as rows and turns clicks into pin changes, removals, loads and saves,
 * the last two left to virtual methods. BuildRows derives m_rows from the store and gives the list
 * box equally many rows, so one index addresses both; FillRows then copies in texts, pins and
 * images. A pin change or removal runs both in that order, because the positions kept in m_rows no
 * longer fit the store afterwards.
 */
#include "CDlgGenericFileList.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "CFileListBox.h"
#include "CFileListStore.h"
#include "ResourceImages.h"

namespace lumivo {

CDlgGenericFileList::CDlgGenericFileList(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Files", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    m_list = new CFileListBox(this, kIdFileList);
    m_hint = new wxStaticText(this, kIdHint, "double click to load / save directly");
    auto* select = new wxButton(this, kIdSelectOther, "Select other file");
    auto* remove = new wxButton(this, kIdRemove, "Remove from list");
    select->SetDefault();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(select, 0, wxRIGHT, 8);
    buttons->Add(remove, 0);
    buttons->AddStretchSpacer();
    buttons->Add(m_hint, 0, wxALIGN_CENTER_VERTICAL);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);

    m_list->m_onPinClicked = [this](int row) { OnPinClicked(row); };
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) { OnRowActivated(event.GetInt()); });
    Bind(wxEVT_INIT_DIALOG, &CDlgGenericFileList::OnInit, this);
    Bind(wxEVT_BUTTON, &CDlgGenericFileList::OnSelectOther, this, kIdSelectOther);
    Bind(wxEVT_BUTTON, &CDlgGenericFileList::OnRemove, this, kIdRemove);
    // Sizes set before initialisation, such as the one from SetSizerAndFit, must not replace the
    // remembered size, hence the flag. Skip lets the normal size handling lay out the sizer.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        if (m_bInitialised) RememberedSize() = GetClientSize();
        event.Skip();
    });
}

wxSize& CDlgGenericFileList::RememberedSize() {
    static wxSize size(0, 0);
    return size;
}

void CDlgGenericFileList::OnInit(wxInitDialogEvent& event) {
    event.Skip();
    m_hint->SetLabel(m_bLoadMode ? "double click to load directly" : "double click to save directly");
    BuildRows();
    // 0 by 0 means that nothing is remembered yet; the size the sizers worked out is then the
    // first one stored. Reading and restoring both use the client size, so borders do not add up
    // from one opening to the next.
    if (RememberedSize() != wxSize(0, 0))
        SetClientSize(RememberedSize());
    else
        RememberedSize() = GetClientSize();
    m_bInitialised = true;
    FillRows();
}

// Without a store the method returns early and leaves m_rows and the list as they are.
void CDlgGenericFileList::BuildRows() {
    if (m_pFileListStore == nullptr) return;
    m_rows = BuildFileListRows(*m_pFileListStore);
    std::vector<CFileListBox::Row> shown;
    shown.reserve(m_rows.size());
    for (const FileListRow& row : m_rows) {
        CFileListBox::Row item;
        item.caption = row.position < 0;
        // Captions get their text at once. File rows stay blank until FillRows, which does nothing
        // without a document.
        if (item.caption) item.text = row.text;
        shown.push_back(std::move(item));
    }
    m_list->SetRows(std::move(shown));
}

wxBitmap CDlgGenericFileList::RowImage(const FileListRow&, bool& enabled) {
    enabled = true;
    return LoadResourceBitmap("open.png", FromDIP(32));
}

// Relies on a preceding BuildRows: index i has to mean the same row in m_rows and in the list box.
void CDlgGenericFileList::FillRows() {
    if (m_pFileListStore == nullptr || !HasDocument()) return;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const FileListRow& row = m_rows[i];
        // Skips captions, whose position is negative, and positions beyond the store's present
        // count.
        if (row.position < 0 || row.position >= m_pFileListStore->GetCount()) continue;
        CFileListBox::Row& shown = m_list->RowAt(i);
        shown.text = row.text;
        shown.description = row.description;
        shown.pinned = row.pinned;
        // RowImage answers twice: the bitmap as its result and the enabled state through the
        // reference.
        shown.image = RowImage(row, shown.enabled);
    }
    m_list->RefreshRows();
}

std::string CDlgGenericFileList::GetRowText(int row) const {
    const auto& rows = m_list->GetRows();
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[row].text : std::string();
}

bool CDlgGenericFileList::IsRowEnabled(int row) const {
    const auto& rows = m_list->GetRows();
    return row >= 0 && row < static_cast<int>(rows.size()) && rows[row].enabled;
}

void CDlgGenericFileList::OnPinClicked(int row) {
    if (m_pFileListStore == nullptr || row < 0 || row >= static_cast<int>(m_rows.size())) return;
    const int position = m_rows[row].position;
    // Captions have position -1. The upper limit is the size of pin_status, the array that is
    // indexed next.
    if (position < 0 || position >= static_cast<int>(m_pFileListStore->pin_status.size())) return;
    m_pFileListStore->pin_status[position] = !m_pFileListStore->pin_status[position];
    // The rows are built anew and not just repainted, since the pin decides which heading a file
    // stands under.
    BuildRows();
    FillRows();
}

void CDlgGenericFileList::OnRowActivated(int row) {
    if (m_pFileListStore == nullptr || !HasDocument()) return;
    // A disabled row ignores the double click, just as a caption does.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !IsRowEnabled(row)) return;
    const int position = m_rows[row].position;
    if (position < 0 || position >= m_pFileListStore->GetCount()) return;
    // The path is copied: the load adds to the store, which moves its entries.
    const std::string path = m_pFileListStore->files[position];
    // The pop-up has done its work; the operation may open windows of its own.
    Close();
    // AfterLoad follows a load only; saving has no such step.
    if (m_bLoadMode) {
        LoadFile(path);
        AfterLoad(true);
    } else {
        SaveFile(path);
    }
}

void CDlgGenericFileList::OnSelectOther(wxCommandEvent&) {
    if (!HasDocument()) return;
    // Closes before the command runs, as in OnRowActivated. EndModal returns to its caller, so the
    // rest of this handler still runs.
    Close();
    if (m_bLoadMode) {
        LoadOtherFile();
        AfterLoad(false);
    } else {
        SaveOtherFile();
    }
}

void CDlgGenericFileList::OnRemove(wxCommandEvent&) {
    if (!CanRemoveFiles() || m_pFileListStore == nullptr) return;
    // GetSelection gives wxNOT_FOUND, which is -1, when no row is selected; the range check below
    // covers that.
    const int row = m_list->GetSelection();
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || m_rows[row].position < 0) return;
    m_pFileListStore->RemoveAt(m_rows[row].position);
    BuildRows();
    FillRows();
}

void CDlgGenericFileList::RefreshOwner() {
    // The cast yields null for a missing owner and for a window that is no IFileListOwner; both
    // are passed over.
    if (auto* owner = dynamic_cast<IFileListOwner*>(m_pOwner)) owner->RefreshAfterFileListLoad();
}

// Hides wxWindow::Close within this class, so no close event is sent. EndModal is valid only for a
// modal dialog, so a modeless one is hidden instead.
void CDlgGenericFileList::Close() {
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

}  // namespace lumivo
