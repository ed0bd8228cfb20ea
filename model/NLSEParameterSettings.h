/*
 * Supplies lists of settings as macros that take another macro's name and apply it once per entry,
 * so the caller decides what an entry becomes: a member, a reset or a copy. Nothing is generated
 * until a list is expanded. LUMIVO_NLSE_ALL_SETTINGS chains the partial lists, while the partial
 * ones let hand-written members stand between them. An entry added to a partial list therefore
 * reaches every expansion of that list and of the full one. The Raman default is named with its
 * global qualifier, so it resolves in whichever namespace a list is expanded.
 */
#pragma once
// The typed settings of an element parameter set, as lists that declare, reset and copy them from
// one place. Each entry is X(type, key, default, reset): the key is the member name and the name in
// every parameter file; reset is Reset when CNLSEParameter::InitParameterTable restores the default,
// Keep when it leaves the setting alone (a new set still starts from the default). The lists keep
// the member order of the set; a few members between them are declared by hand.

#include <string>

namespace lumivo {
// The Raman response h_R(t) (t in fs) of a new set: fused silica with tau1 = 12.2 fs and tau2 = 32 fs.
inline constexpr const char* kDefaultRamanResponse =
    "StepT(t)*((12.2^2+32.0^2)/12.2/32.0^2*exp(-t/32.0)*sin(t/12.2))";
}  // namespace lumivo

// After step_stats.
#define LUMIVO_NLSE_SETTINGS_A(X)                                                      \
    X(bool, NLSE_SYMMETRIC, false, Reset)                                              \
    X(bool, ID_ADDITIONAL_ABSORBING_WINDOW, true, Reset)                               \
    X(bool, NLSE_NO_COUPLING, false, Reset)                                            \
    X(bool, NLSE_LLE, false, Reset)                                                    \
    X(double, NLSE_DISPERSION_GVM, 0.0, Reset)                                         \
    X(double, NLSE_BEATLENGTH, 0.0, Reset)                                             \
    X(int, NLSE_FORCE_RETARDED_TIME_FRAME, 1, Reset)                                   \
    X(double, NLSE_SELLMEIER_A, 1.0, Reset)                                            \
    X(double, NLSE_SELLMEIER_B1, 0.6961663, Reset)                                     \
    X(double, NLSE_SELLMEIER_B2, 0.4079426, Reset)                                     \
    X(double, NLSE_SELLMEIER_B3, 0.8974794, Reset)                                     \
    X(double, NLSE_SELLMEIER_C1, 0.00467914826, Reset)                                 \
    X(double, NLSE_SELLMEIER_C2, 0.0135120631, Reset)                                  \
    X(double, NLSE_SELLMEIER_C3, 97.9340025, Reset)                                    \
    X(double, NLSE_T_HC_GAS, 273.15, Reset)                                            \
    X(double, NLSE_P_HC_GAS, 101325.0, Reset)                                          \
    X(double, NLSE_THICKNESS_HC_GAS, 100.0, Reset)                                     \
    X(double, NLSE_R_HC_GAS, 40.0, Reset)                                              \
    X(double, NLSE_SELLMEIER_T0_HC_GAS, 0.0, Keep)                                     \
    X(double, NLSE_SELLMEIER_P0_HC_GAS, 0.0, Keep)                                     \
    X(double, NLSE_SELLMEIER_B1_HC_GAS, 0.0, Keep)                                     \
    X(double, NLSE_SELLMEIER_B2_HC_GAS, 0.0, Keep)                                     \
    X(double, NLSE_SELLMEIER_B3_HC_GAS, 0.0, Keep)                                     \
    X(double, NLSE_SELLMEIER_C1_HC_GAS, 0.0, Keep)                                     \
    X(double, NLSE_SELLMEIER_C2_HC_GAS, 0.0, Keep)                                     \
    X(double, NLSE_SELLMEIER_C3_HC_GAS, 0.0, Keep)                                     \
    X(double, NLSE_BETA1, 0.0, Reset)                                                  \
    X(double, NLSE_BETA4, 0.0, Reset)                                                  \
    X(double, NLSE_BETA5, 0.0, Reset)                                                  \
    X(double, NLSE_BETA6, 0.0, Reset)                                                  \
    X(double, NLSE_BETA7, 0.0, Reset)                                                  \
    X(double, NLSE_BETA8, 0.0, Reset)                                                  \
    X(double, NLSE_BETA9, 0.0, Reset)                                                  \
    X(double, NLSE_BETA10, 0.0, Reset)                                                 \
    X(double, NLSE_BETA11, 0.0, Reset)                                                 \
    X(double, NLSE_BETA12, 0.0, Reset)                                                 \
    X(double, NLSE_BETA13, 0.0, Reset)                                                 \
    X(double, NLSE_BETA14, 0.0, Reset)                                                 \
    X(double, NLSE_DISPERSION_LIMIT_BLUE, 0.0, Reset)                                  \
    X(double, NLSE_DISPERSION_LIMIT_RED, 0.0, Reset)                                   \
    X(double, NLSE_GAIN_EPS_SAT, 30.0, Reset)                                          \
    X(double, NLSE_TR, 3.0, Reset)                                                     \
    X(double, NLSE_TAU1, 12.2, Reset)                                                  \
    X(double, NLSE_TAU2, 32.0, Reset)                                                  \
    X(bool, NLSE_SATURATE_N2, false, Reset)                                            \
    /* Recomputed from rows 5 and 7 by InitParameterTable, not reset to a constant. */ \
    X(double, NLSE_SATURATION_ENERGY, 0.0, Keep)                                       \
    X(double, NLSE_OMEGA_0, 0.0, Keep)                                                 \
    X(double, NLSE_GAIN_CENTER, 1060.0, Reset)                                         \
    X(double, NLSE_GAIN_WIDTH, 40.0, Reset)                                            \
    X(int, NLSE_GAIN_SHAPE, 0, Reset)                                                  \
    X(bool, NLSE_NO_PBC, false, Reset)                                                 \
    X(bool, NLSE_FORCE_REPRATE_TO_PBC, false, Keep)                                    \
    X(bool, NLSE_LIVE, true, Reset)                                                    \
    X(bool, NLSE_RECORD_WATCH, false, Reset)                                           \
    X(bool, NLSE_SPM, true, Reset)                                                     \
    X(bool, NLSE_DISPERSION, true, Reset)                                              \
    X(bool, NLSE_QUANTUM_NOISE, false, Reset)                                          \
    X(bool, NLSE_SELF_STEEPENING, false, Reset)                                        \
    X(bool, NLSE_RAMAN_RESPONSE, false, Reset)                                         \
    X(bool, NLSE_TEMP_GAIN_SATURATION, false, Reset)                                   \
    X(bool, NLSE_SATURABLE_GAIN, false, Reset)

