#pragma once
// Tables of known dispersions: fibre Taylor expansions for the Taylor set-up, and Sellmeier glasses
// for the Sellmeier and photonic-crystal-fibre set-ups.

#include <array>
#include <span>

namespace lumivo {

// A fibre's Taylor expansion. beta2 and beta3 are kept as texts because they become expressions.
struct CFiberPreset {
    const char* label;
    double centreWavelength;            // nm; NaN keeps the wavelength the user has
    const char* beta2;                  // ps²/m
    const char* beta3;                  // ps³/m
    std::array<double, 11> higher;      // beta4 ... beta14, ps^n/m
    double trustFrom, trustTo;          // nm
};

// The 21 fibres in list order (list item k + 1 is entry k; item 0 is "more ...").
std::span<const CFiberPreset> FiberPresets();

// A three-term Sellmeier glass, n² = A + sum B_i λ²/(λ² − C_i) with λ in µm and C in µm².
struct CSellmeierGlass {
    const char* name;
    double a;
    std::array<double, 3> b;
    std::array<double, 3> c;
};

// The eleven glasses in the order of the Sellmeier set-up.
std::span<const CSellmeierGlass> SellmeierGlasses();
// The glass of list item `item` (1 ... 11; item 0 is "more...") of the Sellmeier set-up (pcfOrder false)
// or of the photonic-crystal-fibre set-up, which lists Si3N4 before the crystals; null for any
// other item.
const CSellmeierGlass* SellmeierGlassOfItem(int item, bool pcfOrder);

}  // namespace lumivo
