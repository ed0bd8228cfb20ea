/*
 * Checks the doping page's values and returns the first refusal with its field and message, or
 * nothing. Each value is held against its own range first, and only then is the master
 * concentration converted through a local CCrossSection. The caller's values are not changed.
 */
#include "RateEquationPageRules.h"

#include <tuple>

#include "CCrossSection.h"

namespace lumivo {

const CValueRange& DopingMasterRange(DopingMaster master) {
    switch (master) {
        case DopingMaster::molPercent:
            return kMolPercentRange;
        case DopingMaster::ionDensity:
            return kIonDensityRange;
        case DopingMaster::massPpm:
            break;
    }
    // Reached for massPpm, and also for a value outside the enumeration, so a range is returned in
    // either case.
    return kMassPpmRange;
}

std::optional<CDopingRefusal> RefuseDoping(const CDopingValues& values) {
    // The list order decides which refusal wins: with hostDensity and lifetime both 0, hostDensity
    // is reported.
    for (const auto& [field, value, range] :
         {std::tuple{DopingField::hostDensity, values.hostDensity, kHostDensityRange},
          {DopingField::ionMass, values.ionMass, kIonMassRange},
          {DopingField::moleculeMass, values.moleculeMass, kMoleculeMassRange},
          {DopingField::lifetime, values.lifetime, kLifetimeRange},
          {DopingField::master, values.masterValue, DopingMasterRange(values.master)}}) {
        if (!range.Contains(value)) return CDopingRefusal{field, range.RefusalText()};
    }
    // The conversions the set makes when it stores the master.
    CCrossSection conversion;
    // These three have passed their checks above, so the conversions work with values greater than
    // 0.
    conversion.host_density = values.hostDensity;
    conversion.dopant_mass = values.ionMass;
    conversion.molecular_mass = values.moleculeMass;
    // The ion density is the common step: ppm or mol% is converted to it, and both are then
    // derived back from it.
    double ionDensity = values.masterValue;
    if (values.master == DopingMaster::massPpm) ionDensity = conversion.IonDensityFromPpm(values.masterValue);
    if (values.master == DopingMaster::molPercent)
        ionDensity = conversion.IonDensityFromMolPercent(values.masterValue);
    const bool possible = kIonDensityRange.Contains(ionDensity) &&
                          kMassPpmRange.Contains(conversion.PpmFromIonDensity(ionDensity)) &&
                          kMolPercentRange.Contains(conversion.MolPercentFromIonDensity(ionDensity));
    if (!possible) return CDopingRefusal{DopingField::master, kTextDopingConversion};
    return std::nullopt;
}

}  // namespace lumivo
