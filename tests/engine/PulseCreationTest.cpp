// Start pulses against their defining properties: energy, peak power and FWHM of each shape, the
// broadening by a chirp, the carrier offset, double pulses and shifts, the soliton fit, pulses read
// from files, the one-photon noise and the injected pulse.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "CArchive.h"
#include "CDataArrayComplex.h"
#include "CNLSEParameter.h"
#include "FieldArchive.h"
#include "ParameterFileLoader.h"
#include "PhysicalConstants.h"
#include "PulseCreation.h"
#include "RandomNumbers.h"
#include "RecordingUi.h"

namespace lumivo {
namespace {

// Estimated plans: measuring them would cost more than these small grids ever run.
const bool kEstimatedPlans = (SetFftPlanning(FftPlanning::estimated), true);

struct PulseRequest {
    int points = 1024;
    double duration_ps = 0.2;
    double separation_ps = 0.0;
    double shift_ps = 0.0;
    int shape = kPulseGauss;
    double magnitude = 0.0;
    double energy = 1e-9;
    double half_window_ps = 4.0;
    double chirp_fs2 = 0.0;
    double cubic_fs3 = 0.0;
    double wavelength_nm = 1060.0;
    double array_wavelength_nm = 1060.0;
    double phase = 0.0;
    bool noise = false;
    double repetition_rate = 8e7;
    std::string file;
    bool single = false;
};

bool Create(CNLSEParameter& p, CDataArrayComplex& field, const PulseRequest& r) {
    return p.CreatePulse(field, r.points, r.duration_ps, r.separation_ps, r.shift_ps, r.shape, r.magnitude,
                         r.energy, r.half_window_ps, r.chirp_fs2, r.cubic_fs3, r.wavelength_nm,
                         r.array_wavelength_nm, r.phase, r.noise, r.repetition_rate, false, false, r.file,
                         r.single);
}

double Energy(const CDataArrayComplex& f) {
    double sum = 0.0;
    for (int i = 0; i < f.GetSize(); ++i) sum += f.GetIntensity(i);
    return sum;
}

double TimeStep(const CDataArrayComplex& f) { return f.sample_axis.GetTimeStep(); }

double PeakPower(const CDataArrayComplex& f) {
    double peak = 0.0;
    for (int i = 0; i < f.GetSize(); ++i) peak = std::max(peak, f.GetIntensity(i));
    return peak / TimeStep(f);
}

double Fwhm(CDataArrayComplex f) {
    f.sample_axis.SwitchToTime();
    f.UpdateStatistics();
    double left = 0.0;
    double right = 0.0;
    return f.GetFwhm(left, right);
}

double MeanTime(CDataArrayComplex f) {
    f.sample_axis.SwitchToTime();
    f.UpdateStatistics();
    double mean = 0.0, m2 = 0.0, m3 = 0.0, m4 = 0.0;
    f.GetMoments(mean, m2, m3, m4);
    return mean;
}

CDataArrayComplex Spectrum(CDataArrayComplex f) {
    f.TimeToFrequency(false);
    f.sample_axis.SwitchToFrequency();
    return f;
}

// The absolute frequency of the strongest spectral sample.
double PeakFrequency(const CDataArrayComplex& field) {
    CDataArrayComplex s = Spectrum(field);
    int best = 0;
    for (int k = 1; k < s.GetSize(); ++k)
        if (s.GetIntensity(k) > s.GetIntensity(best)) best = k;
    return s.sample_axis.GetValue(best);
}

std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("lumivo-pulse-" + std::to_string(::getpid()) + "-" + name);
}

class PulseCreation : public ::testing::Test {
protected:
    void SetUp() override { (void)kEstimatedPlans; }
    CNLSEParameter parameters;
    CDataArrayComplex field;
};

// Peak power times tau / E of each shape with the intensity FWHM tau: Gaussian 2 sqrt(ln 2 / pi), sech²
// acosh(sqrt 2), parabola 3 / (2 sqrt 2) (1 - 2t²/tau² over |t| < tau / sqrt 2), rectangle 1.
struct ShapeCase {
    int shape;
    double peak_times_tau_over_e;
};

TEST_F(PulseCreation, EveryTimeShapeHasItsEnergyWidthAndPeakPower) {
    const ShapeCase cases[] = {
        {kPulseGauss, 2.0 * std::sqrt(std::log(2.0) / kPi)},
        {kPulseSech, std::acosh(std::sqrt(2.0))},
        {kPulseParabolic, 3.0 / (2.0 * std::sqrt(2.0))},
        {kPulseRect, 1.0},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.shape);
        PulseRequest r;
        r.shape = c.shape;
        r.points = 2048;
        r.duration_ps = 0.5;
        r.energy = -2e-9;  // the sign is ignored
        ASSERT_TRUE(Create(parameters, field, r));
        ASSERT_EQ(field.GetSize(), 2048);
        EXPECT_DOUBLE_EQ(field.repetition_rate, 8e7);
        EXPECT_NEAR(Energy(field), 2e-9, 2e-9 * 1e-12);
        const double dt = TimeStep(field);
        // The grid resolves the width to a sample (the rectangle has no slope to interpolate on).
        const double widthTolerance = c.shape == kPulseRect ? 1.01 * dt : 0.01 * dt + 1e-3 * 0.5e-12;
        EXPECT_NEAR(Fwhm(field), 0.5e-12, widthTolerance);
        // Sampling the peak and summing the energy on the grid each cost well below a per cent.
        EXPECT_NEAR(PeakPower(field) * 0.5e-12 / 2e-9, c.peak_times_tau_over_e,
                    0.01 * c.peak_times_tau_over_e);
    }
}

