/*
 * Lays out a frame count and a file name and exchanges them with m_nFrames and m_strFileName. The
 * "..." button goes through the same members: it saves the typed values, asks for a file and loads
 * the members back into the edits.
 */
#include "CDialogNumberOfFrames.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DataExchange.h"
#include "DialogButtons.h"
#include "UiServices.h"

namespace lumivo {

CDialogNumberOfFrames::CDialogNumberOfFrames(wxWindow* parent)
    : CMyDialog(kTemplateId, parent, "Number of frames to write") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 6));
    // The second column takes the extra width, which the file row, added with wxEXPAND, passes on
    // to its edit.
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Frames:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* frames = new wxBoxSizer(wxHORIZONTAL);
    frames->Add(new wxTextCtrl(this, kIdFrames, "", wxDefaultPosition, FromDIP(wxSize(90, -1))), 0,
                wxALIGN_CENTER_VERTICAL);
    frames->Add(new wxStaticText(this, wxID_ANY, "+ 1 additonal frame, which is the initial field"), 0,
                wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    grid->Add(frames);
    grid->Add(new wxStaticText(this, wxID_ANY, "filename"), 0, wxALIGN_CENTER_VERTICAL);
    auto* file = new wxBoxSizer(wxHORIZONTAL);
    file->Add(new wxTextCtrl(this, kIdFileName, "", wxDefaultPosition, FromDIP(wxSize(320, -1))), 1,
              wxALIGN_CENTER_VERTICAL);
    file->Add(new wxButton(this, kIdChooseFile, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
              wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    grid->Add(file, 1, wxEXPAND);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    // Information for the user only; the dialog hands out m_nFrames as it was typed.
    top->Add(new wxStaticText(this, wxID_ANY,
                              "if fewer steps than frames are given, number of frames are cropped to number of steps"),
             0, wxLEFT | wxRIGHT, 10);
    top->Add(MakeOkCancelRow(this), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseFile(); }, kIdChooseFile);
}

void CDialogNumberOfFrames::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdFrames, m_nFrames);
    DDX_Text(pDX, kIdFileName, m_strFileName);
}

void CDialogNumberOfFrames::OnChooseFile() {
    // Both members are written back at the end, so the edits are read first. Otherwise a count
    // just changed from 100 to 250 would jump back to 100. If reading fails, no file dialog opens.
    if (!UpdateData(true)) return;
    std::string chosen;
    // The typed name is what the file dialog starts from. The answer goes into a separate string,
    // so cancelling leaves m_strFileName and the edits as they were.
    if (!Ui().FileDialog(true, "*.bpfx", m_strFileName, "bpfx file (*.bpfx)|*.*||", chosen)) return;
    m_strFileName = chosen;
    UpdateData(false);
}

}  // namespace lumivo
