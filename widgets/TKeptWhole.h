#pragma once
// A control that never takes less than the least size the toolkit can draw it at. A sizer gives the
// last controls of a pane that is smaller than its contents what is left, down to nothing; GTK cannot
// draw a scroll bar shorter than its slider, a check box narrower than its box and label or a button
// lower than its label, draws them wrong and reports a critical error or a warning. Kept whole, the
// control goes on under the pane's edge, which clips it, as a window larger than its parent does.

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/window.h>

#include <algorithm>

namespace lumivo {

// The least size of the window's scroll bars as the toolkit draws them: the length of each bar that
// the window may show and the thickness of the other one beside it. Zero for a window that does not
// scroll, or under a toolkit that does not say.
wxSize ScrollBarsLeastSize(wxWindow& window);

// The least size of a control that TKeptWhole keeps: a check box's or a button's whole label (their
// best size is the toolkit's least); for any other window, its scroll bars.
inline wxSize LeastSizeOf(wxCheckBox& box) { return box.GetBestSize(); }
inline wxSize LeastSizeOf(wxAnyButton& button) { return button.GetBestSize(); }
inline wxSize LeastSizeOf(wxWindow& window) { return ScrollBarsLeastSize(window); }

template <class Control>
class TKeptWhole : public Control {
public:
    using Control::Control;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override {
        const wxSize least = LeastSizeOf(*static_cast<Control*>(this));
        // A negative width or height keeps the present one.
        Control::DoSetSize(x, y, width < 0 ? width : std::max(width, least.x),
                           height < 0 ? height : std::max(height, least.y), sizeFlags);
    }
};

}  // namespace lumivo