TEST_F(PulseCreation, SpectralShapesAreCentredInTimeAndOnTheirCarrier) {
    for (int shape : {kPulseParabolicSpectrum, kPulseRectSpectrum}) {
        SCOPED_TRACE(shape);
        PulseRequest r;
        r.shape = shape;
        r.duration_ps = 0.3;
        r.wavelength_nm = 1050.0;
        ASSERT_TRUE(Create(parameters, field, r));
        EXPECT_NEAR(Energy(field), 1e-9, 1e-21);
        EXPECT_NEAR(MeanTime(field), 0.0, TimeStep(field));
        // The spectral shapes are flat on top: the centre of the spectrum, not its maximum, is the carrier.
        CDataArrayComplex s = Spectrum(field);
        s.UpdateStatistics();
        double mean = 0.0, m2 = 0.0, m3 = 0.0, m4 = 0.0;
        s.GetMoments(mean, m2, m3, m4);
        EXPECT_NEAR(mean, kSpeedOfLight / 1050e-9, 2.0 * s.sample_axis.GetFrequencyStep());
        // About tau wide: the spectral widths were chosen for that.
        EXPECT_NEAR(Fwhm(field), 0.3e-12, 0.1 * 0.3e-12);
    }
}

TEST_F(PulseCreation, TimeShapesCarryThePulseWavelength) {
    PulseRequest r;
    r.wavelength_nm = 1040.0;
    ASSERT_TRUE(Create(parameters, field, r));
    EXPECT_NEAR(field.sample_axis.GetFrequencyNull(), kSpeedOfLight / 1060e-9, 1.0);
    const double df = 1.0 / (field.GetSize() * TimeStep(field));
    EXPECT_NEAR(PeakFrequency(field), kSpeedOfLight / 1040e-9, df);
}

