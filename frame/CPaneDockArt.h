#pragma once
// The look of the docking panes' frames: wx's own, with each pane's gripper kept as a picture. wx
// draws a gripper dot by dot, each dot a path of its own, and the dock repaints every gripper
// whenever any part of it is exposed (a run disables and enables the window, its progress window
// takes and returns the focus); the kept picture is copied instead.

#include <wx/aui/aui.h>
#include <wx/bitmap.h>

#include <map>
#include <tuple>

namespace lumivo {

class CPaneDockArt : public wxAuiDefaultDockArt {
public:
    wxAuiDockArt* Clone() override { return new CPaneDockArt(*this); }
    void SetColour(int id, const wxColour& colour) override;
    void UpdateColoursFromSystem() override;
    void DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) override;

    // How many gripper pictures are kept (one per size and direction).
    size_t KeptGripperCount() const { return m_grippers.size(); }

private:
    // Width, height, gripper on top.
    using GripperKey = std::tuple<int, int, bool>;
    std::map<GripperKey, wxBitmap> m_grippers;
};

}  // namespace lumivo
