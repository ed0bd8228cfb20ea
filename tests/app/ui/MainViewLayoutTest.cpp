// The main view's geometry and texts without a window: panel layout and text sizes, panel bands,
// the text panel's line, the measured-values line, hit tests and the settings as drawing reads them.

#include <gtest/gtest.h>

#include <cmath>

#include "CDataArrayComplex.h"
#include "CMeasuredValueTable.h"
#include "CPropagationPosition.h"
#include "MainViewLayout.h"

namespace lumivo {
namespace {

// Edges in the order left, top, right, bottom. Right and bottom are exclusive, as the hit tests
// below show.
DeviceRect Rect(int l, int t, int r, int b) { return DeviceRect{l, t, r, b}; }

// One view and the font sizes LayoutPanels must write into the settings for it: width to scaling
// are the input, text, axisTitle and title the result in pixels.
struct FontCase {
    const char* name;
    int width, height;
    double desktopDiagonal;
    double dpi;
    int scaling;
    int text, axisTitle, title;
};

TEST(MainViewLayout, TextSizesFollowTheViewTheScreenAndTheScaling) {
    // The reference for the size factor is the screen's diagonal, here about 2202.9 px. A view
    // with the same or a longer diagonal gets factor 1, so the 3000 × 2000 case expects the same
    // 20, 24 and 28 as the desktop-sized one.
    const double desktop = std::sqrt(1920.0 * 1920.0 + 1080.0 * 1080.0);
    const FontCase cases[] = {
        {"desktop-sized view", 1920, 1080, desktop, 1.0, 100, 20, 24, 28},
        {"half zoom", 1920, 1080, desktop, 1.0, 50, 10, 12, 14},
        {"150 % display", 1920, 1080, desktop, 1.5, 100, 30, 36, 42},
        {"view larger than the screen", 3000, 2000, desktop, 1.0, 100, 20, 24, 28},
        // h = 0.1015: 1 − (1 − h)² = 0.193, so 3.9, 4.6 and 5.4 pixels; never below 4.
        {"small window", 200, 100, desktop, 1.0, 100, 4, 4, 5},
        {"tiny window", 5, 5, desktop, 1.0, 100, 4, 4, 4},
        {"huge zoom", 1920, 1080, desktop, 1.0, 4000, 200, 200, 200},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New settings for each case, since LayoutPanels writes the font sizes back into them.
        CViewSettings settings;
        settings.text_scaling = c.scaling;
        MainViewLayout layout;
        DeviceRect client = Rect(0, 0, c.width, c.height);
        LayoutPanels(client, settings, c.desktopDiagonal, c.dpi, layout);
        EXPECT_EQ(settings.textfont_size, c.text);
        EXPECT_EQ(settings.axistitlefont_size, c.axisTitle);
        EXPECT_EQ(settings.titlefont_size, c.title);
    }
}

TEST(MainViewLayout, PanelsOfOneTwoAndFourViews) {
    // The four inner spaces differ from each other, so that a mix-up of left, top, right and
    // bottom changes an expected rectangle.
    CViewSettings settings;
    settings.outter_space = 1;  // 1 % of 800: 8 px
    settings.inner_space_h = 2;  // left 16
    settings.inner_space_v = 1;  // top 8
    settings.inner_space_h2 = 3;  // right 24
    settings.inner_space_v2 = 4;  // bottom 32
    // Without the text panel the four panels share the whole height inside the margin.
    settings.show_information_text = false;
    // The splits are percentages of the area inside the margin: 30 % and 60 % of 1000 give a and
    // b, 40 % and 70 % of 800 give c and e.
    settings.horizontal_splitting = 30;
    settings.horizontal_sub_splitting = 60;
    settings.vertical_splitting = 40;
    settings.vertical_sub_splitting = 70;
    const double desktop = 1000.0;

    MainViewLayout layout;
    DeviceRect client = Rect(0, 0, 1016, 816);  // 1000 × 800 inside the margin
    LayoutPanels(client, settings, desktop, 1.0, layout);
    // LayoutPanels shrinks the caller's rectangle by the outer margin. This is why the client is
    // set anew before each further call; otherwise the margin would be taken off twice.
    EXPECT_EQ(client, Rect(8, 8, 1008, 808));
    // The band follows the diagonal of the full client, before the margin is taken off: 0.04 ·
    // 1303.1 gives 52, plus 1 is 53. The inner 1000 × 800 would give 52.
    EXPECT_EQ(layout.axisBand, 1 + static_cast<int>(0.04 * std::sqrt(1016.0 * 1016.0 + 816.0 * 816.0)));
    // a = 300, b = 600, c = 320, e = 560
    EXPECT_EQ(layout.panels[0], Rect(8, 8, 8 + 300 - 16, 8 + 320 - 8));
    // The upper panels split at a and the lower ones at b, while the left column splits at c and
    // the right one at e, so the four need not meet in one corner. With these numbers panel 1
    // (333, 8, 1008, 560) and panel 2 (8, 361, 592, 808) even overlap; HitPanel settles such
    // overlaps by the higher index.
    EXPECT_EQ(layout.panels[1], Rect(8 + 300 + 24 + 1, 8, 1008, 8 + 560 - 8));
    EXPECT_EQ(layout.panels[2], Rect(8, 8 + 320 + 32 + 1, 8 + 600 - 16, 808));
    EXPECT_EQ(layout.panels[3], Rect(8 + 600 + 24 + 1, 8 + 560 + 32 + 1, 1008, 808));

    settings.number_of_views = 2;
    // Entry 1 of the options belongs to the two-view layout.
    settings.view_rect_option_ID[1] = 1;  // one above the other
    client = Rect(0, 0, 1016, 816);
    LayoutPanels(client, settings, desktop, 1.0, layout);
    // Two views split in the middle, at 400 of 800, although the splitting settings still hold 30
    // and 40. Only the space above the split is taken off; the second panel starts one pixel after
    // the first ends, at 401.
    EXPECT_EQ(layout.panels[0], Rect(8, 8, 1008, 8 + 400 - 8));
    EXPECT_EQ(layout.panels[1], Rect(8, 401, 1008, 808));
    settings.view_rect_option_ID[1] = 0;  // side by side
    client = Rect(0, 0, 1016, 816);
    LayoutPanels(client, settings, desktop, 1.0, layout);
    // The same rule sideways: half of 1000 less the left space of 16, with the second panel one
    // pixel further on.
    EXPECT_EQ(layout.panels[0], Rect(8, 8, 8 + 500 - 16, 808));
    EXPECT_EQ(layout.panels[1], Rect(8 + 500 - 16 + 1, 8, 1008, 808));

    settings.number_of_views = 1;
    client = Rect(0, 0, 1016, 816);
    LayoutPanels(client, settings, desktop, 1.0, layout);
    EXPECT_EQ(layout.panels[0], Rect(8, 8, 1008, 808));

    // Three panels have no arrangement: the rectangles stay; more than four become none.
    const auto before = layout.panels;
    // The layout object is used again on purpose: a client of another size would show at once if
    // the panels were computed anew.
    settings.number_of_views = 3;
    client = Rect(0, 0, 600, 400);
    LayoutPanels(client, settings, desktop, 1.0, layout);
    EXPECT_EQ(layout.panels, before);
    settings.number_of_views = 5;
    client = Rect(0, 0, 600, 400);
    LayoutPanels(client, settings, desktop, 1.0, layout);
    // The unusable count is written back to the settings, so ShownPanelCount and later readers see
    // 0 instead of 5.
    EXPECT_EQ(settings.number_of_views, 0);
    EXPECT_EQ(ShownPanelCount(settings), 0);
    EXPECT_EQ(layout.panels, before);
}

TEST(MainViewLayout, TextPanelTakesItsLinesOnlyWhenTheyFit) {
    CViewSettings settings;
    settings.number_of_views = 1;
    settings.outter_space = 0;
    settings.inner_space_v = 1;  // 1 % of the smaller side
    MainViewLayout layout;
    DeviceRect client = Rect(0, 0, 1920, 1080);
    // The panel takes its 70 px from the bottom of the client, and the view gets the rest: it ends
    // at 1010 and the text panel starts at 1011.
    LayoutPanels(client, settings, 2202.9, 1.0, layout);
    // 20 px text: three lines of 20 and the top space of 10 px.
    EXPECT_EQ(layout.textPanel, Rect(0, 1080 - 10 - 60 + 1, 1920, 1080));
    EXPECT_EQ(layout.panels[0], Rect(0, 0, 1920, 1080 - 70));

    // Too low for the text panel: it takes nothing and is not drawn.
    client = Rect(0, 0, 3000, 20);
    // The long side keeps the diagonal above the screen's, so the text stays at 20 px and its
    // three lines need 60 px where only 20 are there.
    LayoutPanels(client, settings, 2202.9, 1.0, layout);
    // The rectangle of the previous call must be cleared, not merely left alone, or drawing would
    // still find a text panel.
    EXPECT_EQ(layout.textPanel, DeviceRect{});
    EXPECT_EQ(layout.panels[0], Rect(0, 0, 3000, 20));

    settings.show_information_text = false;
    client = Rect(0, 0, 1920, 1080);
    LayoutPanels(client, settings, 2202.9, 1.0, layout);
    EXPECT_EQ(layout.textPanel, DeviceRect{});
    EXPECT_EQ(layout.panels[0], Rect(0, 0, 1920, 1080));
}

TEST(MainViewLayout, PanelBandsAppearFromTwiceTheTitleHeight) {
    // title_space 15 and a 20 px title: h = 65 · 2 · 20 / 100 = 26.
    PanelGeometry low = ComputePanelGeometry(Rect(10, 20, 410, 20 + 51), 40, 15, 20, true);
    // 51 px is one short of 2 · 26. The title height is filled in even for a panel that is not
    // drawn.
    EXPECT_FALSE(low.drawn);
    EXPECT_EQ(low.titleHeight, 26);
    PanelGeometry g = ComputePanelGeometry(Rect(10, 20, 410, 20 + 52), 40, 15, 20, true);
    ASSERT_TRUE(g.drawn);
    EXPECT_EQ(g.titleBand, Rect(10, 20, 410, 46));
    // The plot starts one pixel right of the y axis band, which ends at 50. The threshold looks at
    // the title height only: at 52 px the bottom, 72 − 40 = 32, lies above the top at 46, so a
    // drawn panel does not promise a plot of positive height.
    EXPECT_EQ(g.plotArea, Rect(51, 46, 410, 72 - 40));
    EXPECT_EQ(g.yAxisBand, Rect(10, 46, 50, 32));
    EXPECT_EQ(g.xAxisBand, Rect(50, 32, 410, 72));
    // Without the x axis the plot reaches the bottom.
    PanelGeometry hidden = ComputePanelGeometry(Rect(10, 20, 410, 400), 40, 15, 20, false);
    EXPECT_EQ(hidden.plotArea.bottom, 400);
    EXPECT_EQ(hidden.xAxisBand, DeviceRect{});
}

TEST(MainViewLayout, TextPanelLine) {
    CViewSettings settings;
    CPropagationPosition position;
    position.AddStep(1.5, 1);
    // Resets the position but not the distance: the next step brings the distance to 1.5 + 0.25 =
    // 1.75 m and the position to 0.25 m.
    position.ResetCurrentDistance();
    position.AddStep(0.25, 1);
    position.IncrementRoundTrip();
    position.IncrementRoundTrip();
    position.IncrementRoundTrip();
    CDataArrayComplex field(16);
    field.power_sum = 2e-9;
    // The average power is the energy times the repetition rate: 2e-9 · 5e7 = 0.1 W, shown as 100
    // mW.
    field.repetition_rate = 5e7;
    EXPECT_EQ(BuildInformationText(settings, position, field),
              "distance: 1.750  m   position: 0.250  m   energy: 2.000 nJ   average power: 100.000 mW   roundtrip: 3");
    // This one switch removes both the distance and the position, and the gaps between items go
    // with them.
    settings.show_info_position = false;
    settings.show_info_power = false;
    EXPECT_EQ(BuildInformationText(settings, position, field), "energy: 2.000 nJ   roundtrip: 3");
    settings.show_info_energy = false;
    settings.show_info_counter = false;
    EXPECT_EQ(BuildInformationText(settings, position, field), "");
}

TEST(MainViewLayout, MeasuredValuesLine) {
    CMeasuredValueTable table;
    table.display_text[5] = "1.0 ps";
    table.display_text[7] = "3 W";
    // An entry of −1 is an unused place and leaves no separator behind.
    EXPECT_EQ(BuildMeasuredValuesText(table, {5, -1, 7}), table.name[5] + "=1.0 ps,  " + table.name[7] + "=3 W");
    EXPECT_EQ(BuildMeasuredValuesText(table, {-1, -1, -1}), "");
    // The table's rows end at 204, so 205 is passed over like −1 instead of being read.
    EXPECT_EQ(BuildMeasuredValuesText(table, {-1, 7, 205}), table.name[7] + "=3 W");

    // Cut to a width (here one unit per byte): whole items from the front, never a part of one.
    const auto bytes = [](const std::string& text) { return static_cast<int>(text.size()); };
    const std::string first = table.name[5] + "=1.0 ps";
    const std::string both = first + ",  " + table.name[7] + "=3 W";
    const int w = static_cast<int>(both.size());
    EXPECT_EQ(FitMeasuredValuesText(table, {5, 7, -1}, w, bytes), both);
    // One unit too narrow for both, so the second item goes together with its separator.
    EXPECT_EQ(FitMeasuredValuesText(table, {5, 7, -1}, w - 1, bytes), first);
    EXPECT_EQ(FitMeasuredValuesText(table, {5, 7, -1}, static_cast<int>(first.size()) - 1, bytes), "");
}

TEST(MainViewLayout, HitTestsTakeTheHighestPanel) {
    const std::array<DeviceRect, kPanelCount> rects{Rect(0, 0, 100, 100), Rect(50, 50, 150, 150),
                                                    Rect(200, 0, 300, 100), Rect(0, 0, 1, 1)};
    // The point lies in panels 0 and 1; the higher index wins.
    EXPECT_EQ(HitPanel(rects, 3, {60, 60}), 1);
    EXPECT_EQ(HitPanel(rects, 3, {10, 10}), 0);
    // Panel 3 counts only when four panels are shown, and there it wins over panel 0 beneath it.
    EXPECT_EQ(HitPanel(rects, 4, {0, 0}), 3);
    EXPECT_EQ(HitPanel(rects, 3, {100, 10}), -1);  // right edges are outside
    EXPECT_EQ(HitPanel(rects, 0, {10, 10}), -1);
}

TEST(MainViewLayout, StoredSettingsOutsideTheirTablesAreReadSafely) {
    CViewSettings s;
    const struct {
        int content;
        int expected;
    } contents[] = {{-1, kContentNone}, {0, 0}, {5, 5}, {6, kContentNone}, {1 << 30, kContentNone}};
    // Contents 0 to 5 exist; anything else reads as no content, so a bad stored number never
    // becomes a table index.
    for (const auto& c : contents) {
        s.content_id[2] = c.content;
        EXPECT_EQ(PanelContentOf(s, 2), c.expected) << c.content;
    }
    // The panel index is checked too: panels are 0 to 3.
    EXPECT_EQ(PanelContentOf(s, 4), kContentNone);
    const int filters[][2] = {{0, 0}, {4, 4}, {5, kDefaultFilterId}, {-2, kDefaultFilterId}};
    for (const auto& f : filters) {
        s.interpolation[1] = f[0];
        EXPECT_EQ(FilterOf(s, 1), f[1]) << f[0];
    }
    // Counts below 1 become 1 and very large ones are capped.
    const int counts[][2] = {{0, 1}, {-5, 1}, {256, 256}, {1 << 30, kLargestColorCount}};
    for (const auto& c : counts) {
        s.number_of_colors[0] = c[0];
        EXPECT_EQ(ColorCountOf(s, 0), c[1]) << c[0];
    }
    s.x_axis_selected[0][kContentField] = 4;  // time axes have 0 .. 3
    EXPECT_EQ(AxisKindOf(s, 0, kContentField, false), 0);
    s.x_axis_selected[0][kContentSpectrum] = 5;
    EXPECT_EQ(AxisKindOf(s, 0, kContentSpectrum, false), 5);
    // A spectrogram has a spectral y axis and a time x axis, so the same 5 is valid for y but
    // falls back to 0 for x. The last argument selects the y axis.
    s.y_axis_selected[0][kContentSpectrogram] = 5;
    EXPECT_EQ(AxisKindOf(s, 0, kContentSpectrogram, true), 5);
    s.x_axis_selected[0][kContentSpectrogram] = 5;
    EXPECT_EQ(AxisKindOf(s, 0, kContentSpectrogram, false), 0);
    // The setting is a transparency in percent, clamped to 0 .. 100 and turned into an alpha
    // value: 50 gives 127.5, rounded to 128.
    const int opacities[][2] = {{0, 255}, {100, 0}, {50, 128}, {-5, 255}, {120, 0}};
    for (const auto& o : opacities) EXPECT_EQ(StackedCurveOpacity(o[0]), o[1]) << o[0];
}

}  // namespace
}  // namespace lumivo
