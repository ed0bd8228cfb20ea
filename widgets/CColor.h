#pragma once
// Colours of wavelengths and the colour tables of the maps and plots: a table is built once by
// the constructor for its type and then only read.

#include <array>

#include "ColorRef.h"

namespace lumivo {

class CColor {
public:
    static constexpr int kMaxColors = 2048;

    // Builds the table of the type: 1 grey (white to black), 2 white to red, 3 white to green,
    // 4 white to blue, 5 spectrum, 6 black-blue-yellow-red-white, 7 black-magenta-green-white,
    // 8 rainbow, 9 and 10 cyclic, any other the 256-entry jet scale.
    explicit CColor(int type);
    virtual ~CColor() = default;

    // The colour of a wavelength in nm; outside the visible range black, or white with fadeToWhite.
    static ColorRef WavelengthToColor(double wavelengthNm, bool fadeToWhite);

    // Entry index of the table; index must lie in 0..m_nColors-1.
    ColorRef GetColor(int index) const;

    int m_nColors = 1792;
    std::array<double, kMaxColors> m_dRed{};
    std::array<double, kMaxColors> m_dGreen{};
    std::array<double, kMaxColors> m_dBlue{};

private:
    void Set(int index, double red, double green, double blue);
};

}  // namespace lumivo
