/*
 * Computes colour tables and wavelength colours. The constructor fills three parallel channel
 * arrays through Set, and GetColor packs one entry into a ColorRef when it is read. Types that do
 * not use the default entry count set m_nColors themselves, so it bounds the valid indices. The
 * spectrum table is sampled from WavelengthToColor.
 */
#include "CColor.h"

#include <algorithm>
#include <cmath>

#include "CommonUtilities.h"
#include "SafeConvert.h"

namespace lumivo {

void CColor::Set(int index, double red, double green, double blue) {
    m_dRed[index] = red;
    m_dGreen[index] = green;
    m_dBlue[index] = blue;
}

ColorRef CColor::GetColor(int index) const {
    return MakeRgb(static_cast<unsigned>(SaturatingToInt(m_dRed[index])),
                   static_cast<unsigned>(SaturatingToInt(m_dGreen[index])),
                   static_cast<unsigned>(SaturatingToInt(m_dBlue[index])));
}

CColor::CColor(int type) {
    // Falls from 255 at entry 0 to 0 at the last entry in integer steps: with 1792 entries, entry
    // 896 gives 255 - 127 = 128.
    auto fade = [this](int i) { return 255 - (255 * i) / (m_nColors - 1); };
    switch (type) {
        case 1:
            for (int i = 0; i < m_nColors; ++i) Set(i, fade(i), fade(i), fade(i));
            break;
        case 2:
            for (int i = 0; i < m_nColors; ++i) Set(i, 255, fade(i), fade(i));
            break;
        case 3:
            for (int i = 0; i < m_nColors; ++i) Set(i, fade(i), 255, fade(i));
            break;
        case 4:
            for (int i = 0; i < m_nColors; ++i) Set(i, fade(i), fade(i), 255);
            break;
        case 5:
            for (int i = 0; i < m_nColors; ++i) {
                // Entry 0 stands for 340 nm, entry 896 for 590 nm, and the last entry lies just
                // below 840 nm.
                const ColorRef c = WavelengthToColor(340.0 + 500.0 * i / 1792.0, false);
                Set(i, RedOf(c), GreenOf(c), BlueOf(c));
            }
            break;
        case 6:
            m_nColors = 2048;
            for (int j = 0; j < 512; ++j) {
                // Each level is used twice, so 512 entries run through 0 to 255. Four such blocks
                // fill the arrays exactly to kMaxColors.
                const int h = j / 2;
                Set(j, 0, 0, h);
                Set(512 + j, h, h, 255 - h);
                Set(1024 + j, 255, 255 - h, 0);
                Set(1536 + j, 255, h, h);
            }
            break;
        case 7:
            m_nColors = 768;
            for (int c = 0; c < 256; ++c) {
                Set(c, c, 0, c);
                Set(256 + c, 255 - c, c, 255 - c);
                Set(512 + c, c, 255, c);
            }
            break;
        case 8:
            for (int a = 0; a < 256; ++a) {
                // Seven blocks of 256 entries make up the default count of 1792. The first lifts
                // blue from 170 to 255, where the next block takes over.
                Set(a, 0, 0, 170 + a / 3);
                Set(256 + a, 0, a, 255);
                Set(512 + a, 0, 255, 255 - a);
                Set(768 + a, a, 255, 0);
                Set(1024 + a, 255, 255 - a, 0);
                Set(1280 + a, 255, 0, a);
                Set(1536 + a, 255 - a, 0, 255 - a);
            }
            break;
        case 9: {
            m_nColors = 255;
            const double k = 0.024639941960784315;  // 6.2831852 / 255
            // Negative values are cut to 0 before the power, because a negative base with a
            // fractional exponent gives NaN.
            auto channel = [](double x) { return std::trunc(255.0 * std::pow(std::max(0.0, x), 0.8)); };
            for (int i = 0; i < 256; ++i)
                Set(i, channel(-std::sin((i + 50) * k)), channel(-std::cos(i * k)),
                    channel(std::sin((i - 50) * k)));
            break;
        }
        case 10:
            m_nColors = 255;
            for (int i = 0; i < 256; ++i) {
                const double a = i - 128;
                // Three bell curves peak at 255: blue at entry 80, green at 128 and red at 176.
                // The green one is narrower.
                Set(i, std::trunc(255.0 * std::exp(-(a - 48) * (a - 48) / 16384.0)),
                    std::trunc(255.0 * std::exp(-a * a / 4096.0)),
                    std::trunc(255.0 * std::exp(-(a + 48) * (a + 48) / 16384.0)));
            }
            break;
        default:
            m_nColors = 256;
            for (int i = 0; i < 256; ++i) {
                // Maps entries 0 to 255 onto -1 to 1, the argument of the jet functions.
                const double x = 2.0 * i / 255.0 - 1.0;
                Set(i, std::trunc(255.0 * JetRed(x)), std::trunc(255.0 * JetGreen(x)),
                    std::trunc(255.0 * JetBlue(x)));
            }
            break;
    }
}

ColorRef CColor::WavelengthToColor(double x, bool fadeToWhite) {
    double r = 0, g = 0, b = 0;
    if (x < 380) {
        r = 1, g = 0, b = 1;
    } else if (x < 440) {
        r = (440 - x) * 0.016666666666666666, g = 0, b = 1;
    } else if (x <= 490) {
        r = 0, g = (x - 440) * 0.02, b = 1;
    } else if (x <= 510) {
        r = 0, g = 1, b = (510 - x) * 0.05;
    } else if (x <= 580) {
        r = (x - 510) * 0.014285714285714285, g = 1, b = 0;
    } else if (x < 645) {
        r = 1, g = (645 - x) * 0.015384615384615385, b = 0;
    } else {
        r = 1, g = 0, b = 0;
    }

    // The factor dims both ends of the spectrum, and its pieces meet without a jump: 0.3 at 380
    // and 780, 1 at 420 and 700.
    double intensity = 0;
    if (x < 340)
        intensity = 0;
    else if (x < 380)
        intensity = (x - 340) * 0.0075;
    else if (x < 420)
        intensity = 0.3 + (x - 380) * 0.0175;
    else if (x <= 700)
        intensity = 1;
    else if (x <= 780)
        intensity = 0.3 + (780 - x) * 0.00875;
    else if (x <= 840)
        intensity = (840 - x) * 0.005;
    else
        intensity = 0;

    auto channel = [&](double hue) {
        // At 410 nm the red hue is 0.5 and the intensity 0.825, so red is about 105 when fading to
        // black. Fading to white gives 1 - (0.825 - 0.4125) = 0.5875, about 150.
        const double value = fadeToWhite ? 1 - (intensity - intensity * hue) : hue * intensity;
        return static_cast<unsigned>(SaturatingToInt(value * 255));
    };
    return MakeRgb(channel(r), channel(g), channel(b));
}

}  // namespace lumivo
