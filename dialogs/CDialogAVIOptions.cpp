/*
 * Builds the dialog for recording a film and moves its values between the controls and m_values.
 * The constructor creates the controls under fixed ids, and DoDataExchange ties each id to one
 * settings member, so both must change together. The length is derived from frames and rate; it is
 * recomputed at each exchange and is not part of m_values.
 */
#include "CDialogAVIOptions.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <climits>

#include "DataExchange.h"
#include "DialogLayout.h"

namespace lumivo {

CDialogAVIOptions::CDialogAVIOptions(wxWindow* parent) : CMyDialog(kTemplateId, parent, "AVI Record Options") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = MakeRowGrid();
    AddRow(grid, this, "frames", MakeEdit(this, kIdFrames, true));
    AddRow(grid, this, "frames per second", MakeEdit(this, kIdFramesPerSecond), "1/s");
    AddRow(grid, this, "length", MakeEdit(this, kIdLength, true), "s");
    AddRow(grid, this, "end delay", MakeEdit(this, kIdEndDelay), "s");
    top->Add(grid, 0, wxEXPAND | wxALL, 8);

    auto* name = new wxBoxSizer(wxHORIZONTAL);
    name->Add(new wxStaticText(this, wxID_ANY, "Filename:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // Proportion 1 lets the name field take the spare width. The ".avi" behind it is only a label:
    // file_name receives just the text of the field.
    name->Add(new wxTextCtrl(this, kIdFileName, "", wxDefaultPosition, FromDIP(wxSize(320, -1))), 1,
              wxALIGN_CENTER_VERTICAL);
    name->Add(new wxStaticText(this, wxID_ANY, ".avi"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    top->Add(name, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* stop = new wxBoxSizer(wxHORIZONTAL);
    stop->Add(new wxCheckBox(this, kIdForceStop, "Force to stop at"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    stop->Add(MakeEdit(this, kIdForcedFrames, false, 80), 0, wxALIGN_CENTER_VERTICAL);
    stop->Add(new wxStaticText(this, wxID_ANY, "m"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    top->Add(stop, 0, wxALL, 8);

    auto* window = new wxStaticBoxSizer(wxVERTICAL, this, "");
    // The controls of the group get the static box as parent, not the dialog, as wxWidgets advises
    // for windows inside a wxStaticBoxSizer.
    wxStaticBox* box = window->GetStaticBox();
    window->Add(new wxCheckBox(box, kIdForceWindow, "Force to use the following temporal window"), 0, wxALL, 4);
    // Five columns: label, "from", field, "to", field. The last field shares its cell with the
    // unit through a small sizer of its own.
    auto* ranges = new wxFlexGridSizer(5, wxSize(6, 4));
    // Both tuples must have the same type to form one initializer list.
    for (const auto& [label, from, to] : {std::tuple{"start", int{kIdStartFrom}, int{kIdStartTo}},
                                          std::tuple{"end", int{kIdEndFrom}, int{kIdEndTo}}}) {
        ranges->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        ranges->Add(new wxStaticText(box, wxID_ANY, "from"), 0, wxALIGN_CENTER_VERTICAL);
        ranges->Add(MakeEdit(box, from, false, 90));
        ranges->Add(new wxStaticText(box, wxID_ANY, "to"), 0, wxALIGN_CENTER_VERTICAL);
        auto* end = new wxBoxSizer(wxHORIZONTAL);
        end->Add(MakeEdit(box, to, false, 90));
        end->Add(new wxStaticText(box, wxID_ANY, "ps"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
        ranges->Add(end);
    }
    window->Add(ranges, 0, wxALL, 4);
    top->Add(window, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    top->Add(MakeClosingButtons(this, "OK", "Cancel", false), 0, wxEXPAND | wxALL, 8);
    // Comes after all rows are added, since the dialog's size is fitted to the sizer's contents.
    SetSizerAndFit(top);

    // Leaving the rate or the frames shows the new length.
    for (int id : {kIdFramesPerSecond, kIdFrames})
        BindLeave(FindWindow(id), [this] {
            // The first call reads the controls, the second writes them back with the length
            // recomputed. When reading fails, nothing is written back, so the user's entry stays
            // as typed.
            if (UpdateData(true)) UpdateData(false);
        });
}

double CDialogAVIOptions::GetLength() const {
    // The cast keeps the fraction: 50 frames at 20 per second give 2.5 s. The test avoids a
    // division by zero while no rate is set.
    return m_values.frames_per_second > 0 ? static_cast<double>(m_values.frames) / m_values.frames_per_second : 0.0;
}

bool CDialogAVIOptions::OnInitDialog() {
    // Replaces the starting value of m_dLength, since m_values is public and may have been filled
    // after construction.
    m_dLength = GetLength();
    return CMyDialog::OnInitDialog();
}

void CDialogAVIOptions::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    // Computed before the length is exchanged, so a write shows the value for the current frames
    // and rate. On a read the field's text overwrites it again, until the next exchange.
    m_dLength = GetLength();
    CAVIOptionsSettings& v = m_values;
    DDX_Text(pDX, kIdFrames, v.frames);
    // Must stay directly before its range check, which tests the value just transferred.
    DDX_Text(pDX, kIdFramesPerSecond, v.frames_per_second);
    // A film needs a rate: 0 would give an endless length and a stream without time.
    DDV_MinMaxInt(pDX, v.frames_per_second, 1, INT_MAX / 10);
    DDX_Text(pDX, kIdLength, m_dLength);
    DDX_Text(pDX, kIdEndDelay, v.end_delay_s);
    DDX_Text(pDX, kIdFileName, v.file_name);
    DDX_Check(pDX, kIdForceStop, v.force_stop);
    DDX_Text(pDX, kIdForcedFrames, v.forced_frames);
    // The four limits below are exchanged whether or not the box is ticked, so force_window alone
    // tells if they apply.
    DDX_Check(pDX, kIdForceWindow, v.force_window);
    DDX_Text(pDX, kIdStartFrom, v.window_start_from_ps);
    DDX_Text(pDX, kIdStartTo, v.window_start_to_ps);
    DDX_Text(pDX, kIdEndFrom, v.window_end_from_ps);
    DDX_Text(pDX, kIdEndTo, v.window_end_to_ps);
}

}  // namespace lumivo
