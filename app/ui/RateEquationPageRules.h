#pragma once
// What the numerics and doping pages of the rate-equation set-up accept: the values a quantity can
// physically take. A page checks every field before it stores any, so a refused entry leaves the
// set as it was.

#include <optional>
#include <string>

#include "ValueRange.h"

namespace lumivo {

// Numerics page. The step and iteration rows are read as the leading whole number of their text.
inline constexpr CValueRange kLongitudinalStepsRange = CValueRange::AtLeast(1);
inline constexpr CValueRange kMaxIterationsRange = CValueRange::AtLeast(1);
inline constexpr CValueRange kConvergencyRange = CValueRange::AtLeast(0);
inline constexpr CValueRange kDecelerationRange = CValueRange::GreaterThanAtMost(0, 1);

// Doping page.
enum class DopingMaster { massPpm, molPercent, ionDensity };
enum class DopingField { hostDensity, ionMass, moleculeMass, lifetime, master };

struct CDopingValues {
    double hostDensity = 0.0;   // kg/m³
    double ionMass = 0.0;       // u
    double moleculeMass = 0.0;  // kg/mol
    double lifetime = 0.0;      // ms
    DopingMaster master = DopingMaster::massPpm;
    double masterValue = 0.0;   // ppm, mol% or 1/m³
};

struct CDopingRefusal {
    DopingField field;
    std::string message;
};

inline constexpr CValueRange kHostDensityRange = CValueRange::GreaterThan(0);
inline constexpr CValueRange kIonMassRange = CValueRange::GreaterThan(0);
inline constexpr CValueRange kMoleculeMassRange = CValueRange::GreaterThan(0);
inline constexpr CValueRange kLifetimeRange = CValueRange::GreaterThan(0);
inline constexpr CValueRange kMassPpmRange = CValueRange::Between(0, 1e6);
inline constexpr CValueRange kMolPercentRange = CValueRange::Between(0, 100);
inline constexpr CValueRange kIonDensityRange = CValueRange::AtLeast(0);

// The range of the master quantity.
const CValueRange& DopingMasterRange(DopingMaster master);

// The first value that cannot be, in the page's order: host density, ion mass, molecule mass,
// lifetime, the master concentration, then the master's conversion into the other two quantities
// (each finite and inside its own range); none when the page may store them.
std::optional<CDopingRefusal> RefuseDoping(const CDopingValues& values);

// The text asking for a concentration whose conversions are possible.
inline constexpr const char* kTextDopingConversion =
    "This concentration converts to more than 1000000 ppm or 100 mol% (or to no number) with this host "
    "density, ion mass and molecule mass. Enter a smaller concentration.";

}  // namespace lumivo
