#pragma once
// The table of the 205 values the program measures on a field or takes from an element's parameter
// set: rows 0 to 92 are the measured values M0 to M92, rows 93 to 204 the parameters P0 to P111.
// Each row has a display name, unit, id, description, value and display text. The measured-values
// pane owns the table the user sees; the worker and short-lived look-ups use copies. No lock: each
// thread works on a table of its own.

#include <array>
#include <string>

#include "CDataArrayComplex.h"
#include "CPropagationPosition.h"

namespace lumivo {

class CNLSEParameter;

inline constexpr int kMeasuredValueRowCount = 205;
inline constexpr int kMeasuredRowCount = 93;     // M0 .. M92
inline constexpr int kFirstParameterRow = 93;    // P0 is row 93
inline constexpr int kParameterRowCount = 112;   // P0 .. P111
inline constexpr int kFirstUserDefinedRow = 83;  // M83 .. M92 hold the user-defined measurements
inline constexpr int kUserDefinedMeasureCount = 10;

class CMeasuredValueTable {
public:
    template <typename T>
    using Rows = std::array<T, kMeasuredValueRowCount>;

    // Ids, the fixed texts of M0 to M92, names and units of a new parameter set for P0 to P111, the
    // measurement of an empty field (0 but for the repetition rate M6 and the centre wavelength M17)
    // and a first formatting, so every row has a display text from the start.
    CMeasuredValueTable();
    CMeasuredValueTable(const CMeasuredValueTable& other) = default;
    CMeasuredValueTable& operator=(const CMeasuredValueTable& other) = default;
    ~CMeasuredValueTable();

    // Sets display_text and change_level of every row from value, then previous_value := value.
    // change_level runs from 0 (relative change of 1e-4 or less since the last formatting) to 16
    // (above about 2 %, or a value that became 0).
    void FormatValues();

    // The row of an exact, case-sensitive id ("M5", "P17"), or -1. The formula variables "a", "b"
    // and "c" are the free parameters P0 to P2 and give rows 93 to 95.
    int FindId(const std::string& id) const;

    // value of rows 93 .. 204 := the parameter rows of set (which refreshes the set's cached values);
    // a null set changes nothing.
    void SetParameterValues(CNLSEParameter* set);

    // ---- Measuring a field (CMeasuredValueTableMeasure.cpp) ----

    // Measures field into M1 .. M82 (but the rows other code writes: M0, M29 .. M40, M47 .. M49,
    // M60 .. M72, M83 .. M92). spectrum receives the spectrum of field. memory_field, set and
    // position may be null; the rows that need them then keep their values (M73 becomes 0). Without
    // update_statistics the field's cached statistics are used as they are. Afterwards field and
    // previous_field are in time mode, spectrum in frequency mode, and previous_field is a copy of
    // field, against which the next measurement's "Field Changes" rows compare. With spectrum_current
    // the caller vouches that spectrum already is field's spectrum, made as above with its statistics,
    // and it is used as it is.
    void MeasureAll(CDataArrayComplex& field, CDataArrayComplex& spectrum,
                    const CDataArrayComplex* memory_field, CNLSEParameter* set,
                    const CPropagationPosition* position, bool update_statistics, bool spectrum_current = false);
    // M0 := index when index >= 0, M71 := steps when steps >= 0, and the polarisation rows M56 .. M59
    // (degree, orientations in degrees, ellipticity) from the Stokes parameters s0 .. s3.
    void SetPolarization(double index, double steps, double s0, double s1, double s2, double s3);
    // M47 := inversion, M48 := heat_load (results of a rate-equation element).
    void SetInversionAndHeatLoad(double inversion, double heat_load);

    Rows<std::string> name;
    Rows<std::string> unit;
    Rows<std::string> id;
    // Intensity FWHM over T0 of the pulse shape in use (sech here, Gaussian 1.6651092223153956).
    double fwhm_to_t0 = 1.7627471740390859;
    // Factor of the theoretical peak power E / (2 T0) (1.0 for sech, 2/sqrt(pi) for a Gaussian).
    double peak_power_factor = 1.1283791670955126;
    Rows<std::string> display_text;
    Rows<std::string> description;
    Rows<double> value{};
    Rows<double> previous_value{};
    Rows<int> change_level{};
    std::array<std::string, kUserDefinedMeasureCount> user_expression;
    // The field of the last measurement, against which the "Field Changes" rows compare.
    CDataArrayComplex previous_field;
    CPropagationPosition position;
};

}  // namespace lumivo
