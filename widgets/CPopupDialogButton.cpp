#include "CPopupDialogButton.h"

#include <dlfcn.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>

#include <memory>
#include <vector>

#include "DialogPlacement.h"

namespace lumivo {

namespace {

// Runs an open pop-up until it closes. Everything that closes it is seen here, before any window's
// handlers: Esc in the pop-up and a mouse button pressed on any other window of the program (that
// press does nothing else, as with a menu). Losing the activation does not close it: without a
// window manager the focus follows the pointer, and the pop-up would close when the pointer left it.
class CPopupRun : public wxEventFilter {
public:
    explicit CPopupRun(wxDialog& popup) : m_popup(popup) { wxEvtHandler::AddFilter(this); }
    ~CPopupRun() override { wxEvtHandler::RemoveFilter(this); }
    CPopupRun(const CPopupRun&) = delete;
    CPopupRun& operator=(const CPopupRun&) = delete;

    void Run() {
        if (m_popup.IsShown()) m_loop.Run();
    }

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (window == nullptr) return Event_Skip;
        if (type == wxEVT_SHOW) {
            if (window == &m_popup && !m_popup.IsShown() && m_loop.IsRunning()) m_loop.ScheduleExit();
            return Event_Skip;
        }
        if (!m_popup.IsShown()) return Event_Skip;
        const bool inPopup = wxGetTopLevelParent(window) == &m_popup;
        if (type == wxEVT_CHAR_HOOK) {
            const auto& key = static_cast<wxKeyEvent&>(event);
            if (!inPopup || key.GetKeyCode() != WXK_ESCAPE || key.HasAnyModifiers()) return Event_Skip;
            m_popup.Hide();
            return Event_Processed;
        }
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN ||
            type == wxEVT_LEFT_DCLICK || type == wxEVT_RIGHT_DCLICK || type == wxEVT_MIDDLE_DCLICK) {
            if (inPopup) return Event_Skip;
            m_popup.Hide();
            return Event_Processed;
        }
        return Event_Skip;
    }

private:
    wxDialog& m_popup;
    wxGUIEventLoop m_loop;
};

// While a modal dialog runs, the toolkit passes input only to the windows inside that dialog's
// grab, and a pop-up opened from it is a window of its own: while the pop-up is open the grabs of
// the modal dialogs are lifted, and put back in their order afterwards. The other windows stay
// disabled by the modal run, so input reaches only the modal dialogs and the pop-up; a press on a
// modal dialog closes the pop-up as any press outside it does. The toolkit's functions are looked
// up at run time: the GUI kit does not wrap them.
class CModalGrabsLifted {
public:
    CModalGrabsLifted() {
        using Grab = void (*)(void*);
        m_add = reinterpret_cast<Grab>(dlsym(RTLD_DEFAULT, "gtk_grab_add"));
        m_remove = reinterpret_cast<Grab>(dlsym(RTLD_DEFAULT, "gtk_grab_remove"));
        if (m_add == nullptr || m_remove == nullptr) return;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window);
                dialog != nullptr && dialog->IsModal() && dialog->GetHandle() != nullptr)
                m_lifted.push_back(dialog->GetHandle());
        for (auto it = m_lifted.rbegin(); it != m_lifted.rend(); ++it) m_remove(*it);
    }
    ~CModalGrabsLifted() {
        for (void* widget : m_lifted) m_add(widget);
    }
    CModalGrabsLifted(const CModalGrabsLifted&) = delete;
    CModalGrabsLifted& operator=(const CModalGrabsLifted&) = delete;

private:
    void (*m_add)(void*) = nullptr;
    void (*m_remove)(void*) = nullptr;
    std::vector<void*> m_lifted;
};

// Below the opener, as a drop-down list opens; above it when the work area of the opener's display
// has room there and none below, so that the pop-up does not cover the button it came from.
void PlaceBy(wxDialog& popup, const wxRect& opener) {
    const int display = wxDisplay::GetFromPoint(opener.GetPosition());
    const wxRect work =
        wxDisplay(display != wxNOT_FOUND ? static_cast<unsigned>(display) : 0u).GetClientArea();
    const int height = popup.GetSize().y;
    int y = opener.GetBottom() + 1;
    if (y + height > work.GetBottom() + 1 && opener.GetTop() - height >= work.GetTop())
        y = opener.GetTop() - height;
    popup.Move(opener.GetLeft(), y);
}

}  // namespace

CPopupDialogButton::CPopupDialogButton(wxWindow* parent, wxWindowID id, const wxString& label,
                                       const wxPoint& pos, const wxSize& size)
    : wxButton(parent, id, label, pos, size) {
    // The click is the button's own: the parent gets no wxEVT_BUTTON from it.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenPopup(); });
}

void CPopupDialogButton::OpenPopup() {
    if (!m_factory) return;
    wxDialog* created = m_factory(this);
    if (created == nullptr) return;
    // Destroy, not delete: the dialog may still have events queued.
    std::unique_ptr<wxDialog, void (*)(wxDialog*)> popup(created, [](wxDialog* d) { d->Destroy(); });
    OnPopupCreated(*popup);
    ShowPopup(*popup);
    OnPopupClosing(*popup);
}

void CPopupDialogButton::ShowPopup(wxDialog& popup) { RunPopup(popup, GetScreenRect()); }

void RunPopup(wxDialog& popup, const wxRect& opener) {
    CPopupRun run(popup);
    popup.Move(opener.GetLeft(), opener.GetBottom() + 1);
    popup.Show();
    // Shown, the pop-up has its final size: a file list opens with the size last given to one.
    PlaceBy(popup, opener);
    KeepOnScreen(popup);
    // A window manager's frame adds to the pop-up's size once the toolkit learns it, after the
    // pop-up was placed: placed again, so that the frame does not reach over the opener. A size the
    // user gives the pop-up changes its client size, and leaves it where it is.
    popup.Bind(wxEVT_SIZE, [&popup, opener, client = popup.GetClientSize()](wxSizeEvent& event) {
        event.Skip();
        if (popup.GetClientSize() != client) return;
        PlaceBy(popup, opener);
        KeepOnScreen(popup);
    });
    popup.SetFocus();
    CModalGrabsLifted lifted;
    run.Run();
}

}  // namespace lumivo
