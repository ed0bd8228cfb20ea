// The colour button with a fixed palette: the drop-down grid, the notification and the exchange.
#include <gtest/gtest.h>
#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/popupwin.h>

#include "CPaletteColorButton.h"
#include "WidgetsTestSupport.h"

namespace lumivo {
namespace {

// Drives a colour button with a fixed palette by click, by direct selection and by data exchange.
// The fixture puts one button with 20 colours in 8 columns on a frame and records the change
// events that reach the frame, so a test can tell a colour that was announced from one that was
// merely shown. Each palette entry has its own colour: entry 0 is (0, 0, 255) and entry 10 is
// (100, 0, 155).
std::vector<ColorRef> Palette(int n) {
    std::vector<ColorRef> colours;
    for (int i = 0; i < n; ++i) colours.push_back(MakeRgb(10 * i, 0, 255 - 10 * i));
    return colours;
}

struct PaletteColorButton : testing::Test {
    PaletteColorButton() {
        button->SetPalette(Palette(20), 8);
        frame->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& event) {
            notified.push_back(FromWxColour(event.GetColour()));
            ids.push_back(event.GetId());
        });
        frame->Show();
        test::PumpEvents();
    }
    // Destroy() on a top-level window is deferred, so the events are pumped here, while the
    // vectors the handler writes to still exist.
    ~PaletteColorButton() override {
        frame->Destroy();
        test::PumpEvents();
    }
    // Declared before the button, which needs it as its parent; the frame then owns and deletes
    // the button.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "palette");
    CPaletteColorButton* button = new CPaletteColorButton(frame, 1921, MakeRgb(255, 0, 0));
    std::vector<ColorRef> notified;
    std::vector<int> ids;
};

TEST_F(PaletteColorButton, AClickDropsThePaletteAndACellTakesItsColour) {
    test::ClickButton(frame, 1921);
    wxPopupTransientWindow* grid = nullptr;
    for (wxWindow* child : button->GetChildren())
        if (auto* popup = dynamic_cast<wxPopupTransientWindow*>(child)) grid = popup;
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->IsShown());
    // 8 columns of 18-pixel cells, 20 colours in 3 rows.
    EXPECT_EQ(grid->GetClientSize(), wxSize(8 * 18 + 2, 3 * 18 + 2));
    wxMouseEvent up(wxEVT_LEFT_UP);
    // The cell's centre is x = 1 + 36 + 9 = 46 and y = 1 + 18 + 9 = 28; row 1, column 2 is entry 1
    // * 8 + 2 = 10.
    up.m_x = 1 + 2 * 18 + 9;  // column 2
    up.m_y = 1 + 1 * 18 + 9;  // row 1
    grid->ProcessWindowEvent(up);
    EXPECT_EQ(button->GetColour(), Palette(20)[10]);
    EXPECT_EQ(notified, std::vector<ColorRef>{Palette(20)[10]});
    EXPECT_EQ(ids, std::vector<int>{1921});
}

TEST_F(PaletteColorButton, OnlyEntriesOfThePaletteAreTaken) {
    // The last valid index is 19, so this is one past the end.
    button->SelectPaletteEntry(20);
    button->SelectPaletteEntry(-1);
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(button->GetColour(), MakeRgb(255, 0, 0));
    button->SetColour(MakeRgb(1, 2, 3));  // shown, not announced
    EXPECT_TRUE(notified.empty());
    EXPECT_EQ(button->GetColour(), MakeRgb(1, 2, 3));
}

TEST_F(PaletteColorButton, TheExchangeMovesTheColour) {
    ColorRef colour = MakeRgb(0, 128, 0);
    EXPECT_TRUE(RunDataExchange(frame, false,
                                [&](CDataExchange* pDX) { DDX_PaletteColorButton(pDX, 1921, colour); }));
    EXPECT_EQ(button->GetColour(), MakeRgb(0, 128, 0));
    // Changes the button alone; the variable follows in the exchange with true below, which stores
    // (30, 0, 225).
    button->SelectPaletteEntry(3);
    EXPECT_TRUE(
        RunDataExchange(frame, true, [&](CDataExchange* pDX) { DDX_PaletteColorButton(pDX, 1921, colour); }));
    EXPECT_EQ(colour, Palette(20)[3]);
}

}  // namespace
}  // namespace lumivo
