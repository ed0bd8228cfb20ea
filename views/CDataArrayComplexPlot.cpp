#include "CDataArrayComplexPlot.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "CDataArrayComplex.h"

namespace lumivo {

namespace {

// a·b/c rounded to the nearest integer, halves away from zero.
int MulDiv(long long a, long long b, long long c) {
    if (c == 0) return -1;
    const long long p = a * b;
    const long long q = (std::llabs(p) + std::llabs(c) / 2) / std::llabs(c);
    return static_cast<int>((p < 0) != (c < 0) ? -q : q);
}

int Truncate(double v) { return std::isfinite(v) ? static_cast<int>(v) : 0; }

}  // namespace

double CDataArrayComplexPlot::GetPlotValue(const CDataArrayComplex& field, int curve, int i, bool logarithmic,
                                           double decades, double scale) {
    double v = 0.0;
    switch (curve) {
        case kReal:
            v = field.max_component != 0.0 ? field.GetReal(i) / field.max_component : 0.0;
            break;
        case kImag:
            v = field.max_component != 0.0 ? field.GetImag(i) / field.max_component : 0.0;
            break;
        case kAmplitude:
            v = field.max_abs != 0.0 ? field.GetAmplitude(i) / field.max_abs : 0.0;
            break;
        default:
            v = field.max_abs != 0.0 ? field.GetIntensity(i) / (field.max_abs * field.max_abs) : 0.0;
            break;
    }
    if (logarithmic && (curve == kAmplitude || curve == kIntensity)) {
        const double floor = std::pow(10.0, -decades);
        const double r =
            (std::log(std::max(v, floor)) - std::log(floor)) / std::fabs(std::log(floor)) * scale;
        return std::isnan(r) ? 0.0 : r;
    }
    const double r = v * scale;
    return std::isnan(r) ? 0.0 : r;
}

void CDataArrayComplexPlot::ReduceToColumns(const CDataArrayComplex& field, int curve, bool logarithmic,
                                            double scale, int baseline, int columns,
                                            std::vector<int>& y) const {
    y.assign(static_cast<size_t>(std::max(columns, 0)), 0);
    if (columns <= 0) return;
    const int first = m_selector.GetFirstSelected();
    const int last = m_selector.GetLastSelected();
    const double decades = m_dDecibelRange * 0.1;
    const auto value = [&](int k) {
        return Truncate(GetPlotValue(field, curve, k, logarithmic, decades, scale) * m_dValueScale *
                        baseline);
    };
    int yb = first <= last ? value(first) : 0;
    for (int k = first; k < last; ++k) {
        const int c0 = MulDiv(k - first, columns - 1, last - first);
        const int c1 = MulDiv(k - first + 1, columns - 1, last - first);
        const int ya = yb;
        yb = value(k + 1);
        for (int g = 0; g <= c1 - c0; ++g) {
            const int candidate = c1 == c0 ? ya : ya + Truncate(static_cast<double>(yb - ya) * g / (c1 - c0));
            int column = c0 + g;
            if (m_bReversed) column = columns - 1 - column;
            if (column < 0 || column >= columns) continue;
            int& kept = y[static_cast<size_t>(column)];
            if (std::abs(candidate) > std::abs(kept)) kept = candidate;
        }
    }
}

void CDataArrayComplexPlot::Draw(const CDataArrayComplex* field, wxDC& dc, bool baselineAtBottom,
                                 bool logarithmic, int penWidth, double scale, std::uint8_t alpha) const {
    if (field == nullptr || field->GetSize() == 0) return;
    const DeviceRect& r = m_rect;
    if (r.left < 0 || r.top < 0 || r.right < 0 || r.bottom < 0 || r.Width() <= 0) return;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc) return;
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    gc->SetInterpolationQuality(wxINTERPOLATION_BEST);

    const int columns = r.Width();
    const int baseline = baselineAtBottom ? r.Height() : r.Height() / 2;
    std::vector<int> y;
    std::vector<wxPoint2DDouble> points(static_cast<size_t>(columns));
    for (int curve = kReal; curve <= kIntensity; ++curve) {
        if (!m_bCurve[static_cast<size_t>(curve)]) continue;
        ReduceToColumns(*field, curve, logarithmic, scale, baseline, columns, y);
        for (int c = 0; c < columns; ++c)
            points[static_cast<size_t>(c)] =
                wxPoint2DDouble(r.left + c, r.top + baseline - y[static_cast<size_t>(c)]);
        const std::uint32_t rgb = m_colour[static_cast<size_t>(curve)];
        gc->SetPen(gc->CreatePen(
            wxGraphicsPenInfo(wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF, alpha))
                .Width(static_cast<double>(penWidth))));
        gc->DrawLines(columns, points.data());
    }
}

}  // namespace lumivo