TEST_F(PulseCreation, GroupDelayDispersionBroadensAGaussianAsTheory) {
    // Amplitude exp(-t²/(2 T0²)) with T0 = tau / (2 sqrt(ln 2)); a GDD of phi2 stretches every width by
    // sqrt(1 + (phi2/T0²)²) and leaves the spectral magnitude alone, so the time-bandwidth product grows
    // by the same factor.
    PulseRequest r;
    r.points = 2048;
    r.duration_ps = 0.1;
    const double t0Fs = 100.0 / (2.0 * std::sqrt(std::log(2.0)));
    ASSERT_TRUE(Create(parameters, field, r));
    const CDataArrayComplex unchirped = field;
    for (double ratio : {1.0, -2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        r.chirp_fs2 = ratio * t0Fs * t0Fs;
        ASSERT_TRUE(Create(parameters, field, r));
        EXPECT_NEAR(Fwhm(field) / Fwhm(unchirped), std::sqrt(1.0 + ratio * ratio), 2e-3);
        const CDataArrayComplex a = Spectrum(field);
        const CDataArrayComplex b = Spectrum(unchirped);
        for (int k = 0; k < a.GetSize(); k += 64)
            EXPECT_NEAR(a.GetAmplitude(k), b.GetAmplitude(k), 1e-9 * b.max_abs + 1e-12);
    }
}

TEST_F(PulseCreation, ShiftAndDoublePulsesPlaceThePulses) {
    PulseRequest r;
    r.shift_ps = 1.0;
    ASSERT_TRUE(Create(parameters, field, r));
    EXPECT_NEAR(MeanTime(field), 1e-12, 1e-16);

    // Separation 0, magnitude 0: the two halves add up to the single pulse.
    r.shift_ps = 0.0;
    ASSERT_TRUE(Create(parameters, field, r));
    const CDataArrayComplex single = field;
    r.separation_ps = 0.0;
    ASSERT_TRUE(Create(parameters, field, r));
    for (int i = 0; i < field.GetSize(); ++i)
        EXPECT_NEAR(field.GetAmplitude(i), single.GetAmplitude(i), 1e-12 * single.max_abs);

    // m = 1 and m = -1 keep one of the two pulses each, at ±sep/2 around the shift; m = 0 both.
    r.separation_ps = 2.0;
    r.shift_ps = 0.5;
    r.magnitude = 1.0;
    ASSERT_TRUE(Create(parameters, field, r));
    const double first = MeanTime(field);
    r.magnitude = -1.0;
    ASSERT_TRUE(Create(parameters, field, r));
    const double second = MeanTime(field);
    EXPECT_NEAR(std::fabs(first - second), 2e-12, 1e-16);
    EXPECT_NEAR(first + second, 1e-12, 1e-16);
    EXPECT_NEAR(Energy(field), 1e-9, 1e-21);
    r.magnitude = 0.0;
    ASSERT_TRUE(Create(parameters, field, r));
    EXPECT_NEAR(MeanTime(field), 0.5e-12, 1e-16);
    EXPECT_NEAR(PeakPower(field), PeakPower(single) / 2.0, 1e-3 * PeakPower(single));
}

TEST_F(PulseCreation, SolitonFitTakesTheEnergyOfTheLowerIntegerOrder) {
    // Fundamental soliton energy E1 = 2 |beta2| / (gamma T0) with T0 = 0.567 tau; order N needs N² E1.
    parameters.SetExpression(8, "-0.02");
    PulseRequest r;
    r.shape = kPulseSolitonFit;
    r.duration_ps = 0.2;
    ASSERT_TRUE(Create(parameters, field, r));
    const double gamma = parameters.GetGamma(field);
    ASSERT_GT(gamma, 0.0);
    const double t0 = 0.5672963285532555 * 0.2e-12;
    const double e1 = 2.0 * 0.02e-24 / (gamma * t0);
    const struct {
        double given;  // in units of E1
        double fitted;
    } cases[] = {{0.2, 1.0}, {1.0, 1.0}, {3.9, 1.0}, {5.0, 4.0}, {9.5, 9.0}, {-5.0, 4.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        r.energy = c.given * e1;
        ASSERT_TRUE(Create(parameters, field, r));
        EXPECT_NEAR(Energy(field), c.fitted * e1, 1e-9 * e1);
        EXPECT_NEAR(Fwhm(field), 0.2e-12, 0.01 * TimeStep(field) + 2e-16);
    }
}

TEST_F(PulseCreation, SolitonFitWithoutDispersionOrKerrKeepsTheGivenEnergy) {
    PulseRequest r;
    r.shape = kPulseSolitonFit;
    r.energy = 3e-10;
    parameters.SetExpression(8, "0");
    ASSERT_TRUE(Create(parameters, field, r));
    EXPECT_NEAR(Energy(field), 3e-10, 1e-21);

    parameters.SetExpression(8, "-0.02");
    parameters.SetExpression(5, "0");  // n2 = 0: gamma = 0
    ASSERT_TRUE(Create(parameters, field, r));
    EXPECT_NEAR(Energy(field), 3e-10, 1e-21);
}

TEST_F(PulseCreation, APulseFileWithAnotherSampleCountIsResampledOntoTheGrid) {
    // 300 lines of a Gaussian of 0.4 ps FWHM in power over ±2 ps: the reader makes 512 samples of it.
    const auto path = TempPath("pulse.txt");
    {
        std::ofstream out(path);
        for (int k = 0; k < 300; ++k) {
            const double t = -2e-12 + 4e-12 * k / 299.0;
            out << t << "\t" << std::exp(-4.0 * std::log(2.0) * t * t / (0.4e-12 * 0.4e-12)) << "\n";
        }
    }
    PulseRequest r;
    r.shape = kPulseFromFile;
    r.file = path.string();
    r.points = 256;
    r.energy = 5e-10;
    ASSERT_TRUE(Create(parameters, field, r));
    std::filesystem::remove(path);
    ASSERT_EQ(field.GetSize(), 256);
    EXPECT_NEAR(field.sample_axis.time_intervall, 4e-12, 1e-18);
    EXPECT_NEAR(Energy(field), 5e-10, 1e-21);
    // The file's samples are amplitudes, sqrt of the power column: the shape survives the resampling.
    EXPECT_NEAR(Fwhm(field), 0.4e-12, 0.02e-12);
    EXPECT_NEAR(MeanTime(field), 0.0, TimeStep(field));
}

TEST_F(PulseCreation, AFieldPairArchiveSuppliesThePulse) {
    const auto path = TempPath("pair.qox");
    PulseRequest r;
    r.points = 128;
    r.duration_ps = 1.0;  // 16 samples wide, so that interpolation keeps the width
    ASSERT_TRUE(Create(parameters, field, r));
    const CDataArrayComplex stored = field;
    {
        CFileStream stream;
        ASSERT_TRUE(stream.Open(path.string(), CFileStream::Mode::Write));
        CArchive ar(stream, CArchive::store);
        ar.WriteString("QOX.0002");
        ar.WriteInt32(0);
        ar.WriteInt32(128);
        for (int k = 0; k < 2; ++k) {
            stored.sample_axis.Store(ar);
            WriteFieldToArchive(ar, stored);
        }
        stream.Close();
    }
    r.shape = kPulseFromFile;
    r.file = path.string();
    r.energy = 2e-9;
    r.points = 256;
    ASSERT_TRUE(Create(parameters, field, r));
    std::filesystem::remove(path);
    ASSERT_EQ(field.GetSize(), 256);
    EXPECT_NEAR(Energy(field), 2e-9, 1e-20);
    EXPECT_NEAR(Fwhm(field), Fwhm(stored), 0.02 * Fwhm(stored));
}

TEST_F(PulseCreation, RefusedRequestsLeaveTheFieldAsItWas) {
    PulseRequest r;
    ASSERT_TRUE(Create(parameters, field, r));
    const CDataArrayComplex before = field;
    const struct {
        int points;
        int shape;
        const char* file;
    } cases[] = {
        {1024, kPulseFromFile, ""},
        {1024, kPulseFromFile, "/nonexistent/lumivo/pulse.txt"},
        {1024, kPulseFromFile, "/nonexistent/lumivo/pulse.qox"},
        {1, kPulseGauss, ""},
        {0, kPulseGauss, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        r.points = c.points;
        r.shape = c.shape;
        r.file = c.file;
        r.energy = 7e-9;
        EXPECT_FALSE(Create(parameters, field, r));
        ASSERT_EQ(field.GetSize(), before.GetSize());
        for (int i = 0; i < field.GetSize(); ++i) ASSERT_EQ(field.GetReal(i), before.GetReal(i));
    }
}

TEST_F(PulseCreation, APointCountBeyondWhatAFieldHoldsIsRefusedWithAMessage) {
    // A parameter file asks for 2^30 points, 16 GiB for the field alone.
    test::CRecordingUi ui;
    const std::filesystem::path path = TempPath("huge.ppfx");
    CNLSEParameter written;
    written.SetExpression(85, "1073741824");
    ASSERT_TRUE(SaveParameterFile(path.string(), written));
    CNLSEParameter loaded;
    ASSERT_TRUE(LoadParameterFile(path.string(), &loaded, nullptr, false));
    std::filesystem::remove(path);

    PulseRequest r;
    ASSERT_TRUE(Create(parameters, field, r));
    const int before = field.GetSize();
    r.points = loaded.GetIntValue(85);
    ASSERT_EQ(r.points, 1 << 30);
    EXPECT_FALSE(Create(parameters, field, r));
    EXPECT_EQ(field.GetSize(), before);
    ASSERT_EQ(ui.output.size(), 1u);
    EXPECT_EQ(ui.output[0],
              "pulse creation: 1073741824 data points are more than a field can hold (16777216)");

    r.points = kMaxFieldSamples;
    r.shape = kPulseFromFile;
    r.file = "/nonexistent/lumivo/pulse.txt";
    EXPECT_FALSE(Create(parameters, field, r)) << "the largest count passes the check";
    EXPECT_EQ(ui.output.size(), 1u);
}

TEST_F(PulseCreation, OnePhotonNoiseAddsOnePhotonPerSpectralSample) {
    PulseRequest r;
    r.points = 256;
    ASSERT_TRUE(Create(parameters, field, r));
    field.Clear();
    AddOnePhotonNoise(&parameters, &field);
    CDataArrayComplex s = Spectrum(field);
    double expected = 0.0;
    for (int k = 0; k < s.GetSize(); ++k) {
        const double photon = 2.0 * kPi * s.sample_axis.GetValue(k) * kHbar;
        expected += photon;
        EXPECT_NEAR(s.GetIntensity(k), photon, 1e-9 * photon);
    }
    EXPECT_NEAR(Energy(field), expected, 1e-9 * expected);

    AddOnePhotonNoise(&parameters, nullptr);  // nothing to do
}

TEST_F(PulseCreation, InjectionPulseLiesOnTheReferenceGrid) {
    PulseRequest r;
    r.points = 512;
    r.half_window_ps = 3.0;
    r.array_wavelength_nm = 1030.0;
    ASSERT_TRUE(Create(parameters, field, r));
    parameters.SetExpression(100, "4e-10");
    parameters.SetExpression(101, "0.3");
    parameters.SetExpression(102, "0.5");
    parameters.SetExpression(99, "1030");
    parameters.NLSE_PI_PULSE_SHAPE = kPulseSech;

    CDataArrayComplex injected;
    parameters.MakeInjectionPulse(injected, field);
    ASSERT_EQ(injected.GetSize(), 512);
    EXPECT_DOUBLE_EQ(injected.sample_axis.time_intervall, field.sample_axis.time_intervall);
    EXPECT_DOUBLE_EQ(injected.sample_axis.GetFrequencyNull(), field.sample_axis.GetFrequencyNull());
    EXPECT_NEAR(Energy(injected), 4e-10, 4e-10 * 1e-9);
    EXPECT_NEAR(MeanTime(injected), 0.5e-12, 1e-15);
    EXPECT_NEAR(Fwhm(injected), 0.3e-12, 0.01 * 0.3e-12);
}

}  // namespace
}  // namespace lumivo
