/*
 * Computes the geometry and the texts of the main view without drawing anything. LayoutPanels
 * splits the window into panels and a text strip and sets the font sizes; ComputePanelGeometry
 * divides one panel into title, plot and axis bands, and HitPanel maps a point back to a panel.
 * Font sizes and the reduced client rectangle go back through LayoutPanels' reference parameters,
 * so it has to run before anything that uses them. The small lookups at the end turn stored
 * settings into values within their ranges.
 */
#include "MainViewLayout.h"

#include <algorithm>
#include <cmath>

#include "CDataArrayComplex.h"
#include "CMeasuredValueTable.h"
#include "CPropagationPosition.h"
#include "CommonUtilities.h"
#include "MapResampling.h"
#include "NumberText.h"

namespace lumivo {

namespace {

constexpr int kSmallestFontSize = 4;
constexpr int kLargestFontSize = 200;
constexpr int kTimeAxisKinds = 4;      // "Hide Axis", "Datapoint", "Time", "Normalized Time"
constexpr int kSpectralAxisKinds = 6;  // ... "Frequency", "Frequency Offset", "Frequency Normalized", "Wavelength"

int FontSize(double points, double dpiScale) {
    const double size = std::trunc(points * dpiScale);
    // The negated test also sends NaN to the smallest size, and the upper limit is tested before
    // the cast so that a huge value never reaches int.
    if (!(size >= kSmallestFontSize)) return kSmallestFontSize;
    return size > kLargestFontSize ? kLargestFontSize : static_cast<int>(size);
}

bool IsSpectralContent(int content) { return content == kContentSpectrum || content == kContentSpectralPropagation; }

}  // namespace

void LayoutPanels(DeviceRect& client, CViewSettings& settings, double desktopDiagonal, double dpiScale,
                  MainViewLayout& layout) {
    const int width = client.Width();
    const int height = client.Height();
    const double diagonal = std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height);
    layout.axisBand = 1 + static_cast<int>(std::floor(0.04 * diagonal));

    const int smaller = std::min(width, height);
    const int spaces[5] = {settings.outter_space, settings.inner_space_h, settings.inner_space_v,
                           settings.inner_space_h2, settings.inner_space_v2};
    // Spacings are percentages of the shorter side: 2 on a view of 1200 x 900 gives 18 pixels. The
    // product is formed in 64 bits so that it cannot overflow.
    for (int k = 0; k < 5; ++k)
        layout.spacings[k] = static_cast<int>(static_cast<long long>(smaller) * spaces[k] / 100);

    // Text grows with the view, and less than in proportion once the view is smaller than the screen.
    double h = desktopDiagonal > 0.0 ? diagonal / desktopDiagonal : 1.0;
    // The ratio enters the scale as 1 - (1 - h)²: half the screen's diagonal keeps 75 % of the
    // text size, so a text scaling of 100 at a DPI scale of 1 gives a text font of 15 instead of
    // 20.
    h = std::clamp(h, 0.05, 1.0);
    const double scale = settings.text_scaling * (1.0 - (1.0 - h) * (1.0 - h));
    settings.textfont_size = FontSize(0.2 * scale, dpiScale);
    settings.axistitlefont_size = FontSize(0.24 * scale, dpiScale);
    settings.titlefont_size = FontSize(0.28 * scale, dpiScale);

    const int outer = layout.spacings[0];
    const int left = layout.spacings[1];
    const int top = layout.spacings[2];
    const int right = layout.spacings[3];
    const int bottom = layout.spacings[4];
    client.left += outer;
    client.top += outer;
    client.right -= outer;
    client.bottom -= outer;

    // A text panel that does not fit takes nothing from the panels and is not drawn.
    const int textHeight = 3 * settings.textfont_size;
    layout.textPanel = DeviceRect{};
    // Tested after the outer margin is taken off and the font is sized, since both enter it. The
    // strip starts one pixel below the shortened client area.
    if (settings.show_information_text && top + textHeight < client.Height()) {
        layout.textPanel = DeviceRect{client.left, client.bottom - top - textHeight + 1, client.right, client.bottom};
        client.bottom -= textHeight + top;
    }

