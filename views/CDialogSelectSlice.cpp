/*
 * Connects a slider, a slice edit and a read-only count to m_selection, which holds the file's
 * slices. Opening and reloading both end in ShowFile, which sets the slider's range and then calls
 * ApplySlice. Slider moves call ApplySlice directly; typed numbers first go through
 * TakeTypedSlice, which limits them and moves the slider. The slider is therefore the source of
 * the slice number, and m_nSlice follows it. A failed open or reload leads to Fail, which closes
 * the window.
 */
#include "CDialogSelectSlice.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "DataExchange.h"
#include "UiServices.h"

namespace lumivo {

CDialogSelectSlice::CDialogSelectSlice(wxWindow* parent, CLumivoDoc* doc, const std::string& path)
    : CMyDialog(kTemplateId, parent, "select slice"), m_selection(doc, path) {
    m_pDoc = doc;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxSlider(this, kIdSlider, 1, 1, 2, wxDefaultPosition, FromDIP(wxSize(320, -1))), 0,
             wxEXPAND | wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxTextCtrl(this, kIdSlice, "", wxDefaultPosition, FromDIP(wxSize(70, -1))), 0,
             wxALIGN_CENTER_VERTICAL);
    row->Add(new wxStaticText(this, wxID_ANY, "of"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    row->Add(new wxTextCtrl(this, kIdCount, "", wxDefaultPosition, FromDIP(wxSize(70, -1)), wxTE_READONLY), 0,
             wxALIGN_CENTER_VERTICAL);
    row->AddStretchSpacer();
    row->Add(new wxButton(this, kIdReload, "reload propagation"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);

    Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent& event) {
        ApplySlice(false);
        event.Skip();
    });
    Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& event) {
        ApplySlice(false);
        event.Skip();
    });
    FindWindow(kIdSlice)->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        TakeTypedSlice();
        // Skipped so that the native text control still handles the loss of focus itself.
        event.Skip();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Reload(); }, kIdReload);
    // A run disables the main window; a modeless window of its own follows it.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
        const bool enable = !m_selection.IsRunActive();
        if (IsEnabled() != enable) Enable(enable);
        event.Skip();
    });
}

bool CDialogSelectSlice::OnInitDialog() {
    CMyDialog::OnInitDialog();
    return OpenFile(true);
}

void CDialogSelectSlice::DoDataExchange(CDataExchange* pDX) {
    CMyDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdSlice, m_nSlice);
    DDX_Text(pDX, kIdCount, m_nSlices);
}

void CDialogSelectSlice::Fail() {
    Ui().MessageBox("Failed to open file: " + m_selection.GetPath() + "\n Maybe corrupt?", "lumivo",
                    kMbOk | kMbIconError);
    // Closed explicitly, because a destroyed top-level window may be deleted only later.
    m_selection.Close();
    Destroy();
}

bool CDialogSelectSlice::OpenFile(bool) {
    bool axisChanged = false;
    if (!m_selection.Open(axisChanged)) {
        Fail();
        return false;
    }
    ShowFile(axisChanged);
    return true;
}

void CDialogSelectSlice::ShowFile(bool axisChanged) {
    // The range always follows the file: a grown file is reached, a shrunk one not read past its end.
    m_nSlices = m_selection.GetCount();
    auto* slider = static_cast<wxSlider*>(FindWindow(kIdSlider));
    // The upper end is at least 2 so that the range does not collapse: a file with one slice gets
    // 1 to 2, but the slider is then disabled below.
    slider->SetRange(1, std::max(m_nSlices, 2));
    slider->SetValue(std::max(m_selection.Clamp(slider->GetValue()), 1));
    slider->Enable(m_nSlices > 1);
    slider->Refresh();
    // Must come before ApplySlice, which starts by reading the controls back: an outdated count in
    // the edit would otherwise overwrite m_nSlices.
    UpdateData(false);
    ApplySlice(axisChanged);
}

void CDialogSelectSlice::ApplySlice(bool axisChanged) {
    auto* slider = static_cast<wxSlider*>(FindWindow(kIdSlider));
    if (slider != nullptr) {
        UpdateData(true);
        // An empty file gives slice 0, which the test below keeps out of the document.
        m_nSlice = m_nSlices > 0 ? slider->GetValue() : 0;
        UpdateData(false);
    }
    if (m_nSlice >= 1) m_selection.Apply(m_nSlice, axisChanged);
}

void CDialogSelectSlice::TakeTypedSlice() {
    if (!UpdateData(true)) return;
    m_nSlice = m_selection.Clamp(m_nSlice);
    UpdateData(false);
    auto* slider = static_cast<wxSlider*>(FindWindow(kIdSlider));
    // ApplySlice takes the number from the slider, so the slider must be set first. With 20 slices
    // a typed 50 becomes 20 in the edit, the slider and the document.
    if (m_nSlice >= 1) slider->SetValue(m_nSlice);
    slider->Refresh();
    ApplySlice(false);
}

bool CDialogSelectSlice::OnApply() {
    TakeTypedSlice();
    return true;
}

void CDialogSelectSlice::Reload() {
    UpdateData(true);
    bool axisChanged = false;
    if (!m_selection.Reload(axisChanged)) {
        Fail();
        return;
    }
    ShowFile(axisChanged);
}

void CDialogSelectSlice::OnCancel() {
    m_selection.Close();
    Destroy();
}

}  // namespace lumivo
