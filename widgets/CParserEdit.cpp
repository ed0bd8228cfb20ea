#include "CParserEdit.h"

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include "CDialogParserHelp.h"
#include "DialogPlacement.h"
#include "ModalInput.h"

namespace lumivo {

namespace {

// The help button's face: a question mark, so that it does not look like a drop-down arrow.
wxBitmap HelpMark(wxWindow* window) {
    const int size = window->FromDIP(14);
    wxBitmap bitmap(size, size, 32);
    bitmap.UseAlpha();
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxTRANSPARENT_BRUSH);
        dc.Clear();
        wxGCDC gc(dc);
        gc.SetBackground(wxBrush(wxColour(0, 0, 0, 0)));
        gc.Clear();
        gc.SetFont(window->GetFont().Bold());
        gc.SetTextForeground(window->GetForegroundColour());
        const wxSize extent = gc.GetTextExtent("?");
        gc.DrawText("?", (size - extent.x) / 2, (size - extent.y) / 2);
    }
    return bitmap;
}

// The combo control needs a pop-up interface even though this one opens a dialog instead; this
// one is never shown.
class CHelpOnlyPopup : public wxComboPopup {
public:
    bool Create(wxWindow* parent) override {
        m_window = new wxWindow(parent, wxID_ANY);
        return true;
    }
    wxWindow* GetControl() override { return m_window; }
    void SetStringValue(const wxString&) override {}
    wxString GetStringValue() const override { return m_combo ? m_combo->GetValue() : wxString(); }

private:
    wxWindow* m_window = nullptr;
};
}  // namespace

CParserEdit::CParserEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxComboCtrl(parent, id, value, pos, size, style) {
    SetPopupControl(new CHelpOnlyPopup);
    ShowHelpButton(false);
}

CParserEdit::~CParserEdit() {
    // The help goes first, while this field still knows it.
    if (CDialogParserHelp* help = m_pHelp) {
        m_pHelp = nullptr;
        delete help;
    }
}

void CParserEdit::SetParser(CFormulaParser* parser, bool withHelp) {
    m_pParser = parser;
    m_bHelp = withHelp;
    ShowHelpButton(withHelp);
}

void CParserEdit::ShowHelpButton(bool show) {
    // The combo control always keeps a button; one pixel wide, it is as good as none.
    SetButtonPosition(show ? -1 : 1, -1, wxRIGHT, 0);
    if (show && !m_bMarked) {
        SetButtonBitmaps(HelpMark(this), true);
        m_bMarked = true;
    }
}

void CParserEdit::OnButtonClick() {
    if (!m_bHelp) return;
    if (m_pHelp == nullptr) {
        // A child of the field: it is destroyed with it.
        m_pHelp = new CDialogParserHelp(this);
        m_pHelp->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == m_pHelp) m_pHelp = nullptr;
            event.Skip();
        });
    }
    m_pHelp->m_pParser = m_pParser;
    ShowHelp(*m_pHelp);
}

void CParserEdit::ShowHelp(CDialogParserHelp& help) {
    if (!help.IsShown()) {
        help.Move(ClientToScreen(wxPoint(GetSize().x, 0)));
        if (IsInModalDialog(*this)) {
            // Beside a modal dialog the help takes input only as a modal dialog itself; it runs once
            // the click on the button has been handled, and the field's dialog waits for it.
            KeepOnScreen(help);
            CallAfter([this] {
                if (m_pHelp != nullptr && !m_pHelp->IsShown()) m_pHelp->ShowModal();
            });
            return;
        }
        help.Show();
        // Beside a field near the screen's edge it would reach past it.
        KeepOnScreen(help);
    } else {
        help.BuildList();
    }
    help.Raise();
}

}  // namespace lumivo