    const int L = client.left;
    const int T = client.top;
    const int Rt = client.right;
    const int B = client.bottom;
    const int W = client.Width();
    const int H = client.Height();
    auto& p = layout.panels;
    const int count = settings.number_of_views;
    if (count > kPanelCount) {
        settings.number_of_views = 0;
    } else if (count == 1) {
        p[0] = client;
    } else if (count == 2) {
        if (settings.view_rect_option_ID[1] != 0) {
            p[0] = DeviceRect{L, T, Rt, T + H / 2 - top};
            p[1] = DeviceRect{L, p[0].bottom + 1, Rt, B};
        } else {
            p[0] = DeviceRect{L, T, L + W / 2 - left, B};
            p[1] = DeviceRect{p[0].right + 1, T, Rt, B};
        }
    } else if (count == 4) {
        // Each split has its own position: a parts the upper row, b the lower row, c the left
        // column and e the right one. With a = 600 and side spacings of 10, the first panel ends
        // at L + 590 and the second starts at L + 611.
        const int a = MulDiv(W, settings.horizontal_splitting, 100);
        const int b = MulDiv(W, settings.horizontal_sub_splitting, 100);
        const int c = MulDiv(H, settings.vertical_splitting, 100);
        const int e = MulDiv(H, settings.vertical_sub_splitting, 100);
        p[0] = DeviceRect{L, T, L + a - left, T + c - top};
        p[1] = DeviceRect{L + a + right + 1, T, Rt, T + e - top};
        p[2] = DeviceRect{L, T + c + bottom + 1, L + b - left, B};
        p[3] = DeviceRect{L + b + right + 1, T + e + bottom + 1, Rt, B};
    }
}

PanelGeometry ComputePanelGeometry(const DeviceRect& panel, int axisBand, int titleSpace, int titleFontSize,
                                   bool withXAxis, int yAxisBand, int xAxisBand, int tickLabelHeight,
                                   int xTitleHeight) {
    const int yBand = std::max(axisBand, yAxisBand);
    int xBand = std::max(axisBand, xAxisBand);
    PanelGeometry g;
    // A title space of 0 gives a band as high as the font and 50 gives twice that; 25 with a font
    // of 14 gives 21 pixels.
    g.titleHeight = static_cast<int>((static_cast<long long>(titleSpace) + 50) * 2 * titleFontSize / 100);
    // A panel that is too low returns early with only titleHeight set, so drawn has to be looked
    // at before the bands are used.
    if (panel.Height() < 2 * g.titleHeight) return g;
    g.drawn = true;
    const int h = g.titleHeight;
    const int plotTop = panel.top + h + std::max(tickLabelHeight, 0) / 2;
    // A plot lower than the bands above and below it together is hard to read: the x axis's title
    // gives way first, and the band keeps just the height its tick labels need.
    const int bandWithoutTitle = xAxisBand - xTitleHeight;
    g.xTitleKept = withXAxis;
    // In a panel 120 high with the plot starting at 25 and an x band of 40, the plot's 55 is less
    // than the bands' 65; dropping a title of 15 shrinks the band to 25 and leaves the plot 70.
    if (withXAxis && xTitleHeight > 0 && bandWithoutTitle > 0 && bandWithoutTitle < xBand &&
        panel.bottom - xBand - plotTop < plotTop - panel.top + xBand) {
        xBand = bandWithoutTitle;
        g.xTitleKept = false;
    }
    g.titleBand = DeviceRect{panel.left, panel.top, panel.right, panel.top + h};
    const int plotBottom = withXAxis ? panel.bottom - xBand : panel.bottom;
    g.plotArea = DeviceRect{panel.left + yBand + 1, plotTop, panel.right, plotBottom};
    g.yAxisBand = DeviceRect{panel.left, plotTop, panel.left + yBand, g.plotArea.bottom};
    if (withXAxis) g.xAxisBand = DeviceRect{panel.left + yBand, plotBottom, panel.right, panel.bottom};
    return g;
}