// After the operator and work arrays.
#define LUMIVO_NLSE_SETTINGS_B(X)                                   \
    X(double, NLSE_DISPERSION_TAYLOR_WAVELENGTH, 1060.0, Reset)     \
    X(bool, NLSE_WRITE_FILE, false, Reset)                          \
    X(int, NLSE_NUMBER_OF_FRAMES_TO_WRITE, 100, Reset)              \
    X(std::string, LATEST_FILENAME, "", Reset)                      \
    X(bool, NLSE_RE_WRITE_BACKWARD_FIELD_TO_FILE, false, Reset)     \
    X(double, NLSE_GAIN_ABSORPTION, 0.0, Reset)                     \
    X(int, NLSE_TYPE_OF_PROPAGATION, 0, Reset)                      \
    X(int, NLSE_TYPE_OF_DISPERSION, 0, Reset)                       \
    X(double, NLSE_RE_SATURABLE_LOSS_POWER, 1000000.0, Reset)       \
    X(bool, NLSE_BSAMWTB, true, Reset)                              \
    X(bool, NLSE_BSAMWOTB, false, Reset)                            \
    X(bool, NLSE_SAM_SIN_SQUARED, false, Reset)                     \
    X(double, NLSE_FSAM_PSAT, 1.0, Reset)                           \
    X(double, NLSE_FSAM_DELTA_R, 30.0, Reset)                       \
    X(double, NLSE_FSAM_R0, 70.0, Reset)                            \
    X(double, NLSE_SAM_SIN_R0, 70.0, Reset)                         \
    X(double, NLSE_SAM_SIN_DR, 30.0, Reset)                         \
    X(double, NLSE_SAM_PSAT, 1.0, Reset)                            \
    X(double, NLSE_SAM_SIN_PHI_0, 0.0, Reset)                       \
    X(bool, NLSE_USE_SAM_DIRECTLY, false, Reset)                    \
    X(int, NLSE_PI_PULSE_SHAPE, 0, Reset)                           \
    X(double, NLSE_PI_FWHM_SIGMA, 0.0, Reset)                       \
    X(double, NLSE_PI_TEMP_SHIFT_SIGMA, 0.0, Reset)                 \
    X(double, NLSE_PI_WAVELENGTH_SIGMA, 0.0, Reset)                 \
    X(double, NLSE_PI_CHIRP_SIGMA, 0.0, Reset)                      \
    X(double, NLSE_PI_ENERGY_SIGMA, 0.0, Reset)                     \
    X(double, NLSE_GAIN_CENTER2, 1060.0, Reset)                     \
    X(double, NLSE_GAIN_WIDTH2, 40.0, Reset)                        \
    X(int, NLSE_GAIN_SHAPE2, 0, Reset)                              \
    X(double, NLSE_GAIN_RATIO_TO_FIRST_PEAK, 0.0, Reset)            \
    X(bool, NLSE_USE_GAIN_FILE, false, Reset)                       \
    X(std::string, NLSE_GAIN_FILE, "", Reset)                       \
    X(std::string, NLSE_CUSTOM_FILTER_FILENAME, "", Keep)           \
    X(std::string, NLSE_MANIPULATION_NEW_REP_RATE, "0", Reset)      \
    X(bool, NLSE_MANIPULATION_DOUBLE_PULSES, false, Reset)          \
    X(bool, NLSE_MANIPULATION_CHANGE_REP_RATE, false, Reset)        \
    X(bool, NLSE_MANIPULATION_PHASE_SHIFT, false, Reset)            \
    X(bool, NLSE_CENTER_PULSE, false, Keep)                         \
    X(bool, NLSE_CREATE_PULSE, false, Keep)                         \
    X(bool, NLSE_COMPLEX_MUL_TEMP, false, Keep)                     \
    X(bool, NLSE_COMPLEX_MUL_SPEC, false, Keep)                     \
    X(std::string, NLSE_COMPLEX_MUL_TEMP_HELPER, "0", Reset)        \
    X(std::string, NLSE_COMPLEX_MUL_SPEC_HELPER, "0", Reset)        \
    X(std::string, NLSE_COMPLEX_MUL_TEMP_RE, "1", Reset)            \
    X(std::string, NLSE_COMPLEX_MUL_TEMP_IM, "0", Reset)            \
    X(std::string, NLSE_COMPLEX_MUL_SPEC_RE, "1", Reset)            \
    X(std::string, NLSE_COMPLEX_MUL_SPEC_IM, "0", Reset)            \
    X(double, NLSE_POL_11R, 0.0, Reset)                             \
    X(double, NLSE_POL_11I, 0.0, Reset)                             \
    X(double, NLSE_POL_12R, 0.0, Reset)                             \
    X(double, NLSE_POL_12I, 0.0, Reset)                             \
    X(double, NLSE_POL_21R, 0.0, Reset)                             \
    X(double, NLSE_POL_21I, 0.0, Reset)                             \
    X(double, NLSE_POL_22R, 0.0, Reset)                             \
    X(double, NLSE_POL_22I, 0.0, Reset)                             \
    X(double, NLSE_POLARIZATION_ELEMENT_ROTATION_ANGLE, 0.0, Reset) \
    X(std::string, NLSE_Z_DEPENDENCE_FILE1, "", Reset)              \
    X(std::string, NLSE_Z_DEPENDENCE_FILE2, "", Reset)              \
    X(double, NLSE_SCALE, 0.99, Reset)                              \
    X(double, NLSE_RE_CONVERGENCY, 1e-7, Reset)                     \
    X(double, NLSE_RE_TRANSIENT_DT, 0.0, Keep)                      \
    X(bool, NLSE_USE_TRANSIENT, false, Reset)                       \
    X(bool, NLSE_RE_INPUT_IS_DATAARRAY, true, Reset)                \
    X(bool, NLSE_RE_SAVE_OUTPUT_M2, true, Reset)                    \
    X(bool, NLSE_RE_SAVE_OUTPUT_M1, false, Reset)                   \
    X(bool, NLSE_RE_NLSE_FW, false, Reset)                          \
    X(bool, NLSE_RE_NLSE_BW, false, Reset)                          \
    X(bool, NLSE_PE_FW, true, Reset)                                \
    X(bool, NLSE_PE_BW, true, Reset)

