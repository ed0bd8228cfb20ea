// Reading and writing the rows of a parameter set, with the rules that couple some of them, and the
// physical quantities derived from the rows.

#include <array>
#include <cmath>

#include "CDispersionModel.h"
#include "CNLSEParameter.h"
#include "CommonUtilities.h"
#include "NumberText.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"
#include "SafeConvert.h"

namespace lumivo {

namespace {

// ln(10) / 10: dB/m to 1/m.
constexpr double kDecibelToNeper = 0.23025850929940456;
// pi/4 in m² per µm², for the area of a mode-field diameter in µm.
constexpr double kQuarterPiSquareMicron = 7.853981633974483e-13;
// pi / c, so that 2 nu0 times it is 2 pi nu0 / c.
constexpr double kPiOverSpeedOfLight = 1.0479225109758408e-8;
// 1 / pi.
constexpr double kInversePi = 0.3183098861837907;
// The rate rule pins the repetition rate to the window of a created pulse: 5e11 / (half window in ps).
constexpr double kPeriodicRepetitionRateScale = 5e11;

// The cast turns a negative index into a very large number, so one comparison rejects both ends:
// -1 becomes 4294967295 with a 32-bit unsigned.
bool InRange(int index) { return static_cast<unsigned>(index) < CNLSEParameter::kParameterCount; }

// These rows may be written in dB/m. Each needs its own case in IsDecibelSwitchOn, since a row
// missing there is read as 1/m.
bool IsDecibelRow(int index) {
    return index == 10 || index == 11 || index == 39 || index == 57 || index == 69;
}

bool IsDopingRow(int index) {
    return index == kRowDopingPpm || index == kRowDopingMolPercent || index == kRowDopingIonDensity;
}

std::string FormatG(double x) { return FormatC("%g", x); }

// A whole number keeps every digit: "%g" would write a grid of 1048576 samples as "1.04858e+06",
// which reads back as 1048580. Beyond 2^53 not every whole number is a double, and "%g" is kept.
std::string ValueText(double x) {
    constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53
    // Infinity and NaN fail the first comparison and fall through to "%g".
    if (std::fabs(x) < kExactIntegerLimit && x == std::trunc(x))
        return FormatC("%.0f", x + 0.0);  // -0 is "0"
    return FormatG(x);
}

}  // namespace

// ---- Evaluation helpers ----

double CNLSEParameter::Evaluate(int index, IFormulaEvaluator* evaluator) const {
    // An evaluator works out the whole formula, while the plain parse takes the leading number
    // alone, so "2/3" gives 2. The index must already be in range.
    if (evaluator) return evaluator->EvaluateExpression(expression[index]);
    return ParseDoubleC(expression[index]);
}

// Caches the figure as written, so a dB/m row is stored unconverted.
double CNLSEParameter::EvaluateIntoCache(int index) {
    value[index] = Evaluate(index, parser);
    return value[index];
}

// The cache keeps full precision but the text only six significant digits, so a later uncached
// read can differ slightly. A formula that stood in the row is lost.
void CNLSEParameter::SetCachedValueAndText(int index, double x) {
    value[index] = x;
    expression[index] = FormatG(x);
}

// GetValue and GetUnit both ask here, which keeps a number and the unit shown for it in step.
bool CNLSEParameter::IsDecibelSwitchOn(int index) const {
    switch (index) {
        case 10:
            return NLSE_LOSS_USE_DB_SCALE;
        case 11:
            return NLSE_GAIN_USE_DB_SCALE;
        case 39:
            return NLSE_RE_SIGNAL_LOSS_USE_DB_SCALE;
        case 57:
            return NLSE_RE_PUMP_FW_LOSS_USE_DB_SCALE;
        case 69:
            return NLSE_RE_PUMP_BW_LOSS_USE_DB_SCALE;
        default:
            return false;
    }
}

// The three ways of stating the doping follow whichever one leads.
void CNLSEParameter::ApplyDopingRule(IFormulaEvaluator* evaluator) {
    // The three blocks are not exclusive. With two switches on, the later block reads the text the
    // earlier one has just written; with none on, the rows stay as they are.
    if (NLSE_RE_USE_CONCENTRATION_MASS_PPM) {
        value[kRowDopingPpm] = Evaluate(kRowDopingPpm, evaluator);
        // Ppm and mol percent convert through the ion density, so it is worked out first.
        const double ionDensity = cross_section.IonDensityFromPpm(value[kRowDopingPpm]);
        SetCachedValueAndText(kRowDopingIonDensity, ionDensity);
        SetCachedValueAndText(kRowDopingMolPercent, cross_section.MolPercentFromIonDensity(ionDensity));
    }
    if (NLSE_RE_USE_CONCENTRATION_ION_DENSITY) {
        value[kRowDopingIonDensity] = Evaluate(kRowDopingIonDensity, evaluator);
        const double ionDensity = value[kRowDopingIonDensity];
        SetCachedValueAndText(kRowDopingPpm, cross_section.PpmFromIonDensity(ionDensity));
        SetCachedValueAndText(kRowDopingMolPercent, cross_section.MolPercentFromIonDensity(ionDensity));
    }
    if (NLSE_RE_USE_CONCENTRATION_ION_PERCENT) {
        value[kRowDopingMolPercent] = Evaluate(kRowDopingMolPercent, evaluator);
        const double ionDensity = cross_section.IonDensityFromMolPercent(value[kRowDopingMolPercent]);
        SetCachedValueAndText(kRowDopingIonDensity, ionDensity);
        SetCachedValueAndText(kRowDopingPpm, cross_section.PpmFromIonDensity(ionDensity));
    }
}

// Average power = repetition rate x pulse energy, with the energy or the power leading.
void CNLSEParameter::ApplyEnergyPowerRule(IFormulaEvaluator* evaluator) {
    // The rate is not a coupled row, so this call cannot lead back into the rule. It goes through
    // the member parser even when the evaluator passed in is null.
    const double f = GetValue(kRowPulseRepetitionRate, false, nullptr);
    if (NLSE_RE_USE_ENERGY_AS_MASTER) {
        value[kRowPulseEnergy] = Evaluate(kRowPulseEnergy, evaluator);
        // 1e-9 J at 1e8 Hz gives 0.1 W. Without a positive rate the power row keeps what it had.
        if (f > 0.0) SetCachedValueAndText(kRowPulseAveragePower, f * value[kRowPulseEnergy]);
    } else {
        value[kRowPulseAveragePower] = Evaluate(kRowPulseAveragePower, evaluator);
        if (f > 0.0) {
            SetCachedValueAndText(kRowPulseEnergy, value[kRowPulseAveragePower] / f);
        } else {
            // Without a rate there is no energy per pulse to derive, so both cached numbers become
            // 0. The texts stay, and a positive rate brings the power back.
            value[kRowPulseEnergy] = 0.0;
            value[kRowPulseAveragePower] = 0.0;
        }
    }
}

// ---- Rows ----

double CNLSEParameter::GetValue(int index, bool useCache, IFormulaEvaluator* evaluator) {
    if (!InRange(index)) return 0.0;
    IFormulaEvaluator* chosen = evaluator ? evaluator : parser;
    // Reading from the cache is the propagation's fast path: the coupled rows then re-derive their
    // partners from the plain numbers of the texts.
    IFormulaEvaluator* ruleEvaluator = useCache ? nullptr : chosen;

    // The rule evaluates the leading row itself, so these two rows return early, and even a cached
    // read goes back to the texts.
    if (index == kRowPulseEnergy || index == kRowPulseAveragePower) {
        ApplyEnergyPowerRule(ruleEvaluator);
        return value[index];
    }

    const double x = useCache ? value[index] : Evaluate(index, chosen);
    if (!useCache) value[index] = x;

    // The cache holds the unconverted figure, so the factor is applied once per read, cached or
    // not: 10 dB/m is returned as about 2.3026 1/m.
    if (IsDecibelRow(index)) return IsDecibelSwitchOn(index) ? x * kDecibelToNeper : x;
    if (IsDopingRow(index)) {
        ApplyDopingRule(ruleEvaluator);
        // The rule may have replaced the number read above, so the cache is returned and not x.
        return value[index];
    }
    return x;
}

// Takes the leading number of the text with no evaluator, dB factor or coupling rule. The cache is
// refreshed with the number before its conversion to int.
int CNLSEParameter::GetIntValue(int index) {
    if (!InRange(index)) return 0;
    value[index] = ParseDoubleC(expression[index]);
    return SaturatingToInt(value[index]);
}

std::string CNLSEParameter::GetExpression(int index) const {
    if (!InRange(index)) return "unknown value str";
    return expression[index];
}

void CNLSEParameter::SetExpression(int index, std::string text, const CDataArrayComplex* field) {
    if (!InRange(index)) return;

    switch (index) {
        case kRowN2:
        case kRowModeFieldDiameter:
            expression[index] = std::move(text);
            // UpdateSaturationEnergy evaluates the rows, so the new text has to be in place first.
            UpdateSaturationEnergy(field ? field->sample_axis.GetCenterWavelength() * 1e9 : 1060.0);
            break;

        case kRowPulseRepetitionRate: {
            // When the rate is pinned, the caller's text is dropped. A half window of 50 ps gives
            // 1e10 Hz, the inverse of the full 100 ps.
            if (NLSE_FORCE_REPRATE_TO_PBC)
                text = FormatG(kPeriodicRepetitionRateScale / NLSE_PULSE_CREATE_TIME_INTERVALL);
            expression[index] = std::move(text);
            // With the energy leading, a new rate changes the power and leaves the energy alone.
            if (NLSE_RE_USE_ENERGY_AS_MASTER) {
                double f = GetValue(kRowPulseRepetitionRate, false, nullptr);
                const double energy = EvaluateIntoCache(kRowPulseEnergy);
                if (f > 0.0) SetCachedValueAndText(kRowPulseAveragePower, f * energy);
                f = GetValue(kRowPulseRepetitionRate, false, nullptr);
                SetCachedValueAndText(kRowPulseAveragePower, f * energy);
            } else {
                double f = GetValue(kRowPulseRepetitionRate, false, nullptr);
                // Here the power is held: 0.1 W at a new rate of 2e8 Hz gives 5e-10 J. Without a
                // positive rate the division is skipped and both rows stay.
                if (f > 0.0) {
                    const double power = GetValue(kRowPulseAveragePower, false, nullptr);
                    f = GetValue(kRowPulseRepetitionRate, false, nullptr);
                    SetCachedValueAndText(kRowPulseEnergy, power / f);
                }
            }
            break;
        }

        case kRowPulseEnergy:
        case kRowPulseAveragePower: {
            expression[index] = std::move(text);
            if (EvaluateIntoCache(kRowPulseRepetitionRate) > 0.0) {
                // The leading row wins over the written one. With an energy of 1e-9 J leading at
                // 1e8 Hz, writing 5 W ends as 0.1 W again.
                ApplyEnergyPowerRule(parser);
                const double f = EvaluateIntoCache(kRowPulseRepetitionRate);
                // The written quantity follows the leading one when it does not lead itself.
                if (index == kRowPulseEnergy)
                    SetCachedValueAndText(kRowPulseAveragePower, f * value[kRowPulseEnergy]);
                else
                    SetCachedValueAndText(kRowPulseEnergy, value[kRowPulseAveragePower] / f);
            } else if (index == kRowPulseEnergy) {
                expression[kRowPulseAveragePower] = "0";
            } else {
                // No energy can be derived from a power without a rate, so the power just written
                // is not kept either.
                expression[kRowPulseEnergy] = "0.0";
                expression[kRowPulseAveragePower] = "0.0";
            }
            break;
        }

        default:
            expression[index] = std::move(text);
            break;
    }

    // This uncached read refreshes the cache. For the doping rows it is also where the coupling
    // runs, so text written to a row that does not lead is replaced here.
    GetValue(index, false, nullptr);
}

// The number passes through its text and is read back from it, so 1060.1234 ends up as 1060.12 in
// the cache too.
void CNLSEParameter::SetValue(int index, double x, const CDataArrayComplex* field) {
    SetExpression(index, ValueText(x), field);
}

// A write through this pointer reaches the cache only. The text and the coupled rows do not
// follow, and the next uncached read replaces the number.
double* CNLSEParameter::GetValueAddress(int index) { return InRange(index) ? &value[index] : nullptr; }

std::string CNLSEParameter::GetName(int index, const std::string& prefixFormat) const {
    if (!InRange(index)) return "unknown name";
    // Only "%d" (the index) and "%%" are formatted: the prefix is never handed to printf.
    std::string result;
    for (size_t i = 0; i < prefixFormat.size(); ++i) {
        if (prefixFormat[i] == '%' && i + 1 < prefixFormat.size()) {
            if (prefixFormat[i + 1] == 'd') {
                result += std::to_string(index);
                ++i;
                continue;
            }
            if (prefixFormat[i + 1] == '%') {
                result += '%';
                // Stepping over the second sign keeps "%%d" from being taken as the index; it
                // yields "%d".
                ++i;
                continue;
            }
        }
        result += prefixFormat[i];
    }
    return result + name[index];
}

std::string CNLSEParameter::GetUnit(int index) const {
    if (!InRange(index)) return "unknown index";
    if (IsDecibelRow(index)) return IsDecibelSwitchOn(index) ? "dB/m" : "1/m";
    return unit[index];
}

std::string& CNLSEParameter::NolmFile(int slot) {
    return const_cast<std::string&>(static_cast<const CNLSEParameter&>(*this).NolmFile(slot));
}

const std::string& CNLSEParameter::NolmFile(int slot) const {
    switch (slot) {
        case 0:
            return NLSE_NOLM_FILE_01;
        case 1:
            return NLSE_NOLM_FILE_02;
        case 2:
            return NLSE_NOLM_FILE_03;
        case 3:
            return NLSE_NOLM_FILE_04;
        // Slot 4 ends here, and so does a slot out of range, negative ones included.
        default:
            return NLSE_NOLM_FILE_05;
    }
}

// ---- Derived quantities ----

double CNLSEParameter::GetGamma(const CDataArrayComplex& field) {
    const double d = GetModeFieldDiameter(false);
    const double area = d * kQuarterPiSquareMicron * d;
    const double nu0 = field.sample_axis.GetFrequencyNull();
    // NaN never compares equal to 0, so it needs its own test. Both cases return before the
    // division.
    if (area == 0.0 || std::isnan(area)) return 0.0;
    const double n2 = EvaluateIntoCache(kRowN2);
    // This is 2 pi nu0 n2 / (c A). With nu0 = 2.828e14 Hz, n2 = 3.2e-20 m²/W and a diameter of 10
    // µm it gives about 2.415e-3 1/(W m).
    return 2.0 * nu0 * n2 * kPiOverSpeedOfLight / area;
}

double CNLSEParameter::GetModeFieldDiameter(bool useCache) {
    // In this mode the beam replaces the row, and the cache flag has no effect.
    if (NLSE_USE_BPM) {
        // Twice the beam radius sqrt(lambda / (pi |Im(1/q)|)), in µm.
        const double a = beam.q_real;
        const double b = beam.q_imag;
        // The quotient in fabs is the size of Im(1/q). For a = 0, b = pi and a wavelength of 1e-6
        // m the radius is 1e-3 m and the result 2000 µm.
        return 2000000.0 * std::sqrt(beam.wavelength / std::fabs(b / (a * a + b * b)) * kInversePi);
    }
    return useCache ? value[kRowModeFieldDiameter] : EvaluateIntoCache(kRowModeFieldDiameter);
}

// A null field counts as a window of 0 and gives a length of 0. A window of 1e-11 s with an index
// of 2.11 gives about 1.42e-3 m.
double CNLSEParameter::GetLLERoundTripLength(const CDataArrayComplex* field, bool useCache) {
    const double n = useCache ? value[kRowLleIndex] : EvaluateIntoCache(kRowLleIndex);
    return GetTimeWindowOf(field) * kSpeedOfLight / n;
}

double CNLSEParameter::GetTimeWindowOf(const CDataArrayComplex* field) {
    return field ? field->sample_axis.time_intervall : 0.0;
}

double CNLSEParameter::GetSamSaturationEnergy() {
    // A spot of 10 µm and a fluence of 80 µJ/cm² give about 0.0628 nJ.
    const double spot = EvaluateIntoCache(kRowSamFocalSpot);
    const double fluence = EvaluateIntoCache(kRowSamSaturationFluence);
    // nJ of a fluence in µJ/cm² over a disc of the spot diameter in µm; the constant is kept as
    // stored results were computed with it.
    return spot * spot * fluence * 7.8539815e-6;
}

void CNLSEParameter::UpdateSaturationEnergy(double /*centreWavelengthNm*/) {
    const double d = GetModeFieldDiameter(false);
    const double area = d * kQuarterPiSquareMicron * d;
    // A diameter of 10 µm has an area of 7.854e-11 m², so the result is 0.7854 times
    // NLSE_GAIN_EPS_SAT before it is cut to four digits.
    NLSE_SATURATION_ENERGY = area * NLSE_GAIN_EPS_SAT * 1e10;
    TruncateToSignificantDigits(NLSE_SATURATION_ENERGY, 4);
    if (area != 0.0 && !std::isnan(area)) EvaluateIntoCache(kRowN2);
}

// Besides the type, only the fields of the chosen model are set here, so a reused model can still
// hold fields from an earlier call.
void CNLSEParameter::GetDispersionModel(CDispersionModel& model) {
    const auto copyGlass = [&] {
        model.sellmeier_a = NLSE_SELLMEIER_A;
        model.sellmeier_b = {NLSE_SELLMEIER_B1, NLSE_SELLMEIER_B2, NLSE_SELLMEIER_B3};
        model.sellmeier_c = {NLSE_SELLMEIER_C1, NLSE_SELLMEIER_C2, NLSE_SELLMEIER_C3};
    };
    switch (NLSE_TYPE_OF_DISPERSION) {
        case CDispersionModel::kSellmeier:
            copyGlass();
            model.type = CDispersionModel::kSellmeier;
            break;
        case CDispersionModel::kPhotonicCrystalFiber:
            copyGlass();
            model.pitch = EvaluateIntoCache(kRowPcfPitch);
            model.air_hole_diameter = EvaluateIntoCache(kRowPcfHoleDiameter);
            model.type = CDispersionModel::kPhotonicCrystalFiber;
            break;
        case CDispersionModel::kHollowCore:
            model.gas_t = NLSE_T_HC_GAS;
            model.gas_p = NLSE_P_HC_GAS;
            model.wall_thickness = NLSE_THICKNESS_HC_GAS;
            model.core_radius = NLSE_R_HC_GAS;
            model.gas_b = {NLSE_SELLMEIER_B1_HC_GAS, NLSE_SELLMEIER_B2_HC_GAS, NLSE_SELLMEIER_B3_HC_GAS};
            model.gas_c = {NLSE_SELLMEIER_C1_HC_GAS, NLSE_SELLMEIER_C2_HC_GAS, NLSE_SELLMEIER_C3_HC_GAS};
            model.gas_t0 = NLSE_SELLMEIER_T0_HC_GAS;
            model.gas_p0 = NLSE_SELLMEIER_P0_HC_GAS;
            model.type = CDispersionModel::kHollowCore;
            break;
        // A setting that matches none of the cases above is treated as a Taylor expansion.
        default: {
            model.type = CDispersionModel::kTaylor;
            const double beta3 = EvaluateIntoCache(kRowBeta3);
            const double beta2 = EvaluateIntoCache(kRowBeta2);
            // The position is the order of the coefficient, from 0 to 14. Orders 2 and 3 come from
            // rows and may be formulas; the others are typed settings or the fixed 0.
            const std::array<double, CDispersionModel::kTaylorOrders> coefficients = {
                0.0,         NLSE_BETA1,  beta2,       beta3,       NLSE_BETA4,
                NLSE_BETA5,  NLSE_BETA6,  NLSE_BETA7,  NLSE_BETA8,  NLSE_BETA9,
                NLSE_BETA10, NLSE_BETA11, NLSE_BETA12, NLSE_BETA13, NLSE_BETA14};
            model.SetTaylorCoefficients(NLSE_DISPERSION_TAYLOR_WAVELENGTH * 1e-9, NLSE_DISPERSION_LIMIT_BLUE,
                                        NLSE_DISPERSION_LIMIT_RED, coefficients);
            break;
        }
    }
}

}  // namespace lumivo
