#pragma once
// Colours as the program stores them: red in the low byte, green in the second, blue in the third
// (the classic COLORREF layout, also the hexadecimal form of colours in the XML files).

#include <wx/colour.h>

#include <cstdint>

namespace lumivo {

using ColorRef = std::uint32_t;

constexpr ColorRef MakeRgb(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFFu) | (green & 0xFFu) << 8 | (blue & 0xFFu) << 16;
}
constexpr unsigned RedOf(ColorRef colour) { return colour & 0xFFu; }
constexpr unsigned GreenOf(ColorRef colour) { return (colour >> 8) & 0xFFu; }
constexpr unsigned BlueOf(ColorRef colour) { return (colour >> 16) & 0xFFu; }

inline wxColour ToWxColour(ColorRef colour) {
    return wxColour(RedOf(colour), GreenOf(colour), BlueOf(colour));
}
inline ColorRef FromWxColour(const wxColour& colour) {
    return MakeRgb(colour.Red(), colour.Green(), colour.Blue());
}

}  // namespace lumivo
