#pragma once
// What a dialog chart shows, computed without a window: named line series with their colours, the
// axis titles, the fixed range of the horizontal axis and its largest zoom-in factor. The dialogs
// hand it to the chart control; tests read it directly.

#include <cstdint>
#include <string>
#include <vector>

namespace lumivo {

struct CChartSeries {
    std::string name;
    std::uint32_t colour = 0;  // 0xRRGGBB
    std::vector<double> x;
    std::vector<double> y;

    void Add(double px, double py) {
        x.push_back(px);
        y.push_back(py);
    }
};

struct CChartData {
    std::vector<CChartSeries> series;
    std::string xTitle;
    std::string yTitle;
    // Display and scroll range of the horizontal axis; equal ends mean "automatic".
    double xMin = 0.0;
    double xMax = 0.0;
    double maxZoom = 1.0;
    bool legend = false;

    // The series of that name; null when there is none.
    const CChartSeries* Find(const std::string& name) const {
        for (const CChartSeries& s : series)
            if (s.name == name) return &s;
        return nullptr;
    }
};

}  // namespace lumivo
