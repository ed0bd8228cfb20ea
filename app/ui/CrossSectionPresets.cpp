/*
 * Holds the peak lists of the built-in fibres and writes a chosen one into a cross-section object.
 * The list item is the key for both public functions: each checks it, then subtracts 1 to reach
 * the table, since item 0 is the prompt and has no data. The table sits inside a function and is
 * only read, so a preset's name and its peaks come from the same entry.
 */
#include "CrossSectionPresets.h"

#include <array>
#include <vector>

#include "CCrossSection.h"

namespace lumivo {

namespace {

// One Gaussian peak: cross section (1e-27 m²), centre (nm), full width at half maximum (nm).
struct Peak {
    double height;
    double center;
    double fwhm;
};

struct Preset {
    const char* name;
    std::vector<Peak> absorption;
    std::vector<Peak> emission;
};

// The values are these exact doubles: several lie one unit in the last place beside a shorter
// decimal (275.09999999999997 beside 275.1), as the data sets were measured and fitted.
const std::array<Preset, 4>& Presets() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A further fibre needs the array size here and kCrossSectionPresetItemCount raised
    // together, as the latter is one more to make room for the prompt.
    static const std::array<Preset, 4> presets{{
        {"Ytterbium-doped fused silica fiber (Nufern NuGEN 9)",
         {{288.92, 973.12, 32.84},
          {2314.71, 977.05, 7.24},
          {75.54, 1014.99, 37.69},
          {211.61, 908.36, 92.3},
          {496.62, 917.03, 48.67},
          {5.12, 1059.54, 40.2}},
         {{268.98, 981.68, 27.16},
          {633.48, 1025.96, 42.01},
          {104.74, 975.32, 86.16},
          {323.84, 1072.08, 44.96},
          {2299.03, 977.53, 7.25}}},
        {"Ytterbium-doped fused silica fiber (highly P-doped)",
         {{139.0, 952.85, 79.99},
          {603.0, 976.05, 4.14},
          {7.0, 894.77, 149.11},
          {16.65, 999.31, 27.05},
          {63.3, 913.25, 18.21},
          {67.69, 976.53, 14.78}},
         {{130.18, 1047.05, 135.05}, {178.44, 1005.45, 60.81}, {639.98, 976.25, 4.47}}},
        {"Er-only doped fused silica fiber (generic)",
         {{216.5, 976.72, 23.52137},
          {42.41, 978.16, 5.484430000000001},
          {275.09999999999997, 1528.08, 12.21911},
          {293.29999999999995, 1507.36, 90.63479},
          {190.9, 1539.05, 48.20964000000001},
          {17.895, 1606.02, 29.82263},
          {56.730000000000004, 1479.34, 33.745081}},
         {{294.20000000000005, 1528.77, 13.35267},
          {262.98, 1532.95, 83.98346000000001},
          {223.145, 1552.96, 38.70774},
          {20.0, 1542.79, 6.1012200000000005},
          {82.26, 1603.36, 34.6736}}},
        {"Thulium-doped fused silica fiber (generic)",
         {{800.0, 793.0, 44.5089},
          {426.2, 1662.67, 187.80422},
          {142.9, 1172.13, 146.96272},
          {259.9, 1210.51, 22.42115},
          {3.79, 1369.12, 77.71554}},
         {{12.27, 1996.29, 44.575579999999995}, {81.12, 2017.46, 216.77668}, {487.0, 1826.35, 264.76961}}},
    }};
    return presets;
}

void SetPeaks(const std::vector<Peak>& peaks, CCrossSection::PeakArray& height,
              CCrossSection::PeakArray& center, CCrossSection::PeakArray& fwhm) {
    // The lists are shorter than the arrays, so clearing first removes what an earlier preset
    // left: item 3 sets 7 absorption peaks and the later entries stay 0, a height that the plot
    // range ignores.
    height.fill(0.0);
    center.fill(0.0);
    fwhm.fill(0.0);
    // No bound is checked here: a list may hold at most as many peaks as a PeakArray has entries.
    for (size_t i = 0; i < peaks.size(); ++i) {
        height[i] = peaks[i].height;
        center[i] = peaks[i].center;
        fwhm[i] = peaks[i].fwhm;
    }
}

}  // namespace

std::string CrossSectionPresetName(int item) {
    if (item == 0) return "select cross sections ...";
    if (item < 1 || item >= kCrossSectionPresetItemCount) return {};
    // Item 4 reads index 3, the thulium fibre.
    return Presets()[static_cast<size_t>(item - 1)].name;
}

bool ApplyCrossSectionPreset(CCrossSection& crossSection, int item) {
    if (item < 1 || item >= kCrossSectionPresetItemCount) return false;
    const Preset& preset = Presets()[static_cast<size_t>(item - 1)];
    SetPeaks(preset.absorption, crossSection.abs_height, crossSection.abs_center, crossSection.abs_fwhm);
    SetPeaks(preset.emission, crossSection.em_height, crossSection.em_center, crossSection.em_fwhm);
    return true;
}

}  // namespace lumivo
