// The panes' frame art keeps each gripper as a picture: what it shows must be what wx's own art
// draws, at every size and for both directions, and a new gripper colour must not show an old picture.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <cstring>
#include <memory>

#include "CPaneDockArt.h"
#include "FrameTestSupport.h"

namespace lumivo {
namespace {

// The gripper drawn into a grey picture at an offset, as the dock draws it into its window.
wxImage Draw(wxAuiDockArt& art, wxWindow* window, wxAuiPaneInfo& pane, const wxRect& rect) {
    wxBitmap picture(rect.GetRight() + 8, rect.GetBottom() + 8, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(wxColour(128, 128, 128)));
        dc.Clear();
        art.DrawGripper(dc, window, rect, pane);
    }
    return picture.ConvertToImage();
}

bool SamePixels(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

TEST(PaneDockArt, GrippersShowWhatWxDrawsAndFollowANewColour) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "art");
    std::unique_ptr<wxFrame, void (*)(wxFrame*)> closer(frame, [](wxFrame* f) {
        f->Destroy();
        test::PumpIdle();
    });
    wxAuiDefaultDockArt plain;
    CPaneDockArt kept;
    struct Case {
        bool top;
        wxRect rect;
    };
    for (const Case& c : {Case{false, wxRect(3, 5, 9, 211)}, Case{false, wxRect(0, 0, 9, 40)},
                          Case{true, wxRect(7, 2, 150, 9)}}) {
        wxAuiPaneInfo pane;
        pane.Gripper().GripperTop(c.top);
        SCOPED_TRACE(testing::Message() << "top " << c.top << " height " << c.rect.height);
        const wxImage expected = Draw(plain, frame, pane, c.rect);
        EXPECT_TRUE(SamePixels(Draw(kept, frame, pane, c.rect), expected)) << "first drawing";
        EXPECT_TRUE(SamePixels(Draw(kept, frame, pane, c.rect), expected)) << "from the kept picture";
    }
    EXPECT_EQ(kept.KeptGripperCount(), 3u);

    wxAuiPaneInfo pane;
    pane.Gripper();
    const wxRect rect(3, 5, 9, 211);
    for (wxAuiDockArt* art : {static_cast<wxAuiDockArt*>(&plain), static_cast<wxAuiDockArt*>(&kept)})
        art->SetColour(wxAUI_DOCKART_GRIPPER_COLOUR, wxColour(200, 30, 30));
    const wxImage red = Draw(plain, frame, pane, rect);
    EXPECT_TRUE(SamePixels(Draw(kept, frame, pane, rect), red));
}

}  // namespace
}  // namespace lumivo
