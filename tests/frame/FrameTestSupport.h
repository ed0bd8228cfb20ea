#pragma once
// Helpers of the main-frame tests: a frame that goes away with the test, idle processing, real input
// through the X server, and a picture of a window for the developer to look at.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "WidgetsTestSupport.h"
// Xlib defines names that wx and the tests use.
#undef Status
#undef None
#undef Bool

namespace lumivo::test {

// Runs pending events and idle handlers, which also deletes destroyed windows.
inline void PumpIdle() {
    for (int i = 0; i < 3; ++i) {
        PumpEvents();
        wxTheApp->ProcessIdle();
    }
}

// Handles events for a while (about 0.3 s on an idle machine). Never the proof that a step took
// effect: wait for the state it brings about with SettleUntil.
inline void Settle() {
    for (int i = 0; i < 30; ++i) {
        wxMilliSleep(10);
        PumpEvents();
    }
}

// A click through the X server at a point of the screen, as the user's pointer makes it.
inline void ClickAt(const wxPoint& point) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(point);
    Settle();
    mouse.MouseClick();
    Settle();
}

// Runs the action inside the modal run of the next dialog that opens (from its first pass of events),
// with the dialog, while the object lives.
class WhenADialogOpens : public wxEventFilter {
public:
    explicit WhenADialogOpens(std::function<void(wxDialog&)> action) : m_action(std::move(action)) {
        wxEvtHandler::AddFilter(this);
    }
    ~WhenADialogOpens() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_INIT_DIALOG) return Event_Skip;
        auto* dialog = dynamic_cast<wxDialog*>(event.GetEventObject());
        if (dialog == nullptr) return Event_Skip;
        wxTheApp->CallAfter([this, dialog] { m_action(*dialog); });
        return Event_Skip;
    }

private:
    std::function<void(wxDialog&)> m_action;
};

// What the X server shows of rect (screen coordinates), as it is now: nothing is painted first.
// An empty image when the server cannot be read.
inline wxImage GrabScreenArea(const wxRect& rect) {
    wxImage image;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return image;
    XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width, rect.height,
                             AllPlanes, ZPixmap);
    if (shot != nullptr) {
        image.Create(rect.width, rect.height);
        for (int y = 0; y < rect.height; ++y)
            for (int x = 0; x < rect.width; ++x) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
            }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
}

// With LUMIVO_SCREENSHOT_DIR set, saves what the X server shows of rect (screen coordinates) as
// <dir>/<name>.png, as it is now: nothing is painted first.
inline void SaveScreenArea(const wxRect& rect, const std::string& name) {
    const char* folder = std::getenv("LUMIVO_SCREENSHOT_DIR");
    if (folder == nullptr) return;
    const wxImage image = GrabScreenArea(rect);
    if (image.IsOk())
        image.SaveFile(wxString::FromUTF8(std::string(folder) + "/" + name + ".png"), wxBITMAP_TYPE_PNG);
}

// The viewable X window whose title (_NET_WM_NAME) is the window's, 0 when there is none. Without a
// window manager the program's top-level windows are children of the root window; a window manager
// puts each into a frame of its own, so the whole tree is searched.
inline ::Window XWindowOf(Display* display, const wxTopLevelWindow& window) {
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const wxString title = window.GetTitle();
    std::function<::Window(::Window)> search = [&](::Window parentWindow) -> ::Window {
        ::Window found = 0, root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, parentWindow, &root, &parent, &children, &count) == 0) return 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
                attributes.map_state != IsViewable)
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long length = 0, after = 0;
            unsigned char* name = nullptr;
            if (XGetWindowProperty(display, children[i], nameAtom, 0, 1024, False, utf8, &type, &format,
                                   &length, &after, &name) == Success &&
                name != nullptr) {
                if (wxString::FromUTF8(reinterpret_cast<const char*>(name), length) == title)
                    found = children[i];
                XFree(name);
            }
            if (found == 0) found = search(children[i]);
        }
        if (children != nullptr) XFree(children);
        return found;
    };
    return search(DefaultRootWindow(display));
}

// The outermost window below the root that holds xWindow: the window manager's frame around it, or
// the window itself where no window manager runs.
inline ::Window XOutermostOf(Display* display, ::Window xWindow) {
    for (;;) {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, xWindow, &root, &parent, &children, &count) == 0) return xWindow;
        if (children != nullptr) XFree(children);
        if (parent == 0 || parent == root) return xWindow;
        xWindow = parent;
    }
}

// What read finds of the X window with the window's title; empty when the X server shows none.
inline wxRect ReadXRect(const wxTopLevelWindow& window, const std::function<wxRect(Display*, ::Window)>& read) {
    wxRect rect;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return rect;
    if (const ::Window xWindow = XWindowOf(display, window)) rect = read(display, xWindow);
    XCloseDisplay(display);
    return rect;
}

// Where the X server shows the window, with the frame a window manager put around it (as wxWidgets
// counts a top-level window's place and size); empty when it shows none with the window's title.
inline wxRect XRectOf(const wxTopLevelWindow& window) {
    return ReadXRect(window, [](Display* display, ::Window xWindow) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, XOutermostOf(display, xWindow), &attributes) == 0) return wxRect();
        return wxRect(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                      attributes.height + 2 * attributes.border_width);
    });
}

