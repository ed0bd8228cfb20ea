// The preparation of an element for a field: the spectral arrays that the propagation reads, the
// linear operator D of the Runge-Kutta step, the Gaussian beam's start, the Raman arrays shown by the
// dialogs, and the drive of a driven cavity.

#include "ElementSetup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CDataArrayComplex.h"
#include "CDispersionModel.h"
#include "CNLSEParameter.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"

namespace lumivo {

namespace {

constexpr double kInverseSpeedOfLight = 3.3356409519815204e-9;
constexpr double kTwoPiOverC = 2.0958450219516816e-8;
constexpr double kFourLnTwo = 2.772588722239781;
constexpr double kAsymmetricSlope = 0.5194805194805194;
constexpr double kAsymmetricSech = 4.536611111111111;

// Absolute frequency of spectral sample k, the frequency axis value f0 + (k − n/2)/(n·dt).
double SpectralFrequency(const CDataAxisTimeFrequency& axis, int n, int k) {
    const double dt = axis.GetTimeStep();
    return axis.GetFrequencyNull() + static_cast<double>(k - n / 2) / (static_cast<double>(n) * dt);
}

// The array on the field's grid: its size and sample axis, every sample 0.
void PrepareOnGrid(CDataArrayComplex& array, const CDataArrayComplex& field) {
    if (array.GetSize() != field.GetSize()) array.SetSize(field.GetSize());
    array.sample_axis = field.sample_axis;
    array.Clear();
}

void MakeEmpty(CDataArrayComplex& array) {
    array.SetSize(2);
    array.Clear();
}

double RealOrZero(const CDataArrayComplex& array, int n, int k) {
    return array.GetSize() == n ? array.GetReal(k) : 0.0;
}

// The Raman response h_R(t) of fused silica (t in fs), the default response of every element:
// StepT(t)·((12.2² + 32²)/12.2/32²·exp(−t/32)·sin(t/12.2)). Zero before t = 0 and wherever the
// product is not finite, as the expression evaluates there.
double DefaultRamanResponse(double t) {
    if (!(t >= 0.0)) return 0.0;
    const double tau1 = 12.2;
    const double tau2 = 32.0;
    const double value =
        (tau1 * tau1 + tau2 * tau2) / tau1 / (tau2 * tau2) * std::exp(-t / tau2) * std::sin(t / tau1);
    return std::isfinite(value) ? value : 0.0;
}

// The Raman response on the time grid and the two spectra derived from it.
void BuildRamanArrays(CNLSEParameter& p, const CDataArrayComplex& field) {
    const int n = field.GetSize();
    const double dt = field.sample_axis.GetTimeStep();
    const double f0 = field.sample_axis.GetFrequencyNull();

    CDataArrayComplex& response = p.raman_time;
    PrepareOnGrid(response, field);
    response.sample_axis.SwitchToTime();
    for (int i = 0; i < n; ++i)
        response.SetReal(i, DefaultRamanResponse(static_cast<double>(i - n / 2) * dt * 1e15));
    response.Scale(1e15);

    const double rootN = std::sqrt(static_cast<double>(n));
    const double fraction = p.GetValue(kRowRamanFraction);

    CDataArrayComplex& gain = p.raman_spectrum;
    gain = response;
    gain.Scale(rootN * dt);
    gain.TimeToFrequency(true);
    gain.sample_axis.SwitchToFrequency();

    CDataArrayComplex& responseSpectrum = p.raman_kernel;
    responseSpectrum = response;
    responseSpectrum.Scale(fraction);
    responseSpectrum.TimeToFrequency(true);
    responseSpectrum.sample_axis.SwitchToFrequency();
    responseSpectrum.Scale(dt * n);
    responseSpectrum.Scale(1.0 / rootN);
    for (int k = 0; k < n; ++k) responseSpectrum.AddReal(k, 1.0 - fraction);

    gain.Scale(f0 * 2.0 * p.GetValue(kRowN2) * fraction * kTwoPiOverC);
    gain.UpdateStatistics();
    responseSpectrum.UpdateStatistics();
}

// The spectrum of the Raman-delayed intensity response of the field, for display.
void BuildRamanProduct(CNLSEParameter& p, const CDataArrayComplex& field) {
    const int n = field.GetSize();
    // The product needs the response on this grid.
    if (p.raman_time.GetSize() != n) {
        MakeEmpty(p.raman_term);
        return;
    }
    const double dt = field.sample_axis.GetTimeStep();
    const double f0 = field.sample_axis.GetFrequencyNull();

    CDataArrayComplex product(field);
    product.TimeToFrequency(false);
    CDataArrayComplex conjugate(product);
    conjugate.Conjugate();
    product.Multiply(conjugate);
    product.Scale(1.0 / (dt * std::sqrt(static_cast<double>(n))));
    product.FrequencyToTime(true);
    product.Multiply(p.raman_time);
    product.TimeToFrequency(true);
    product.sample_axis.SwitchToFrequency();

    const double diameter = p.GetModeFieldDiameter(false) * 1e-6;
    const double area = 4.0 * kPi * diameter * diameter;
    if (area > 0.0) {
        product.Scale(p.GetValue(kRowRamanFraction) * p.GetValue(kRowN2) * f0 * 4.0 * kPi *
                      kInverseSpeedOfLight / area);
        p.raman_term = product;
    } else {
        MakeEmpty(p.raman_term);
    }
}

// Absorption and emission cross sections of a rate-equation element on the field's wavelength grid.
void BuildCrossSections(CNLSEParameter& p, const CDataArrayComplex& field) {
    const int n = field.GetSize();
    CDataArrayComplex& array = p.cross_section_array;
    PrepareOnGrid(array, field);
    array.sample_axis.SwitchToWavelength();
    for (int i = 0; i < n; ++i) {
        const double lambdaNm = kSpeedOfLight / SpectralFrequency(field.sample_axis, n, i) * 1e9;
        array.SetValue(i, p.cross_section.GetAbsorption(lambdaNm, -1),
                       p.cross_section.GetEmission(lambdaNm, -1));
    }
}

void BuildGain(CNLSEParameter& p, const CDataArrayComplex& field) {
    CDataArrayComplex& gain = p.gain_spectrum;
    PrepareOnGrid(gain, field);
    if (p.NLSE_USE_GAIN_FILE) {
        gain.sample_axis.SwitchToWavelength();
        // An unreadable file leaves the profile at 0.
        gain.LoadAsciiSpectrum(p.NLSE_GAIN_FILE);
        p.SetExpression(kRowGain, "1.0");
        return;
    }
    ComputeSpectralShape(gain, p.NLSE_GAIN_SHAPE, p.NLSE_GAIN_CENTER, p.NLSE_GAIN_WIDTH, 1.0);
    ComputeSpectralShape(gain, p.NLSE_GAIN_SHAPE2, p.NLSE_GAIN_CENTER2, p.NLSE_GAIN_WIDTH2,
                         p.NLSE_GAIN_RATIO_TO_FIRST_PEAK);
    gain.Scale(p.GetValue(kRowGain));
}

double ShapeValue(int type, double lambda, double lambdaLow, double lambdaHigh, double x, double delta) {
    switch (type) {
        case 1:
            return (lambdaLow < lambda && lambda < lambdaHigh) ? 1.0 : 0.0;
        case 2:
            return (delta / kPi) / (x * x + delta * delta);
        case 3:
            return std::max(0.0, 1.0 - 2.0 * x * x / (delta * delta));
        case 4:
        case 5:
        case 6:
        case 7: {
            const double u = kFourLnTwo * x * x / (delta * delta);
            if (type == 4) return std::exp(-u);
            if (type == 5) return std::exp(-u * u);
            const double u4 = u * u * u * u;
            return type == 6 ? std::exp(-u4) : std::exp(-u4 * u4);
        }
        case 8:
            if (x >= 0.0) {
                const double r = 1.0 + 2.0 * x * kAsymmetricSlope / delta;
                return 1.0 / (r * r);
            }
            return 1.0 / std::cosh(kAsymmetricSech * x / delta);
        case 9:
            if (x > 0.0) return 1.0 / std::cosh(kAsymmetricSech * std::fabs(x) / delta);
            {
                const double r = 1.0 + 2.0 * std::fabs(x) * kAsymmetricSlope / delta;
                return 1.0 / (r * r);
            }
        default:
            return 1.0;
    }
}

// Scales the array so that its largest real part becomes peak; not when that part is 0 or NaN.
void ScaleLargestRealTo(CDataArrayComplex& array, double peak) {
    array.UpdateStatistics();
    const double largest = array.max_real;
    if (largest != 0.0 && !std::isnan(largest)) array.Scale(peak / largest);
}

}  // namespace

void ComputeSpectralShape(CDataArrayComplex& array, int type, double centreNm, double widthNm, double peak) {
    const int n = array.GetSize();
    if (n < 1) return;
    const CDataArrayComplex previous(array);
    array.Clear();
    array.sample_axis.SwitchToWavelength();

    const double lambdaLow = (centreNm - widthNm / 2.0) * 1e-9;
    const double lambdaHigh = (centreNm + widthNm / 2.0) * 1e-9;
    const double centreFrequency = kSpeedOfLight / (centreNm * 1e-9);
    const double delta = std::fabs(kSpeedOfLight / lambdaLow - kSpeedOfLight / lambdaHigh);
    for (int i = 0; i < n; ++i) {
        const double f = SpectralFrequency(array.sample_axis, n, i);
        const double value =
            ShapeValue(type, kSpeedOfLight / f, lambdaLow, lambdaHigh, f - centreFrequency, delta);
        array.SetReal(i, value);
    }
    ScaleLargestRealTo(array, peak);
    for (int i = 0; i < n; ++i) array.AddReal(i, previous.GetReal(i));
    ScaleLargestRealTo(array, 1.0);
}

void UpdateSaturationEnergyForField(CNLSEParameter& parameters, const CDataArrayComplex& field) {
    parameters.UpdateSaturationEnergy(kSpeedOfLight / field.sample_axis.GetFrequencyNull() * 1e9);
}

size_t SafeStringLength(const char* text) {
    return text == nullptr ? 0 : std::char_traits<char>::length(text);
}

void CNLSEParameter::PreparePropagation(const CDataArrayComplex* field, const CDataArrayComplex* secondField,
                                        bool buildGain, bool rebuildDispersion, bool buildRaman,
                                        bool buildRamanProduct, bool keepSubElements) {
    if (field == nullptr) return;
    if (!keepSubElements) LoadNOLMSubElements();

    // The propagation leaves out beta3 and the Taylor terms above it (BuildLinearOperator), without
    // touching what the user entered for them.

    const double lambda = kSpeedOfLight / field->sample_axis.GetFrequencyNull() * 1e9 * 1e-9;
    beam.Start(lambda, GetValue(kRowBpmInitialBeamDiameter), GetValue(kRowBpmInitialPhaseFrontRadius));

    // The Raman response is the default one whatever NLSE_HR holds; the setting stays as entered.
    if (buildRaman) {
        BuildRamanArrays(*this, *field);
    } else {
        MakeEmpty(raman_spectrum);
        MakeEmpty(raman_term);
        MakeEmpty(raman_time);
    }
    if (buildRamanProduct) BuildRamanProduct(*this, *field);

    const double window = field->sample_axis.time_intervall;
    PrepareOnGrid(loss_array, *field);
    loss_array.sample_axis.SwitchToFrequency();
    double loss = -GetValue(kRowLoss);
    if (NLSE_LLE) loss -= GetValue(kRowLleTransmission) / (kSpeedOfLight * window);
    for (int k = 0; k < loss_array.GetSize(); ++k) loss_array.SetReal(k, loss);

    if (NLSE_TYPE_OF_PROPAGATION == 4) BuildCrossSections(*this, *field);

    if (buildGain)
        BuildGain(*this, *field);
    else
        PrepareOnGrid(gain_spectrum, *field);

    PrepareOnGrid(filter_transfer, *field);
    filter_transfer.sample_axis.SwitchToWavelength();
    // An unreadable filter file leaves the filter at 0.
    filter_transfer.LoadAsciiSpectrumWithPhase(NLSE_CUSTOM_FILTER_FILENAME);

    BuildLinearOperator(field, secondField, rebuildDispersion, true);

    if (NLSE_LLE) {
        MakeInjectionPulse(lle_drive, *field);
        lle_drive.Scale(std::sqrt(GetValue(kRowLleTransmission)) / (kSpeedOfLight * window));
    }
}

void CNLSEParameter::BuildLinearOperator(const CDataArrayComplex* field,
                                         const CDataArrayComplex* /*secondField*/, bool rebuildDispersion,
                                         bool assemble) {
    if (field == nullptr) return;
    const int n = field->GetSize();
    const CDataAxisTimeFrequency& axis = field->sample_axis;

    if (rebuildDispersion) {
        PrepareOnGrid(beta_array, *field);
        beta_array.sample_axis.SwitchToFrequency();
        if (NLSE_DISPERSION) {
            CDispersionModel model;
            GetDispersionModel(model);
            // The propagation takes the Taylor model with beta1 and beta2 only.
            if (model.type == CDispersionModel::kTaylor)
                for (int order = 3; order < CDispersionModel::kTaylorOrders; ++order) model.beta[order] = 0.0;
            const double omega0 = 2.0 * kPi * axis.GetFrequencyNull();
            const bool removeGroupDelay = NLSE_FORCE_RETARDED_TIME_FRAME != 0;
            for (int k = 0; k < n; ++k) {
                const double omega = 2.0 * kPi * SpectralFrequency(axis, n, k);
                const double beta = model.Beta(omega, omega0, false, removeGroupDelay);
                beta_array.SetReal(k, std::isfinite(beta) ? beta : 0.0);
            }
        }
    }

    if (assemble) {
        double gainFactor = 1.0;
        if (NLSE_SATURABLE_GAIN) {
            const double* samples = field->GetSamples();
            double energy = 0.0;
            for (int k = 0; k < 2 * n; ++k) energy += samples[k] * samples[k];
            const double saturation = GetValue(kRowGainSaturation);
            gainFactor = 1.0 / (energy / saturation + 1.0);
            if (saturation <= 0.0 || !std::isfinite(gainFactor)) gainFactor = 0.0;
        }
        PrepareOnGrid(operator_d, *field);
        operator_d.sample_axis.SwitchToFrequency();
        for (int k = 0; k < n; ++k) {
            const double re =
                0.5 * RealOrZero(loss_array, n, k) + 0.5 * gainFactor * RealOrZero(gain_spectrum, n, k);
            operator_d.SetValue(k, re, RealOrZero(beta_array, n, k));
        }
    }
}

double CNLSEParameter::GetStepLength() {
    int steps = GetIntValue(kRowSteps);
    if (steps <= 0) steps = 0;
    double length = 0.0;
    if (!NLSE_USE_BPM)
        length = GetValue(kRowFiberLength);
    else if (NLSE_USE_BPM_INITIAL_FOCUSING)
        length = GetValue(kRowBpmDistance) * GetValue(kRowBpmPasses) + GetValue(kRowBpmInitialDistance);
    else
        length = GetValue(kRowBpmDistance) * GetValue(kRowBpmPasses);
    // 0 steps give an infinite step; the solver refuses such an element (CheckStepCount).
    return length / steps;
}

}  // namespace lumivo
