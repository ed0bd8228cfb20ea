#include "CPaneDockArt.h"

#include <wx/dcmemory.h>

namespace lumivo {

namespace {
// Panes change size as the window does; older sizes are dropped beyond this many pictures.
constexpr size_t kMostGripperPictures = 32;
}  // namespace

void CPaneDockArt::SetColour(int id, const wxColour& colour) {
    wxAuiDefaultDockArt::SetColour(id, colour);
    m_grippers.clear();
}

void CPaneDockArt::UpdateColoursFromSystem() {
    wxAuiDefaultDockArt::UpdateColoursFromSystem();
    m_grippers.clear();
}

void CPaneDockArt::DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane) {
    // A picture in device pixels stands for the drawing only where one pixel is one unit.
    if (rect.IsEmpty() || dc.GetContentScaleFactor() != 1.0) {
        wxAuiDefaultDockArt::DrawGripper(dc, window, rect, pane);
        return;
    }
    const GripperKey key{rect.width, rect.height, pane.HasGripperTop()};
    auto kept = m_grippers.find(key);
    if (kept == m_grippers.end()) {
        // The gripper fills its whole rectangle, so the picture needs no transparency.
        wxBitmap picture(rect.GetSize(), 24);
        {
            wxMemoryDC memory(picture);
            wxAuiDefaultDockArt::DrawGripper(memory, window, wxRect(rect.GetSize()), pane);
        }
        if (m_grippers.size() >= kMostGripperPictures) m_grippers.clear();
        kept = m_grippers.emplace(key, picture).first;
    }
    dc.DrawBitmap(kept->second, rect.GetPosition());
}

}  // namespace lumivo
