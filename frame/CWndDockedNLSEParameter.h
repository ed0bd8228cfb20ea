#pragma once
// The docking pane "Propagation parameter" (pane 99): where the user sets up the element of the
// next propagation. Its data exchange, refresh and rules are CParameterPaneModel's and the frame's
// (CParameterPaneCommands); this window lays out the controls of template 102, moves the values to
// and from them, shows the rules' states at idle time and passes its events to the frame.

#include <wx/bitmap.h>
#include <wx/eventfilter.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <functional>
#include <map>
#include <vector>

#include "CParameterPaneModel.h"
#include "ParameterPaneRules.h"

class wxChoice;
class wxSizer;

namespace lumivo {

class CMyButtonWithFileList;
class CParserEdit;

class CWndDockedNLSEParameter : public wxScrolled<wxPanel>,
                                public CParameterPaneModel,
                                private wxEventFilter {
public:
    static constexpr unsigned kTemplateId = 102;
    static constexpr int kPaneId = 99;

    explicit CWndDockedNLSEParameter(wxWindow* parent);
    ~CWndDockedNLSEParameter() override;

    // Refresh(takeEdits, addHelp) shows the set; the window's own Refresh repaints.
    using CParameterPaneModel::Refresh;
    using wxScrolled<wxPanel>::Refresh;

    void SetupLayout() override;
    void UpdateTermButtons() override;
    void SelectPreset(int item) override;

    // Shows, hides, enables and labels the controls by the states (the frame's rules), touching
    // only what changed; returns whether anything did.
    bool ApplyControlStates(const std::vector<PaneControlState>& states);

    // The frame's handlers: a button or check box was clicked, an expression field lost the focus,
    // an accuracy preset or an element type was chosen.
    std::function<void(int id)> m_onCommand;
    std::function<void(int id)> m_onKillFocus;
    std::function<void(int item)> m_onPreset;
    std::function<void()> m_onElementType;
    // The controls' least width changed: the toolkit settles their sizes once the window shows, and
    // a label or the controls shown can change it.
    std::function<void()> m_onLeastWidthChanged;
    // The states the idle pass shows; empty keeps the controls as they are.
    std::function<std::vector<PaneControlState>()> m_controlStates;

    // The pane scrolls vertically only. While its controls are higher than the pane they take the
    // width beside the vertical scroll bar: GTK draws its bar over the pane's edge, and widens it over
    // the controls under the pointer.
    bool Layout() override;
    // The controls' least size, without a scroll bar.
    wxSize GetContentsLeastSize() const;
    // The width a vertical scroll bar takes in the window.
    static int ScrollBarRoom(const wxWindow* window);

    CMyButtonWithFileList* GetLoadButton() const { return m_load; }
    CMyButtonWithFileList* GetSaveButton() const { return m_save; }
    CParserEdit* GetExpressionEdit(int id) const;
    // The icons of the term buttons: "checked" and "unchecked".
    const wxBitmap& GetTermIcon(bool on) const { return on ? m_checked : m_unchecked; }

protected:
    // A control that takes the focus from a mouse click stays where it is: scrolling it into view
    // would move another control under the pointer before the button is released. Nor does the
    // focus that comes back from another window (a dialog that closed) move the pane. Focus moved by
    // the keyboard still scrolls the control into view.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;
    void TransferControls(bool read) override;
    void ShowStepSize() override;
    void BindFileLists(CFileListStore* store) override;
    void SetParsers(IFormulaEvaluator* parser, bool withHelp) override;

private:
    // Notes a mouse button pressed on one of the pane's controls, until the press has been handled,
    // and where the keyboard focus is.
    int FilterEvent(wxEvent& event) override;
    // The focus went to another top-level window, or this one was deactivated; the note ends once
    // the focus is back in this window.
    void NoteFocusMove(wxEvent& event);
    void CreateControls();
    void OnIdle(wxIdleEvent& event);

    CMyButtonWithFileList* m_load = nullptr;
    CMyButtonWithFileList* m_save = nullptr;
    wxChoice* m_elementType = nullptr;
    wxChoice* m_presets = nullptr;
    std::map<int, CParserEdit*> m_edits;
    // The group boxes' sizers, which hide and show with their box.
    std::map<int, wxSizer*> m_groups;
    // The state each term button's picture shows (absent before its first picture).
    std::map<int, bool> m_termShown;
    std::map<int, PaneControlState> m_applied;
    wxBitmap m_checked;
    wxBitmap m_unchecked;
    int m_nLeastContentsWidth = 0;
    bool m_bPressInPane = false;
    bool m_bFocusOutside = false;
    bool m_bFocusReturning = false;
    // While the pane fills its controls; their text changes are not the user's.
    bool m_bShowing = false;
};

}  // namespace lumivo
