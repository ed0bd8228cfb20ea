#pragma once
// What the document's tool dialogs keep between uses while the program runs (never saved). Each
// dialog copies its record in when it opens and back when it closes. Records whose dialogs are not
// built yet are empty; the dialog adds its fields.

#include <array>
#include <string>

#include "ValueRange.h"

namespace lumivo {

// "AVI Record Options".
struct CAVIOptionsSettings {
    int frames = 200;
    int frames_per_second = 10;
    double end_delay_s = 4.0;
    // Without the ".avi" extension.
    std::string file_name = "lumivo";
    int force_stop = 0;
    int forced_frames = 1;
    int force_window = 0;
    double window_start_from_ps = 0.0;
    double window_start_to_ps = 0.0;
    double window_end_from_ps = 0.0;
    double window_end_to_ps = 0.0;
};

// "Initial Parameter" of the automatic recompression.
struct CRecompressSettings {
    double initial_step_m = 0.05;
    double wavelength_nm = 1060.0;
    double beta2_ps2_per_m = 0.2;
    double beta3_ps3_per_m = 0.0;
    double beta4 = 0.0;
};
// What the dialog accepts: the search's first step and the wavelength are positive.
inline constexpr CValueRange kRecompressInitialStepRange = CValueRange::GreaterThan(0);
inline constexpr CValueRange kRecompressWavelengthRange = CValueRange::GreaterThan(0);

// "noise": the pulse-energy fluctuation ensemble.
struct CEnergyNoiseSettings {
    int number_of_runs = 128;
    // Per cent, 0 to 100.
    double energy_fluctuation_percent = 0.0;
    int save_last_slices = 1;
    int quantum_noise = 0;
    int shot_noise_per_sample = 0;
    int shot_noise_total_energy = 0;
};

// "Measure change of fields in BPF file".
struct CRMSChangeSettings {
    int count = 10;
};

// The wavelength grid of the spectrum copy.
struct CCopySpectrumSettings {
    double start_nm = 350.0;
    double end_nm = 1750.0;
    int points = 1024;
};

// The parabola y = a x² + b fitted to the temporal intensity, with the χ² of the last fit.
struct CFitParabolicSettings {
    double a = 0.0;
    double b = 0.0;
    double chi2 = 0.0;
};

// The Sellmeier coefficients of the dielectric-medium set-up.
struct CSellmeierSettings {
    double A = 1.0;
    double B1 = 0.0;
    double B2 = 0.0;
    double B3 = 0.0;
    double C1 = 0.0;
    double C2 = 0.0;
    double C3 = 0.0;
};

// "View Setup": the measured-value rows (0 to 204, -1 none) written into field and spectrum panels.
struct CViewSetupSettings {
    std::array<int, 3> time_rows{8, 26, -1};
    std::array<int, 3> spectral_rows{21, -1, -1};
};

struct CPropagationBitmapSettings {};
struct CCommentSettings {};
struct CPropagationFocusSettings {};
struct CNumberOfSlicesSettings {};
struct CSPMCompressionSettings {};
struct CPostProcessingSurfaceSettings {};

}  // namespace lumivo