std::string BuildInformationText(const CViewSettings& settings, const CPropagationPosition& position,
                                 const CDataArrayComplex& field) {
    std::string line;
    auto add = [&line](const std::string& item) {
        if (!line.empty()) line += "   ";
        line += item;
    };
    if (settings.show_info_position) {
        add("distance: " + FormatEngineering(position.GetAccumulatedDistance(), "m"));
        add("position: " + FormatEngineering(position.GetCurrentDistance(), "m"));
    }
    if (settings.show_info_energy) add("energy: " + FormatEngineering(field.power_sum, "J"));
    // Energy times repetition rate: 1 nJ at 100 MHz gives 0.1 W.
    if (settings.show_info_power)
        add("average power: " + FormatEngineering(field.power_sum * field.repetition_rate, "W"));
    if (settings.show_info_counter) add(FormatC("roundtrip: %d", position.GetRoundTrip()));
    return line;
}

std::string BuildMeasuredValuesText(const CMeasuredValueTable& table, const std::array<int, 3>& ids) {
    // The empty function switches the width test off, so the 0 is not a limit.
    return FitMeasuredValuesText(table, ids, 0, nullptr);
}

std::string FitMeasuredValuesText(const CMeasuredValueTable& table, const std::array<int, 3>& ids, int available,
                                  const std::function<int(const std::string&)>& textWidth) {
    std::string line;
    for (int id : ids) {
        if (id < 0 || id >= kMeasuredValueRowCount) continue;
        std::string longer = line.empty() ? std::string() : line + ",  ";
        longer += table.name[id] + "=" + table.display_text[id];
        // Measures the whole line with its separator before accepting it. The first entry that is
        // too wide ends the line, even if a later one would fit.
        if (textWidth && textWidth(longer) > available) break;
        line = std::move(longer);
    }
    return line;
}

bool RectContains(const DeviceRect& rect, DevicePoint point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

int HitPanel(const std::array<DeviceRect, kPanelCount>& rects, int count, DevicePoint point) {
    // Searching from the last panel lets the higher index win where rectangles overlap.
    for (int panel = std::min(count, kPanelCount) - 1; panel >= 0; --panel)
        if (RectContains(rects[panel], point)) return panel;
    return -1;
}

int ShownPanelCount(const CViewSettings& settings) {
    return std::clamp(settings.number_of_views, 0, kPanelCount);
}

int PanelContentOf(const CViewSettings& settings, int panel) {
    if (panel < 0 || panel >= kPanelCount) return kContentNone;
    const int content = settings.content_id[panel];
    return content >= 0 && content < kPanelContentCount ? content : kContentNone;
}

int FilterOf(const CViewSettings& settings, int panel) {
    const int id = settings.interpolation[panel];
    return GetResampleFilter(id) != nullptr ? id : kDefaultFilterId;
}

int ColorCountOf(const CViewSettings& settings, int panel) {
    return std::clamp(settings.number_of_colors[panel], 1, kLargestColorCount);
}

int AxisKindOf(const CViewSettings& settings, int panel, int content, bool yAxis) {
    if (panel < 0 || panel >= kPanelCount || content < 0 || content >= kPanelContentCount) return 0;
    const int kind = yAxis ? settings.y_axis_selected[panel][content] : settings.x_axis_selected[panel][content];
    const bool spectral = yAxis || IsSpectralContent(content);
    // A kind that does not suit the content falls back to 0, the hidden axis: 5 is a wavelength
    // axis for a spectrum but out of range for a time axis.
    return kind >= 0 && kind < (spectral ? kSpectralAxisKinds : kTimeAxisKinds) ? kind : 0;
}

int StackedCurveOpacity(int alphaBlending) {
    // A blending of 20 gives 204 and 100 gives 0; negative values end at 255. The inner clamp
    // keeps 100 - alphaBlending from overflowing.
    return std::clamp(MulDiv(255, 100 - std::clamp(alphaBlending, -1000, 1000), 100), 0, 255);
}

}  // namespace lumivo
