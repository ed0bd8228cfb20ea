#pragma once
// Small records the document keeps for its loop elements, round-trip files and grating compressor.

#include <array>
#include <string>

namespace lumivo {

inline constexpr int kLoopElementCount = 10;

// The five values of the grating-compressor dispersion set-up, kept for the running program only.
struct CGratingCompressorSettings {
    double wavelength_nm = 1060.0;
    int diffraction_order = 1;
    double angle_of_incidence_deg = 41.4908;
    double groove_frequency_per_mm = 1250.0;
    // 1e6 / groove frequency.
    double grating_period_nm = 800.0;
};

// The slots of a multi-element loop: each a parameter file, a display name and six flags.
struct CElementFileTable {
    // Empties every name and clears every flag.
    void Clear() { *this = CElementFileTable(); }

    template <typename T>
    using Slots = std::array<T, kLoopElementCount>;

    // Stored as "file_elements".
    Slots<std::string> file_elements;
    Slots<std::string> display_names;
    Slots<bool> bUpdate_fw{};
    Slots<bool> bUpdate_bw{};
    Slots<bool> bSave_fw{};
    Slots<bool> bSave_bw{};
    Slots<bool> buse_in_forward_loop{};
    Slots<bool> buse_in_backward_loop{};
};

// The frame counts of the round trip into one file: whether each element's own count is taken, and
// the ten counts of the last confirmed use.
struct CRoundtripFrameCounts {
    void Clear() { *this = CRoundtripFrameCounts(); }

    bool bTakeFromElements = true;
    std::array<int, kLoopElementCount> counts{};
};

}  // namespace lumivo
