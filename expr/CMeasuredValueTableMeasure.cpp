// Measuring a field into the table: energy, widths, moments, peak powers, spectral values, the
// autocorrelation, the theory lengths of the element and the polarisation state.
//
// Quantities that have no value for an empty or dark field (a width ratio of two zero widths, a peak
// power of no energy) are given as 0 rather than as the NaN of 0/0, so that the recorded series and
// the formulas built on them stay usable.

#include <algorithm>
#include <cmath>

#include "AxisScaling.h"
#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "CommonUtilities.h"
#include "FieldDifference.h"
#include "MeasuredRows.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"

namespace lumivo {

namespace {

constexpr int kRateEquationElement = 4;  // NLSE_TYPE_OF_PROPAGATION of a rate-equation gain element
constexpr double kInversePi = 0.3183098861837907;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Peak power over E / FWHM of a Gaussian and of a sech² pulse.
constexpr double kGaussPeakFactor = 0.9394372786996513;
constexpr double kSechPeakFactor = 0.8813735870195429;

bool IsZeroOrNaN(double x) { return x == 0.0 || std::isnan(x); }

// a / b, or 0 when the divisor is 0 or not a number: the ratio of two widths of a dark field.
double RatioOrZero(double a, double b) { return IsZeroOrNaN(b) ? 0.0 : a / b; }

// Position p (pump 0) of a pump-power matrix, when the matrix holds that position.
bool HoldsPosition(const CMapBuffer& m, int p) {
    return m.m_data != nullptr && m.m_height >= 1 && p >= 0 && p < m.m_width;
}

// Pump powers of pump 1 at the start and at the end of a rate-equation element. The end is the last
// position of the forward matrix; each matrix is read only where it holds data, so rows of a missing
// or narrower matrix keep their values.
void MeasurePumpPowers(const CNLSEParameter& set, CMeasuredValueTable::Rows<double>& value) {
    const CMapBuffer& forward = set.pump_power_forward;
    const CMapBuffer& backward = set.pump_power_backward;
    const int last = forward.m_data != nullptr ? forward.m_width - 1 : -1;

    const bool forwardStart = HoldsPosition(forward, 0);
    const bool backwardStart = HoldsPosition(backward, 0);
    const bool forwardEnd = HoldsPosition(forward, last);
    const bool backwardEnd = HoldsPosition(backward, last);

    if (forwardStart) value[kPumpForwardStart] = forward.At(0, 0);
    if (forwardEnd) value[kPumpForwardEnd] = forward.At(last, 0);
    if (backwardStart) value[kPumpBackwardStart] = backward.At(0, 0);
    if (backwardEnd) value[kPumpBackwardEnd] = backward.At(last, 0);
    if (forwardStart && backwardStart)
        value[kPumpTotalStart] = value[kPumpBackwardStart] + value[kPumpForwardStart];
    if (forwardEnd && backwardEnd) value[kPumpTotalEnd] = value[kPumpBackwardEnd] + value[kPumpForwardEnd];
}

struct Moments {
    double mean = 0.0;
    double m2 = 0.0;
    double m3 = 0.0;
    double m4 = 0.0;
};

// Intensity-weighted moments on the array's axis in its present mode. An array without samples has
// no axis to take the middle of (its frequency range is not even finite): all four are 0.
Moments MomentsOf(CDataArrayComplex& array) {
    Moments m;
    if (array.GetSize() > 0) array.GetMoments(m.mean, m.m2, m.m3, m.m4);
    return m;
}

// Two empty fields do not differ; the difference measure itself gives 0/0 for them.
double FieldChange(const CDataArrayComplex& field, const CDataArrayComplex& other) {
    if (field.GetSize() == 0 && other.GetSize() == 0) return 0.0;
    return RmsFieldDifference(field, other);
}

}  // namespace

void CMeasuredValueTable::MeasureAll(CDataArrayComplex& field, CDataArrayComplex& spectrum,
                                     const CDataArrayComplex* memory_field, CNLSEParameter* set,
                                     const CPropagationPosition* position, bool update_statistics,
                                     const CKnownFieldDerivatives* known) {
    if (position) {
        value[kCurrentPosition] = position->current_distance;
        value[kAccumulatedDistance] = position->accumulated_distance;
        this->position = *position;
    }
    if (update_statistics) field.UpdateStatistics();
    const bool empty = field.GetSize() == 0;

    const double maxPhase = known ? known->max_unwrapped_phase : field.GetMaxUnwrappedPhase();

    if (known == nullptr) {
        spectrum = field;
        spectrum.SwapHalves();
        spectrum.TimeToFrequency(false);
        spectrum.sample_axis.SwitchToFrequency();
        spectrum.UpdateStatistics();
    }

    const double spectralMaxPhase = spectrum.GetMaxUnwrappedPhase();

    // The autocorrelation's widths are taken on its rescaled axis (engineering exponent), so that they
    // do not depend on the display exponent the field's time mode happens to carry.
    CDataArrayComplex ac;
    if (known != nullptr && known->autocorrelation != nullptr) {
        // The known samples and statistics on the field's axes, as a copy of the field would have them.
        ac = *known->autocorrelation;
        ac.sample_axis = field.sample_axis;
        ac.value_axis = field.value_axis;
        ac.sample_axis.SwitchToTime();
    } else {
        ac = field;
        ac.ToAutocorrelation();
    }
    ac.sample_axis.Rescale(false);
    RescaleAndStoreOptions(ac.sample_axis);

    if (set) {
        const CGaussianBeam& beam = set->beam;
        const double qr = beam.q_real;
        const double qi = beam.q_imag;
        value[kBeamDiameter] =
            2.0 * std::sqrt(beam.wavelength / std::fabs(qi / (qr * qr + qi * qi)) * kInversePi);
        if (set->NLSE_TYPE_OF_PROPAGATION == kRateEquationElement) MeasurePumpPowers(*set, value);
    }

    field.sample_axis.SwitchToTime();
    previous_field.sample_axis.SwitchToTime();
    value[kChangeToPrevious] = FieldChange(field, previous_field);
    value[kIntensityChangeToPrevious] = SymmetricIntensityDifference(field, previous_field);
    previous_field = field;
    value[kChangeToMemory] = memory_field ? FieldChange(field, *memory_field) : 0.0;

    const double dt = std::fabs(field.sample_axis.GetValue(0) - field.sample_axis.GetValue(1));

    const double energy = field.power_sum;
    value[kEnergy] = energy;
    value[kRepetitionRate] = field.repetition_rate;
    value[kAveragePower] = energy * field.repetition_rate;

    const double f0 = field.sample_axis.GetFrequencyNull();
    value[kCentreWavelength] = FrequencyToWavelength(f0);

    double left = 0.0;
    double right = 0.0;
    const double fwhm = field.GetFwhm(left, right);
    value[kFwhm] = fwhm;

    const Moments temporal = MomentsOf(field);
    value[kCentreOffset] = temporal.mean;
    value[kRmsWidth] = std::sqrt(temporal.m2);
    if (!IsZeroOrNaN(temporal.m2)) {
        value[kSkewness] = temporal.m3 / std::pow(temporal.m2, 1.5);
        value[kKurtosis] = temporal.m4 / (temporal.m2 * temporal.m2) - 3.0;
    } else {
        value[kSkewness] = 0.0;
        value[kKurtosis] = 0.0;
    }

    value[kPhotonNumber] = spectrum.GetPhotonNumber();

    spectrum.sample_axis.SwitchToFrequency();
    const Moments spectral = MomentsOf(spectrum);
    const double mu = spectral.mean;
    const double v = spectral.m2;
    const double sigma = std::sqrt(v);
    if (empty) {
        // No spectrum: no offset and no width (c/0 - c/0 otherwise).
        value[kSpectralOffset] = 0.0;
        value[kSpectralRmsM] = 0.0;
    } else {
        value[kSpectralOffset] = FrequencyToWavelength(mu) - FrequencyToWavelength(f0);
        value[kSpectralRmsM] = FrequencyToWavelength(mu - sigma) - FrequencyToWavelength(mu + sigma);
    }
    value[kSpectralRmsHz] = sigma;
    if (!IsZeroOrNaN(v)) {
        value[kSpectralKurtosis] = spectral.m4 / (v * v) - 3.0;
        value[kSpectralSkewness] = spectral.m3 / std::pow(v, 1.5);
    } else {
        value[kSpectralKurtosis] = 0.0;
        value[kSpectralSkewness] = 0.0;
    }

    double nu1 = 0.0;
    double nu2 = 0.0;
    const double spectralFwhm = spectrum.GetFwhm(nu1, nu2);
    const double spectralFwhmM = FrequencyToWavelength(nu1) - FrequencyToWavelength(nu2);
    value[kSpectralFwhmHz] = std::isfinite(spectralFwhm) ? spectralFwhm : 0.0;
    // An edge at or below zero frequency (a frequency window that reaches it) has no wavelength.
    value[kSpectralFwhmM] = nu1 > 0.0 && std::isfinite(spectralFwhmM) ? spectralFwhmM : 0.0;

    // Zero energy has zero peak power, whatever T0 says.
    value[kTheoryP0] = energy == 0.0 ? 0.0 : energy * peak_power_factor * (0.5 / value[kTheoryT0]);

    if (!IsZeroOrNaN(fwhm)) {
        value[kPeakPowerFwhm] = energy / fwhm;
        value[kPeakPowerGauss] = kGaussPeakFactor / fwhm * energy;
        value[kPeakPowerSech] = kSechPeakFactor / fwhm * energy;
    } else {
        value[kPeakPowerFwhm] = 0.0;
        value[kPeakPowerGauss] = 0.0;
        value[kPeakPowerSech] = 0.0;
    }

    // A dark or empty field has no peak power (the cached peak of an empty field that was never
    // updated is a placeholder, and its sample spacing is not one).
    value[kPeakPowerSample] = empty || field.max_abs == 0.0 ? 0.0 : field.max_abs * field.max_abs / dt;

    value[kTimeBandwidthProduct] = fwhm * value[kSpectralFwhmHz];

    value[kMaxPhase] = maxPhase;
    value[kSpectralMaxPhase] = spectralMaxPhase;

    value[kAutocorrelationFwhm] = ac.GetFwhm(left, right);
    ac.sample_axis.SwitchToTime();
    value[kAutocorrelationRms] = std::sqrt(MomentsOf(ac).m2);

    value[kQualityTime] = RatioOrZero(fwhm, value[kRmsWidth]) * 0.5;
    value[kQualitySpectrum] = RatioOrZero(value[kSpectralFwhmHz], value[kSpectralRmsHz]) * 0.5;

    value[kTheoryS] = fwhm > 0.0 ? 1.0 / (f0 * kTwoPi * value[kTheoryT0]) : 0.0;

    value[kDataPoints] = field.GetSize();
    value[kChangeRms] = 0.0;

    if (set) {
        const double beta2 = set->GetValue(kRowBeta2);
        const double beta3 = set->GetValue(kRowBeta3);
        const double gamma = set->GetGamma(field);
        const double t0 = value[kTheoryT0];
        const double p0 = value[kTheoryP0];

        value[kDispersionLength] = 1e24 / std::fabs(beta2) * t0 * t0;
        value[kThirdOrderDispersionLength] = 1e36 / std::fabs(beta3) * std::pow(std::fabs(t0), 3.0);
        value[kNonlinearLength] = 0.0;
        if (!IsZeroOrNaN(gamma) && !IsZeroOrNaN(p0)) value[kNonlinearLength] = (1.0 / gamma) / p0;
        // Without a dispersion length there is no soliton order (0/0 when the nonlinear length is 0
        // too); a zero nonlinear length alone gives an infinite order, shown as "none".
        value[kSolitonOrder] = value[kDispersionLength] == 0.0
                                   ? 0.0
                                   : std::sqrt(value[kDispersionLength] / value[kNonlinearLength]);

        // A field without power has soliton order 0, also when its spectral width is 0.
        const double nonlinearity = gamma * value[kPeakPowerFwhm];
        const auto solitonOrder = [&](double bandwidth) {
            if (nonlinearity == 0.0) return 0.0;
            const double inverse = 1.0 / bandwidth;
            return std::sqrt(nonlinearity * inverse * inverse / std::fabs(beta2) * 1e24);
        };
        value[kSolitonOrderRms] = solitonOrder(value[kSpectralRmsHz]);
        value[kSolitonOrderFwhm] = solitonOrder(value[kSpectralFwhmHz]);
    }
}

void CMeasuredValueTable::SetPolarization(double index, double steps, double s0, double s1, double s2,
                                          double s3) {
    if (index >= 0.0) value[kIndex] = index;
    if (steps >= 0.0) value[kSteps] = steps;

    double dop = 0.0;
    if (!IsZeroOrNaN(s0)) {
        double p = std::sqrt(s1 * s1 + s2 * s2 + s3 * s3) / s0;
        if (p < 1e-10) p = 0.0;
        dop = std::isnan(p) ? 1.0 : std::min(p, 1.0);
    }
    value[kDegreeOfPolarization] = dop;

    // Orientation and ellipticity angles are halves of the Stokes vector's longitude and latitude on
    // the Poincaré sphere. On the s2 axis (s1 = 0) the orientation is ±45°, at the poles (h = 0,
    // circular light) the ellipticity angle is ±45°; with no polarised part in that plane both are 0.
    double g = 0.0;
    if (s1 != 0.0 && !std::isnan(s1))
        g = 0.5 * std::atan(s2 / s1);
    else if (s1 == 0.0 && s2 != 0.0 && !std::isnan(s2))
        g = std::copysign(0.25 * kPi, s2);
    const double h = std::sqrt(s1 * s1 + s2 * s2);
    double l = 0.0;
    if (h > 0.0)
        l = 0.5 * std::atan(s3 / h);
    else if (h == 0.0 && s3 != 0.0 && !std::isnan(s3))
        l = std::copysign(0.25 * kPi, s3);

    const double gDeg = g * kDegreesPerRadian;
    value[kMaxTilt] = s1 < 0.0 ? gDeg + 90.0 : gDeg;
    value[kTilt] = gDeg;
    value[kEllipticity] = std::tan(l);
}

void CMeasuredValueTable::SetInversionAndHeatLoad(double inversion, double heat_load) {
    value[kInversion] = inversion;
    value[kHeatLoad] = heat_load;
}

}  // namespace lumivo
