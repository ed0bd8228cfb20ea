#pragma once
// A button that opens a pop-up dialog below itself (above, where only there is room) instead of
// sending a click to its parent. The owner says which dialog to open; derived buttons hand their
// data to the dialog after it is created (OnPopupCreated) and read it back when it closes
// (OnPopupClosing). The button creates and destroys the dialog. The pop-up is not modal: it closes
// when it hides itself, on Esc and on a click outside it, and the other windows stay enabled
// meanwhile.

#include <wx/button.h>

#include <functional>

class wxDialog;

namespace lumivo {

class CPopupDialogButton : public wxButton {
public:
    using PopupFactory = std::function<wxDialog*(wxWindow* parent)>;

    CPopupDialogButton(wxWindow* parent, wxWindowID id, const wxString& label,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetPopupDialog(PopupFactory factory) { m_factory = std::move(factory); }
    // Creates the pop-up, hands the data over, shows it and reads it back; what a click does.
    void OpenPopup();

protected:
    virtual void OnPopupCreated(wxDialog& popup) = 0;
    virtual void OnPopupClosing(wxDialog& popup) = 0;
    // Shows the pop-up at the button and returns when it has closed; a seam for tests.
    virtual void ShowPopup(wxDialog& popup);

private:
    PopupFactory m_factory;
};

// Shows the pop-up below the opener's rectangle (screen coordinates), or above it where only there
// is room, fully on the screen, and runs the events until it is hidden: by itself, by Esc, or by a
// mouse button pressed on another window of the program (a press that does nothing else).
void RunPopup(wxDialog& popup, const wxRect& opener);

}  // namespace lumivo
