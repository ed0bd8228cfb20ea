#pragma once
// Turns values into packed colours 0xFFRRGGBB for the map panels: a colour map (RGB stops spread
// evenly over a table of n colours), a value range, and either a linear scale between two clip
// limits or a decibel scale below a reference level. Plain arithmetic, no window code: the panels
// write the colours straight into their pictures, and list boxes take the n graded colours by index.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumivo {

// The named colour maps in id order; SetColorMap takes the index.
inline constexpr int kColorMapCount = 9;
inline constexpr const char* ColorMapNames[kColorMapCount] = {
    "jet",      "rgb inverse", "rainbow", "rgb down to white", "rgb down to black",
    "colorful", "inferno",     "viridis", "temperature"};

class CColorTable {
public:
    // n colours along the stops red, green, blue; range 0 .. 0, linear from 0 to 100 %.
    explicit CColorTable(int n);

    // Takes the range (either order), the scale and the number of colours, and builds the table
    // anew from the current stops. logarithmic: decibels, the top colour referenceLevel dB below
    // the range's span, colour 0 dynamicRange dB lower. Otherwise linear: the colours spread from
    // lowerClip to upperClip per cent of the range.
    void SetRange(int n, double a, double b, bool logarithmic, double referenceLevel, double dynamicRange,
                  double lowerClip, double upperClip);
    // Stops of colour map id (0 .. kColorMapCount − 1; any other id keeps the stops), then the table
    // anew with the settings it has.
    void SetColorMap(int id);

    // The colour of value; 0 for a table without colours.
    uint32_t ColorOf(double value) const;

    // The table itself: colour i for 0 <= i < GetCount(), from the first stop to the last.
    int GetCount() const { return static_cast<int>(m_colors.size()); }
    uint32_t GetColor(int i) const { return m_colors[static_cast<size_t>(i)]; }

private:
    using Stop = std::array<double, 3>;  // red, green, blue in 0..1

    void Build();
    uint32_t ColorAt(int i) const;
    int IndexOf(double value) const;

    std::vector<Stop> m_stops;
    double m_min = 0.0;
    double m_max = 0.0;
    bool m_logarithmic = false;
    double m_referenceLevel = 0.0;  // dB
    double m_dynamicRange = 30.0;   // dB
    double m_lowerClip = 0.0;       // per cent of the range
    double m_upperClip = 100.0;     // per cent of the range
    int m_count = 0;
    std::vector<uint32_t> m_colors;
};

}  // namespace lumivo
