#include "PulseCreation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "CArchive.h"
#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "CommonUtilities.h"
#include "FieldArchive.h"
#include "NumberText.h"
#include "ParameterRows.h"
#include "PhysicalConstants.h"
#include "RandomNumbers.h"
#include "SafeConvert.h"
#include "UiServices.h"

namespace lumivo {

namespace {

// 4 ln 2: a Gaussian amplitude exp(-2 ln 2 t²/tau²) has the intensity FWHM tau.
constexpr double kGaussExponent = 1.3862943611198906;
// 2 acosh(sqrt 2) / 1e-12: the sech argument per second for a duration given in ps (FWHM tau).
constexpr double kSechScalePerPs = 1762747174039.086;
// T0 / FWHM of a sech² pulse.
constexpr double kSechT0PerFwhm = 0.5672963285532555;
// The spectral widths of the spectral shapes that give a pulse of about the FWHM tau.
constexpr double kParabolicSpectrumWidth = 1.866284451610977;
constexpr double kRectSpectrumHalfWidth = 0.444;
// (2 pi)²/2 · 1e-30 and (2 pi)³/6 · 1e-45: GDD omega²/2 and TOD omega³/6 for fs² and fs³ over nu in Hz.
constexpr double kChirpPerFs2 = 1.9739208802178717e-29;
constexpr double kCubicChirpPerFs3 = 4.1341702240399753e-44;
// 2 pi / 32767: the phase step of the noise's random integers.
constexpr double kNoisePhaseStep = 0.00019175345033660654;

// Puts field's samples onto n points over the same time window and centre frequency, by linear
// interpolation (AddResampled), so that a pulse read with another sample count keeps its shape.
void ResampleToPoints(CDataArrayComplex& field, int n) {
    if (field.GetSize() == n) return;
    CDataArrayComplex source(field);
    source.sample_axis.SwitchToTime();
    field.SetSize(n);
    field.sample_axis.SetTimeWindow(n, source.sample_axis.time_intervall,
                                    source.sample_axis.GetFrequencyNull());
    field.Clear();
    field.AddResampled(source);
}

// Reads the first field of an older project archive; false (field untouched) when it cannot.
bool ReadFieldPairFile(const std::string& path, CDataArrayComplex& field) {
    CFileStream stream;
    if (!stream.Open(path, CFileStream::Mode::Read)) return false;
    CArchive archive(stream, CArchive::load);
    CDataArrayComplex first(field);
    CDataArrayComplex second;
    int32_t useSecond = 0;
    std::string version;
    std::string folder;
    try {
        if (SerializeFieldPair(archive, path, useSecond, &first, &second, false, version, folder))
            return false;
    } catch (const CArchiveException&) {
        return false;
    }
    if (first.GetSize() < 1) return false;
    field = first;
    return true;
}

// exp(x) is exactly 0 below this and infinite above its negative: the wings of a pulse need not
// take the slow path of an exponential that underflows or overflows.
constexpr double kExpUnderflow = -746.0;

// 2/(e^−x + e^x), which is exactly 0 where one of the exponentials overflows.
double Sech2(double x) { return std::fabs(x) > -kExpUnderflow ? 0.0 : 2.0 / (std::exp(-x) + std::exp(x)); }

// The time shapes and the spectral shapes set every sample.
bool WritesEverySample(int shape) { return shape >= kPulseGauss && shape <= kPulseSolitonFit; }

// The amplitude and the phase of shape type at time t (s); tau in s, D in Hz.
void TimeShapeSample(int type, double t, double tau, double tauPs, double D, double& amplitude,
                     double& phase) {
    phase = kTwoPi * D * t;
    switch (type) {
        case kPulseGauss: {
            const double x = -kGaussExponent * t * t / (tau * tau);
            amplitude = x < kExpUnderflow ? 0.0 : 2.0 * std::exp(x);
            break;
        }
        case kPulseSech: {
            const double x = kSechScalePerPs * t / tauPs;
            amplitude = Sech2(x);
            break;
        }
        case kPulseParabolic:
            amplitude = std::sqrt(2.0 * std::max(0.0, 1.0 - 2.0 * t * t / (tau * tau)));
            if (amplitude == 0.0) phase = 0.0;
            break;
        case kPulseRect:
            amplitude = std::fabs(t) < tau / 2.0 ? 1.0 : 0.0;
            if (amplitude == 0.0) phase = 0.0;
            break;
        case kPulseSolitonFit: {
            const double t0 = kSechT0PerFwhm * tau;
            amplitude = Sech2(t / t0);
            break;
        }
        default:
            amplitude = 0.0;
            phase = 0.0;
            break;
    }
}

// The spectral amplitude of the spectral shapes at the relative frequency nu (Hz).
double SpectralShapeSample(int type, double nu, double tau, double D) {
    const double x = nu + D;
    if (type == kPulseParabolicSpectrum)
        return std::sqrt(2.0 * std::max(0.0, 1.0 - 2.0 * kParabolicSpectrumWidth * x * x * tau * tau));
    return std::fabs(x) < kRectSpectrumHalfWidth / tau ? 1.0 : 0.0;
}

// The energy of the nearest lower integer soliton order (at least 1) for a sech pulse of T0 (s);
// energy itself when the fibre has no dispersion or no Kerr effect, where no soliton exists.
double SolitonEnergy(double energy, double t0, double beta2, double gamma) {
    const double b = std::fabs(beta2);
    if (b == 0.0 || gamma == 0.0) return energy;
    const double peakPower = std::fabs(energy) / (2.0 * t0);
    const int order = std::max(1, SaturatingToInt(std::sqrt(gamma * peakPower * t0 * t0 / b)));
    const double fitted = 2.0 * order * order * b / (gamma * t0);
    return std::isfinite(fitted) && fitted > 0.0 ? fitted : energy;
}

// Adds the photon noise to a field that is already in its spectrum, in frequency mode.
void AddPhotonToSpectrum(CDataArrayComplex& spectrum) {
    ForEachAxisValue(spectrum.sample_axis, spectrum.GetSize(), [&](int k, double f) {
        const double b = std::sqrt(std::fabs(kTwoPi * f * kHbar));
        const double phi = RandomNoiseInteger() * kNoisePhaseStep;
        spectrum.AddReal(k, b * std::cos(phi));
        spectrum.AddImag(k, b * std::sin(phi));
    });
}

}  // namespace

void AddOnePhotonNoise(CNLSEParameter* /*parameters*/, CDataArrayComplex* field) {
    if (field == nullptr || field->GetSize() < 1) return;
    field->TimeToFrequency(false);
    field->sample_axis.SwitchToFrequency();
    AddPhotonToSpectrum(*field);
    field->FrequencyToTime(false);
    field->sample_axis.SwitchToTime();
}

bool CNLSEParameter::CreatePulse(CDataArrayComplex& field, int points, double durationPs, double separationPs,
                                 double shiftPs, int shape, double relativeMagnitude, double energy,
                                 double halfWindowPs, double chirpFs2, double cubicChirpFs3,
                                 double wavelengthNm, double arrayWavelengthNm, double phase, bool addNoise,
                                 double repetitionRate, bool scrambleSpectralPhase, bool phaseDiffusion,
                                 const std::string& fileName, bool singlePulse) {
    // A grid needs two samples at least: with fewer the time step divides by zero. The count may come
    // from a file: more than a field may hold would ask for more memory than there is.
    if (points < 2) return false;
    if (points > kMaxFieldSamples) {
        Ui().AppendOutputText(FormatC("pulse creation: %d data points are more than a field can hold (%d)",
                                      points, kMaxFieldSamples));
        return false;
    }
    const double arrayFrequency = kSpeedOfLight / (arrayWavelengthNm * 1e-9);
    const double window = 2.0 * halfWindowPs * 1e-12;

    if (shape == kPulseFromFile) {
        const CDataArrayComplex before(field);
        bool loaded = false;
        if (!fileName.empty()) {
            if (HasExtension(fileName, "qox")) {
                loaded = ReadFieldPairFile(fileName, field);
                if (loaded) field.sample_axis.SwitchToTime();
            } else {
                field.repetition_rate = repetitionRate;
                field.sample_axis.SetTimeWindow(field.GetSize(), window, arrayFrequency);
                loaded = field.LoadAsciiPulse(fileName) && field.GetSize() >= 1;
            }
        }
        if (!loaded) {
            field = before;
            return false;
        }
        field.repetition_rate = repetitionRate;
        ResampleToPoints(field, points);
    } else {
        field.repetition_rate = repetitionRate;
        field.SetSize(points);
        field.sample_axis.SetTimeWindow(points, window, arrayFrequency);
        // Shapes outside the table write nothing; they leave zeros rather than uninitialised memory.
        if (!WritesEverySample(shape)) field.Clear();
    }

    const int n = field.GetSize();
    const double f0 = field.sample_axis.GetFrequencyNull();
    const double D = f0 - kSpeedOfLight / (wavelengthNm * 1e-9);
    const double tau = durationPs * 1e-12;
    field.sample_axis.SwitchToTime();

    if (shape == kPulseParabolicSpectrum || shape == kPulseRectSpectrum) {
        field.sample_axis.SwitchToFrequency();
        ForEachAxisValue(field.sample_axis, n, [&](int k, double f) {
            field.SetValue(k, SpectralShapeSample(shape, f - f0, tau, D), 0.0);
        });
        field.FrequencyToTime(false);
        field.SwapHalves();
        field.sample_axis.SwitchToTime();
    } else if (shape >= kPulseGauss && shape <= kPulseSolitonFit) {
        ForEachAxisValue(field.sample_axis, n, [&](int i, double t) {
            double amplitude = 0.0;
            double samplePhase = 0.0;
            TimeShapeSample(shape, t, tau, durationPs, D, amplitude, samplePhase);
            field.SetPolar(i, amplitude, samplePhase);
        });
    }

    if (shape == kPulseSolitonFit)
        energy = SolitonEnergy(energy, kSechT0PerFwhm * tau, GetValue(kRowBeta2) * 1e-24, GetGamma(field));

    // A shift of 0 and a flat spectral phase change nothing; their transforms are left out, and so is
    // the second pulse at separation 0, which only doubles the first before the energy is set.
    if (!singlePulse && separationPs != 0.0) {
        CDataArrayComplex copy(field);
        const double separation = separationPs * 1e-12;
        field.ShiftInTime(shiftPs * 1e-12 + separation / 2.0, true);
        copy.ShiftInTime(shiftPs * 1e-12 - separation / 2.0, true);
        field.Scale(1.0 - relativeMagnitude);
        copy.Scale(1.0 + relativeMagnitude);
        field.Add(copy);
    } else if (shiftPs != 0.0) {
        field.ShiftInTime(shiftPs * 1e-12, true);
    }

    if (phase != 0.0 || chirpFs2 != 0.0 || cubicChirpFs3 != 0.0) {
        field.TimeToFrequency(false);
        field.sample_axis.SwitchToFrequency();
        ForEachAxisValue(field.sample_axis, n, [&](int k, double f) {
            const double nu = f - f0;
            const double psi =
                phase - (chirpFs2 * kChirpPerFs2 * nu * nu + cubicChirpFs3 * kCubicChirpPerFs3 * nu * nu * nu);
            field.RotateSamplePhase(k, -psi);
        });
        field.FrequencyToTime(false);
    }
    field.sample_axis.SwitchToTime();

    // Leaves the statistics up to date.
    field.ScaleToPowerSum(std::fabs(energy));

    if (!singlePulse) {
        if (addNoise) AddOnePhotonNoise(this, &field);
        if (scrambleSpectralPhase) field.RandomizeSpectralPhase();
        if (phaseDiffusion) field.AddPhaseDiffusion();
        field.sample_axis.SwitchToTime();
        if (addNoise || scrambleSpectralPhase || phaseDiffusion) field.UpdateStatistics();
    }
    return true;
}

void CNLSEParameter::MakeInjectionPulse(CDataArrayComplex& output, const CDataArrayComplex& reference) {
    output = reference;
    output.Clear();

    const double energy = GetValue(kRowInjectEnergy) + GaussianRandom(NLSE_PI_ENERGY_SIGMA);
    const double duration = GetValue(kRowInjectDuration) + GaussianRandom(NLSE_PI_FWHM_SIGMA);
    const double shift = GetValue(kRowInjectShift) + GaussianRandom(NLSE_PI_TEMP_SHIFT_SIGMA);
    const double wavelength = GetValue(kRowInjectWavelength) + GaussianRandom(NLSE_PI_WAVELENGTH_SIGMA);
    const double chirp = GetValue(kRowInjectChirp) + GaussianRandom(NLSE_PI_CHIRP_SIGMA);

    CreatePulse(output, reference.GetSize(), duration, 0.0, shift, NLSE_PI_PULSE_SHAPE, 0.0, energy,
                reference.sample_axis.time_intervall * 5e11, chirp, 0.0, wavelength,
                reference.sample_axis.GetCenterWavelength() * 1e9, 0.0, false, reference.repetition_rate,
                false, false, NLSE_PULSE_INJECT_PULSE_FILENAME, true);

    CDataArrayComplex pulse(output);
    output.Clear();
    output.AddResampled(pulse);
    output.UpdateStatistics();
}

}  // namespace lumivo