// Where the X server shows the window's own area (inside a window manager's frame) on the screen;
// empty when it shows none with the window's title.
inline wxRect XClientRectOf(const wxTopLevelWindow& window) {
    return ReadXRect(window, [](Display* display, ::Window xWindow) {
        XWindowAttributes attributes;
        ::Window child = 0;
        int x = 0, y = 0;
        if (XGetWindowAttributes(display, xWindow, &attributes) == 0 ||
            !XTranslateCoordinates(display, xWindow, DefaultRootWindow(display), 0, 0, &x, &y, &child))
            return wxRect();
        return wxRect(x, y, attributes.width, attributes.height);
    });
}

// Whether the X server shows the window at the place and with the size the toolkit reports for it.
// A window manager maps, frames and places a window when it gets a processor, and the program hears
// of it after that. The program's own requests are handled first, so that a window it has just
// destroyed is no longer taken for this one.
inline bool ShownWhereItIs(const wxTopLevelWindow& window) {
    XSync(wxGetX11Display(), False);
    const wxRect shown = XRectOf(window);
    return !shown.IsEmpty() && shown == window.GetScreenRect();
}

// Whether a window manager runs on the display (it names its check window on the root window).
inline bool XHasWindowManager() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    bool found = false;
    if (check != 0) {
        Atom type = 0;
        int format = 0;
        unsigned long length = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type,
                               &format, &length, &after, &data) == Success &&
            data != nullptr) {
            found = length > 0;
            XFree(data);
        }
    }
    XCloseDisplay(display);
    return found;
}

// Gives the window the keyboard focus as a window manager does when it activates a window (a new
// dialog, or the main window again when its dialog closed); under Xvfb there is none to do it.
// Waits for the X server to show the window first (a window manager maps it when it gets to it),
// and then until the toolkit says the window has the keyboard.
inline bool GiveKeyboardFocus(wxTopLevelWindow& window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    ::Window xWindow = 0;
    SettleUntil([&] { return (xWindow = XWindowOf(display, window)) != 0; });
    if (xWindow != 0) XSetInputFocus(display, xWindow, RevertToParent, CurrentTime);
    XCloseDisplay(display);
    return xWindow != 0 && SettleUntil([&window] { return window.IsActive(); });
}

// Presses Esc in the modal dialog through the X server, as the user does; whether that closed it.
// A dialog that Esc left open is ended with Cancel, so that the test goes on.
inline bool CloseWithEscape(wxDialog& dialog) {
    GiveKeyboardFocus(dialog);
    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_ESCAPE);
    if (SettleUntil([&dialog] { return !dialog.IsModal(); })) return true;
    dialog.EndModal(wxID_CANCEL);
    return false;
}

// What the user cannot reach of a pane that is meant to scroll only vertically, one line each: a
// horizontal scroll range (GTK lays its bar over the pane's lowest pixels, where it takes the clicks
// meant for the controls under it), a virtual width beyond the client width, and shown controls that
// reach into the room of the vertical scroll bar (GTK's overlay bar widens over them under the
// pointer).
inline std::vector<std::string> PartsOutOfReach(wxWindow& pane) {
    std::vector<std::string> faults;
    const wxSize client = pane.GetClientSize();
    const wxSize virtualSize = pane.GetVirtualSize();
    if (pane.GetScrollRange(wxHORIZONTAL) > pane.GetScrollThumb(wxHORIZONTAL))
        faults.push_back("scrolls sideways: range " + std::to_string(pane.GetScrollRange(wxHORIZONTAL)) +
                         ", thumb " + std::to_string(pane.GetScrollThumb(wxHORIZONTAL)));
    if (virtualSize.x > client.x)
        faults.push_back("virtual width " + std::to_string(virtualSize.x) + " in a client width of " +
                         std::to_string(client.x));
    int reach = pane.ClientToScreen(wxPoint(client.x, 0)).x;
    if (virtualSize.y > client.y) reach -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &pane);
    std::function<void(wxWindow&)> walk = [&](wxWindow& parent) {
        for (wxWindow* child : parent.GetChildren()) {
            if (!child->IsShown() || child->IsTopLevel()) continue;
            const int right = child->GetScreenRect().GetRight();
            if (right >= reach)
                faults.push_back(std::to_string(child->GetId()) + " \"" + child->GetLabel().utf8_string() +
                                 "\" reaches " + std::to_string(right - reach + 1) +
                                 " px under the scroll bar");
            walk(*child);
        }
    };
    walk(pane);
    return faults;
}

// With LUMIVO_SCREENSHOT_DIR set, saves what the X server shows of the window as <dir>/<name>.png.
// Read straight from the X server: wxScreenDC kept returning the first picture it took.
inline void SaveScreenshot(wxWindow* window, const std::string& name) {
    if (std::getenv("LUMIVO_SCREENSHOT_DIR") == nullptr || window == nullptr) return;
    window->Raise();
    // The X server shows what was painted only after the expose events have been handled.
    for (int i = 0; i < 20; ++i) {
        PumpIdle();
        window->Update();
        wxMilliSleep(25);
    }
    SaveScreenArea(window->GetScreenRect(), name);
}

}  // namespace lumivo::test