// After cross_section.
#define LUMIVO_NLSE_SETTINGS_C(X) X(double, NLSE_FIBER_TEMPERATURE, 300.0, Reset)

// After NLSE_FIBER_TEMPERATURE, ending with the Raman response h_R(t) (t in fs).
#define LUMIVO_NLSE_SETTINGS_D(X)                                \
    X(bool, NLSE_MANIPULATION_USE_DELAY, false, Keep)            \
    X(bool, NLSE_RE_USE_ASE, true, Reset)                        \
    X(bool, NLSE_USE_BPM, false, Reset)                          \
    X(bool, NLSE_USE_BPM_NONLINEAR_FOCUSING, false, Keep)        \
    X(bool, NLSE_USE_BPM_INITIAL_FOCUSING, false, Keep)          \
    X(bool, NLSE_RE_USE_SRS_ASE, false, Reset)                   \
    X(bool, NLSE_RE_USE_RAMAN_POWER_GAIN, false, Reset)          \
    X(bool, NLSE_RE_USE_CONCENTRATION_MASS_PPM, true, Reset)     \
    X(bool, NLSE_RE_USE_CONCENTRATION_ION_PERCENT, false, Reset) \
    X(bool, NLSE_RE_USE_CONCENTRATION_ION_DENSITY, false, Reset) \
    X(bool, NLSE_RE_USE_ENERGY_AS_MASTER, true, Reset)           \
    X(std::string, NLSE_HR, ::lumivo::kDefaultRamanResponse, Reset)

