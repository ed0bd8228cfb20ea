// The parameter table: the 112 rows of every element parameter set and the operation that restores
// their defaults.

#include <algorithm>

#include "CNLSEParameter.h"

namespace lumivo {

namespace {

// One row of defaults, whose position in kRows is its index in the name, key, unit, expression and
// value arrays. That index is also written out as a plain number elsewhere, such as 10, 11, 39, 57
// and 69 for the dB/m rows and 41 to 43 for the doping in InitParameterTable. A row inserted in
// the middle would shift all that follow and break those uses.
struct RowDefault {
    const char* name;  // as assigned; blanks become underscores
    // Unlike the name, the key is copied unchanged, without replacing blanks.
    const char* key;
    // For the five loss and gain rows that can be given in dB/m, GetUnit answers from the switch
    // and does not use this text.
    const char* unit;
    // Rows 42, 43 and 90 have no text. A null must never reach a std::string, so such a row needs
    // assignedAsText set to false and must stay out of kEvaluatedInOrder.
    const char* text;     // default expression; null for the rows derived from others
    // A row marked false is skipped by the last loop of InitParameterTable, so it has to be set
    // there by an explicit call or through kEvaluatedInOrder. Rows 41 to 43 are set by explicit
    // calls, and row 90 gets its text from the energy and power rules.
    bool assignedAsText;  // false: the text is set through the row rules by InitParameterTable
};

// Names and keys are stored in files and shown to users exactly as they are, typos included.
constexpr RowDefault kRows[CNLSEParameter::kParameterCount] = {
    {"Free Parameter.a", "FREE_A", "", "0.0", true},                                                  // 0
    {"Free Parameter.b", "FREE_B", "", "0.0", true},                                                  // 1
    {"Free Parameter.c", "FREE_C", "", "0.0", true},                                                  // 2
    {"NLSE.propagation length", "NLSE_FIBER_LENGTH", "m", "1.0", true},                               // 3
    {"NLSE.steps", "NLSE_STEPS", "", "100", true},                                                    // 4
    {"NLSE.n2", "NLSE_N2", "m^2/W", "3.2e-20", false},                                                // 5
    {"NLSE.two photon absorption coefficient", "NLSE_TPA", "m/W", "0.0", false},                      // 6
    {"NLSE.mode field diameter", "NLSE_MFD", "µm", "10.0", false},                                    // 7
    {"NLSE.beta2", "NLSE_BETA2", "ps²/m", "0.025", true},                                             // 8
    {"NLSE.beta3", "NLSE_BETA3", "ps³/m", "0.0", true},                                               // 9
    {"NLSE.loss", "NLSE_LOSS", "1/m", "0.0", true},                                                   // 10
    {"NLSE.gain", "NLSE_GAIN", "1/m", "0", true},                                                     // 11
    {"NLSE.gain_saturation", "NLSE_GAIN_SATURATION", "J", "1e-9", true},                              // 12
    {"PCF.pitch", "NLSE_PCF_PITCH", "µm", "5.0", true},                                               // 13
    {"PCF.hole diameter", "NLSE_PCF_HOLE_DIAMETER", "µm", "0.5", true},                               // 14
    {"NLSE.fR", "NLSE_FR", "", "0.0", true},                                                          // 15
    {"NLSE.tau_shock", "NLSE_TAU_SHOCK", "1/m", "0.0", true},                                         // 16
    {"NLSE.n2_sat", "NLSE_N2_SAT", "W", "1.0", true},                                                 // 17
    {"LLE.refractive index", "NLSE_LLE_INDEX", "", "2.11", false},                                    // 18
    {"LLE.transmission", "NLSE_LLE_TRANSMISSION", "", "0.1", false},                                  // 19
    {"LLE.detuning", "NLSE_LLE_DETUNING", "rad", "0.0", false},                                       // 20
    {"LLE.scaling", "NLSE_LLE_SCALING", "", "1.0", false},                                            // 21
    {"MANIPULATION.double_pulse_delay", "NLSE_MANIPULATION_DOUBLE_PULSE_DELAY", "ps", "0.0", true},   // 22
    {"MANIPULATION.delay", "NLSE_MANIPULATION_DELAY", "ps", "0.0", true},                             // 23
    {"NLSE.adaptive local error", "NLSE_LOCAL_ERROR", "", "1e-5", true},                              // 24
    {"NLSE.polarization_coupling.B", "NLSE_PC_B", "", "2/3", true},                                   // 25
    {"NLSE.polarization_coupling.C", "NLSE_PC_C", "", "1/3", true},                                   // 26
    {"NLSE.polarization_coupling.D", "NLSE_PC_D", "", "0", true},                                     // 27
    {"NLSE.polarization_coupling.beat_length", "NLSE_PC_BL", "m", "0.001", true},                     // 28
    {"NLSE.polarization_coupling.group_delay_1", "NLSE_PC_GD_1", "ps/m", "0", true},                  // 29
    {"NLSE.polarization_coupling.group_delay_2", "NLSE_PC_GD_2", "ps/m", "0", true},                  // 30
    {"NOLM.splitting ratio R", "NLSE_NOLM_R", "", "0.5", true},                                       // 31
    {"BPM.initial beam diameter", "NLSE_BPM_INITIAL_BEAM_DIAMETER", "m", "2500.0 * 1e-6", true},      // 32
    {"BPM.initial phase front curvature", "NLSE_BPM_INITIAL_BEAM_PHASE_FRONT_R", "m", "inf", true},   // 33
    {"BPM.initial focal length", "NLSE_BPM_INITIAL_FOCAL_LENGTH", "m", "2.0", true},                  // 34
    {"BPM.initial distance", "NLSE_BPM_INITIAL_DISTANCE", "m", "3.0", true},                          // 35
    {"BPM.focal length", "NLSE_BPM_FOCAL_LENGTH_M", "m", "1.0", true},                                // 36
    {"BPM.distance", "NLSE_BPM_DISTANCE", "m", "1.0", true},                                          // 37
    {"BPM.passes", "NLSE_BPM_PASSES", "", "8", true},                                                 // 38
    {"RE.signal background loss", "RE_SIGNAL_LOSS", "1/m", "0", true},                                // 39
    {"RE.doped_core_diameter", "NLSE_RE_DOPED_CORE_DIAMETER", "um", "20.0", true},                    // 40
    {"RE.doping mass concentration", "NLSE_FIBER_DOPING_RE_MASS", "ppm", "5000", false},              // 41
    {"RE.doping mol percent", "NLSE_FIBER_DOPING_RE_MOL_PERCENT", "mol %", nullptr, false},           // 42
    {"RE.doping ion density", "NLSE_FIBER_DOPING_RE_ION_DENSITY", "1/m³", nullptr, false},            // 43
    {"RE.numerics.max_iterations", "NLSE_RE_MAX_ITERATIONS", "ps", "100", true},                      // 44
    {"RE.numerics.longitudinal_steps", "NLSE_RE_LONGITUDINAL_STEPS", "", "100", true},                // 45
    {"RE.core_diameter_pump_forward", "RE_PUMP_CORE_FW", "µm", "400.0", true},                        // 46
    {"RE.pump power forward 1", "RE_PUMP_POWER_FW1", "W", "0.0", true},                               // 47
    {"RE.pump wavelength forward 1", "RE_PUMP_WL_FW1", "nm", "976.0", true},                          // 48
    {"RE.pump power forward 2", "RE_PUMP_POWER_FW2", "W", "0.0", true},                               // 49
    {"RE.pump wavelength forward 2", "RE_PUMP_WL_FW2", "nm", "976.0", true},                          // 50
    {"RE.pump power forward 3", "RE_PUMP_POWER_FW3", "W", "0.0", true},                               // 51
    {"RE.pump wavelength forward 3", "RE_PUMP_WL_FW3", "nm", "976.0", true},                          // 52
    {"RE.pump power forward 4", "RE_PUMP_POWER_FW4", "W", "0.0", true},                               // 53
    {"RE.pump wavelength forward 4", "RE_PUMP_WL_FW4", "nm", "976.0", true},                          // 54
    {"RE.pump power forward 5", "RE_PUMP_POWER_FW5", "W", "0.0", true},                               // 55
    {"RE.pump wavelength forward 5", "RE_PUMP_WL_FW5", "nm", "976.0", true},                          // 56
    {"RE.background loss pump forward", "RE_BG_LOSS_PUMP_FW", "1/m", "0.0", true},                    // 57
    {"RE.core diamter pump backward", "RE_PUMP_CORE_BW", "µm", "400.0", true},                        // 58
    {"RE.pump power backward 1", "RE_PUMP_POWER_BW1", "W", "10.0", true},                             // 59
    {"RE.pump wavelength backward 1", "RE_PUMP_WL_BW1", "nm", "976.0", true},                         // 60
    {"RE.pump power backward 2", "RE_PUMP_POWER_BW2", "W", "0.0", true},                              // 61
    {"RE.pump wavelength backward 2", "RE_PUMP_WL_BW2", "nm", "976.0", true},                         // 62
    {"RE.pump power backward 3", "RE_PUMP_POWER_BW3", "W", "0.0", true},                              // 63
    {"RE.pump wavelength backward 3", "RE_PUMP_WL_BW3", "nm", "976.0", true},                         // 64
    {"RE.pump power backward 4", "RE_PUMP_POWER_BW4", "W", "0.0", true},                              // 65
    {"RE.pump wavelength backward 4", "RE_PUMP_WL_BW4", "nm", "976.0", true},                         // 66
    {"RE.pump power backward 5", "RE_PUMP_POWER_BW5", "W", "0.0", true},                              // 67
    {"RE.pump wavelength backward", "RE_PUMP_WL_BW5", "nm", "976.0", true},                           // 68
    {"RE.background loss pump backward", "RE_BG_LOSS_PUMP_BW", "1/m", "0.0", true},                   // 69
    {"RE.M1.center", "RE_M1_CENTER", "nm", "1060.0", true},                                           // 70
    {"RE.M1.width", "RE_M1_WIDTH", "nm", "1.0", true},                                                // 71
    {"RE.reflectivity of M1", "RE_R_M1", "%", "0.0", true},                                           // 72
    {"RE.reflectivity outside M1", "RE_R_OUTSIDE_M1", "%", "0.0", true},                              // 73
    {"RE.MI.center", "RE_MI_CENTER", "nm", "1060.0", true},                                           // 74
    {"RE.MI.width", "RE_MI_WIDTH", "nm", "1.0", true},                                                // 75
    {"RE.reflectivity MI", "RE_R_MI", "%", "0.0", true},                                              // 76
    {"RE.reflectivity outside MI", "RE_R_OUTSIDE_MI", "%", "0.0", true},                              // 77
    {"RE.position MI", "RE_R_POSITION_MI", "m", "0.0", true},                                         // 78
    {"RE.M2.center", "RE_M2_CENTER", "nm", "1060.0", true},                                           // 79
    {"RE.M2.width", "RE_M2_WIDTH", "nm", "1.0", true},                                                // 80
    {"RE.reflectivity of M2", "RE_R_M2", "%", "0.0", true},                                           // 81
    {"RE.reflectivity outside M2", "RE_R_OUTSIDE_M2", "%", "0.0", true},                              // 82
    {"RE.pump QE to upper level", "NLSE_RE_QE_PUMP", "", "1.0", true},                                // 83
    {"Pulse Creation.create-iterator", "PP_ITERATOR", "", "0", true},                                 // 84
    {"Pulse Creation.datapoints", "NLSE_PULSE_CREATE_NO_OF_DATAPOINTS", "", "1024", true},            // 85
    {"Pulse Creation.array.center_wavelength", "PP_WAVELENGTH_ARRAY_CENTER", "nm", "1060.0", false},  // 86
    {"Pulse Creation.duration", "PP_DURATION", "ps", "0.1", false},                                   // 87
    {"Pulse Creation.repetition_rate", "PP_REPRATE", "Hz", "100000000.0", false},                     // 88
    {"Pulse Creation.energy", "PP_ENERGY", "J", "1e-9", false},                                       // 89
    {"Pulse Creation.average_power", "PP_AVG_POWER", "W", nullptr, false},                            // 90
    {"Pulse Creation.chirp", "PP_CHIRP", "fs²", "0", true},                                           // 91
    {"Pulse Creation.cubic_chirp", "PP_CHIRP3", "fs³", "0", true},                                    // 92
    {"Pulse Creation.center_wavelength", "PP_WAVELENGTH", "nm", "1060.0", false},                     // 93
    {"Pulse Creation.temporal-shift", "PP_TEMP_SHIFT", "ps", "0", true},                              // 94
    {"Pulse Creation.phase", "PP_PHASE", "rad", "0", true},                                           // 95
    {"Pulse Creation.double_pulse_separation", "PP_DP_SEP", "ps", "0", true},                         // 96
    {"Pulse Creation.double_pulse_relative_magnitude", "PP_REL_MAG", "", "0", true},                  // 97
    {"Pulse Creation.scale average power", "PP_SCALE_AVERAGE_POWER", "W", "1.0", true},               // 98
    {"Pulse Inject.wavelength", "PI_WAVELENGTH", "nm", "1060.0", true},                               // 99
    {"Pulse Inject.energy", "PI_ENERGY", "J", "1e-9", true},                                          // 100
    {"Pulse Inject.duration", "PI_DURATION", "ps", "0.1", true},                                      // 101
    {"Pulse Inject.temp_shift", "PI_TEMP_SHIFT", "ps", "0.0", true},                                  // 102
    {"Pulse Inject.chirp", "PI_CHIRP", "fs²", "0.0", true},                                           // 103
    {"Pulse Inject.chirp3", "PI_CHIRP3", "fs³", "0.0", true},                                         // 104
    {"Pulse Inject.transmission", "PI_T", "%", "50.0", true},                                         // 105
    {"Pulse Inject.phase", "PI_INJECT_PHASE_0", "rad", "0.0", true},                                  // 106
    {"SAM.unsaturated_reflectivity", "SAM_UNSATURATED_REFLECTIVITY", "%", "60", true},                // 107
    {"SAM.saturable_reflectivity", "SAM_SATURABLE_REFLECTIVITY", "%", "30", true},                    // 108
    {"SAM.saturation_fluence", "SAM_SATURATION_FLUENCE", "µJ/cm²", "80", true},                       // 109
    {"SAM.focal_spot", "SAM_FOCAL_SPOT", "µm", "10", true},                                           // 110
    {"SAM.tau", "SAM_TAU1", "ps", "0.2", true},                                                       // 111
};

// Evaluated in this order: later rows of the pulse rules read the earlier ones, and rows 7 and 5
// end with the saturation energy of the default mode-field diameter.
constexpr int kEvaluatedInOrder[] = {93, 86, 89, 88, 87, 6, 20, 21, 18, 19, 7, 5};

}  // namespace

// Chosen for settings whose last list argument is Reset: the member is set back to its initial
// value.
#define LUMIVO_NLSE_RESET_Reset(key, initial) key = initial;
// Expands to nothing, so a setting marked Keep holds the value it had before the call.
#define LUMIVO_NLSE_RESET_Keep(key, initial)
// The list calls this once per setting. The last argument is pasted onto the prefix and so picks
// one of the two macros above, which means that a word other than Reset or Keep does not compile.
// The type is accepted but not needed, since the members are already declared.
#define LUMIVO_NLSE_RESET_SETTING(type, key, initial, reset) LUMIVO_NLSE_RESET_##reset(key, initial)

// Restores the defaults in an order that matters. The typed settings come first because the row
// rules consult switches among them, such as the one that decides whether energy or power leads.
// Next all rows are cleared, the coupled rows are set through SetExpression, and the labels and
// plain texts are filled in last. The parser is still null on return, so formulas are evaluated
// only after one has been assigned again or when the caller passes an evaluator.
void CNLSEParameter::InitParameterTable() {
    // The loop-mirror file names and flags, then every other typed setting that has a fixed default.
    LUMIVO_NLSE_ALL_SETTINGS(LUMIVO_NLSE_RESET_SETTING)

    // Without a parser every evaluation below reads the leading number of the text.
    parser = nullptr;

    // Clearing goes through the row rules, which may read a partner row that still holds its old
    // text. Row 5, for example, is cleared before row 7, whose diameter enters the saturation
    // energy. The calls after this loop work those results out again.
    for (int i = 0; i < kParameterCount; ++i) {
        name[i].clear();
        unit[i].clear();
        expression[i].clear();
        // Leaves "0" as the text and 0 in the cache. For many rows this cached 0 outlives the
        // whole function, because the last loop assigns their text without evaluating it.
        SetValue(i, 0.0);
    }

    SetValue(39, 0.0);
    // The last loop writes the text of this row again as "20.0", so what lasts from this call is
    // the 20 in the cache. The same holds for the 100 of rows 44 and 45.
    SetValue(40, 20.0);
    SetValue(44, 100.0);
    SetValue(45, 100.0);

    // With the mass concentration leading, each call derives rows 42 and 43 from row 41 again, so
    // only the mass concentration's text survives.
    SetExpression(41, "5000");
    // SetExpression stores this text, and the read at its end then runs the doping rule, which
    // puts the density derived from 5000 ppm in its place.
    SetExpression(43, "5.5e25");
    SetExpression(42, "0.1");

    // Row 89 is set while the rate is still 0, unless the rate is pinned, so its power text is "0"
    // at first. Row 88 then brings the rate, and with the energy leading, 1e-9 J at 1e8 Hz puts
    // 0.1 into row 90. Row 7 supplies the 10 µm diameter before row 5 is set, so the final
    // saturation energy uses it. Each row listed here must have a text in kRows.
    for (int row : kEvaluatedInOrder) SetExpression(row, kRows[row].text);

    // Labels are filled in only now because the first loop cleared names and units. This loop
    // bypasses SetExpression, so no rule runs and the texts derived above are not disturbed.
    for (int i = 0; i < kParameterCount; ++i) {
        const RowDefault& row = kRows[i];
        key[i] = row.key;
        unit[i] = row.unit;
        name[i] = row.name;
        // "NLSE.propagation length" becomes "NLSE.propagation_length". Code that looks a row up by
        // name has to use the form with underscores.
        std::replace(name[i].begin(), name[i].end(), ' ', '_');
        // Assigning the text directly keeps formulas whole until a parser is there: without one,
        // "2500.0 * 1e-6" in row 32 would be read as 2500. The cache is not touched, so row 3 has
        // the text "1.0" but a cached 0 until its first uncached read. Cached reads are therefore
        // valid only after the rows have been evaluated once.
        if (row.assignedAsText) expression[i] = row.text;
    }
}

#undef LUMIVO_NLSE_RESET_SETTING
#undef LUMIVO_NLSE_RESET_Keep
#undef LUMIVO_NLSE_RESET_Reset

}  // namespace lumivo