// Pulse creation settings and the dB switches of losses and gain. LoadParameterFile with
// keepPulseCreation puts six of the pulse settings back after a read, but not
// NLSE_PULSE_INJECT_PULSE_FILENAME, so a new pulse setting must be added to KeepPulseCreation by
// hand if it is to survive. Entries marked Keep hold their earlier value when an archive file has
// no pair for them. Renaming a key, even to change the spelling of INTERVALL, also renames it in
// files: the archive reader skips keys it does not know, so values under the old name would be
// dropped silently.
#define LUMIVO_NLSE_SETTINGS_E(X)                                    \
    X(int, NLSE_PULSE_CREATE_TYPE, 0, Reset)                         \
    X(double, NLSE_PULSE_CREATE_TIME_INTERVALL, 8.0, Reset)          \
    X(std::string, NLSE_PULSE_CREATE_FROM_FILENAME, "", Reset)       \
    X(std::string, NLSE_PULSE_INJECT_PULSE_FILENAME, "", Reset)      \
    X(bool, NLSE_PULSE_CREATE_SCRAMBLE_SPECTRAL_PHASE, false, Reset) \
    X(bool, NLSE_PULSE_CREATE_PHASE_DIFFUSION, false, Reset)         \
    X(bool, NLSE_PULSE_CREATE_ADD_QNOISE, false, Keep)               \
    X(bool, NLSE_RE_SIGNAL_LOSS_USE_DB_SCALE, false, Reset)          \
    X(bool, NLSE_RE_PUMP_FW_LOSS_USE_DB_SCALE, false, Keep)          \
    X(bool, NLSE_RE_PUMP_BW_LOSS_USE_DB_SCALE, false, Keep)          \
    X(bool, NLSE_LOSS_USE_DB_SCALE, false, Reset)                    \
    X(bool, NLSE_GAIN_USE_DB_SCALE, false, Keep)

// The parameter files of the loop-mirror sub-elements (slots 1 to 5).
#define LUMIVO_NLSE_SETTINGS_NOLM_FILES(X)       \
    X(std::string, NLSE_NOLM_FILE_01, "", Reset) \
    X(std::string, NLSE_NOLM_FILE_02, "", Reset) \
    X(std::string, NLSE_NOLM_FILE_03, "", Reset) \
    X(std::string, NLSE_NOLM_FILE_04, "", Reset) \
    X(std::string, NLSE_NOLM_FILE_05, "", Reset)

// After nolm_element.
#define LUMIVO_NLSE_SETTINGS_F(X)                         \
    X(bool, NLSE_NOLM_PV_THROUGH_E1, false, Reset)        \
    X(bool, NLSE_NOLM_PV_THROUGH_E2, false, Reset)        \
    X(bool, NLSE_NOLM_PV_THROUGH_E3, false, Reset)        \
    X(bool, NLSE_NOLM_PV_THROUGH_E4, false, Reset)        \
    X(bool, NLSE_NOLM_PV_THROUGH_E5, false, Reset)        \
    X(bool, NLSE_NOLM_OUTPUT_IN_SECOND_PORT, true, Reset) \
    X(bool, NLSE_NOLM_OUTPUT_IN_INPUT_PORT, false, Reset) \
    X(bool, NLSE_POL_COUPLING_FAST_OSCILLATING_TERMS, false, Keep)

// Every typed setting, in member order.
#define LUMIVO_NLSE_ALL_SETTINGS(X)    \
    LUMIVO_NLSE_SETTINGS_A(X)          \
    LUMIVO_NLSE_SETTINGS_B(X)          \
    LUMIVO_NLSE_SETTINGS_C(X)          \
    LUMIVO_NLSE_SETTINGS_D(X)          \
    LUMIVO_NLSE_SETTINGS_E(X)          \
    LUMIVO_NLSE_SETTINGS_NOLM_FILES(X) \
    LUMIVO_NLSE_SETTINGS_F(X)
