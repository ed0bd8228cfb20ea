// Content recreation of the main view: the panels' sample and value axes by kind, the spectrum on a
// linear wavelength grid, and which panels ask the document for their maps.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CMainViewContent.h"
#include "DocumentTestSupport.h"
#include "PhysicalConstants.h"

namespace lumivo::testing {
namespace {

// The tests drive the content recreation of the main view without a window: this class replaces
// the two drawing hooks with empty ones, and the document class below records requests for
// propagation maps. The fixture links content and document, then prepares a pulse and its
// spectrum. Each test changes the document's view settings, calls Recreate and reads the resulting
// axes, so a setting has no effect on the checks until the next Recreate. Settings stay in force
// within a test, and several checks build on those made earlier.
class CContent : public CMainViewContent {
public:
    void DropCachedBitmap() override {}
    void UpdateAllViews() override {}
};

// Notes the flags of each map request and then runs the real implementation, so the content still
// gets whatever the document builds.
class CMapRecordingDoc : public CLumivoDoc {
public:
    bool BuildPropagationMaps(bool readFile, bool buildMaps, bool resetRanges) override {
        // One digit per flag in the order of the parameters: "010" means build the maps without
        // reading the file and without resetting the ranges.
        calls.push_back(std::string(readFile ? "1" : "0") + (buildMaps ? "1" : "0") + (resetRanges ? "1" : "0"));
        return CLumivoDoc::BuildPropagationMaps(readFile, buildMaps, resetRanges);
    }
    std::vector<std::string> calls;
};

// A Gaussian of 100 fs at 1060 nm on 1024 samples over 10 ps, with its spectrum in frequency mode.
class MainViewContentTest : public ::testing::Test {
protected:
    // The order matters: the time axis must be set before its step is read, and the spectrum is
    // derived from the finished field. The phases are copied last, so they take over the size and
    // axis of the array they belong to.
    void SetUp() override {
        content.SetDocument(&doc);
        doc.LinkView(&content);
        field.SetSize(kN);
        field.sample_axis.SetTimeWindow(kN, 10e-12, kSpeedOfLight / 1060e-9);
        field.sample_axis.SwitchToTime();
        const double dt = field.sample_axis.GetTimeStep();
        // Time in units of 100 fs, with zero at sample 512.
        for (int i = 0; i < kN; ++i) {
            const double t = (i - kN / 2) * dt / 100e-15;
            // A sample's square divided by dt is a power, so an amplitude of sqrt(dt) gives 1 W at
            // the peak whatever the step is. TraceValueAxis relies on this.
            field.SetValue(i, std::sqrt(dt) * std::exp(-0.5 * t * t), 0.0);  // 1 W peak
        }
        field.UpdateStatistics();
        spectrum = field;
        // Brings the pulse centre from sample 512 to sample 0 before the transform.
        spectrum.SwapHalves();
        spectrum.TimeToFrequency(false);
        spectrum.sample_axis.SwitchToFrequency();
        spectrum.UpdateStatistics();
        temporalPhase = field;
        spectralPhase = spectrum;
        // Clearing after the copy leaves zero phase on the spectrum's frequency axis.
        spectralPhase.Clear();
    }
    // Panel -1 stands for all panels. The three flags choose which kinds of content are rebuilt;
    // the last two arguments stay fixed for these tests.
    void Recreate(int panel, bool curves, bool maps, bool spectrogram) {
        content.RecreateContent(field, spectrum, temporalPhase, spectralPhase, panel, curves, maps, spectrogram,
                                false, nullptr);
    }
    // The physical range of an axis.
    static std::pair<double, double> Range(const CDataAxis& axis) {
        // An axis keeps its limits scaled by a power of ten: a limit of 1.06 with pow -6 is
        // 1.06e-6. Undoing this lets the tests compare SI values without depending on the chosen
        // prefix.
        const double scale = std::pow(10.0, axis.pow);
        return {axis.dMin * scale, axis.dMax * scale};
    }
    CViewSettings& Settings() { return doc.ViewSettings; }

    static constexpr int kN = 1024;
    // Declared before content and therefore destroyed after it, since content holds a pointer to
    // it.
    CMapRecordingDoc doc;
    CContent content;
    CDataArrayComplex field, spectrum, temporalPhase, spectralPhase;
};

TEST_F(MainViewContentTest, TimeAxesByKind) {
    Settings().content_id[0] = kContentField;
    // 1024 samples span 10 ps in 1023 steps of about 9.775 fs. With zero at sample 512 the axis is
    // not symmetric: it runs from about -5.005 ps to 4.995 ps.
    const struct {
        int kind;
        const char* title;
        const char* unit;
        double low, high;
    } cases[] = {
        {2, "Time", "s", -512 * 10e-12 / 1023, 511 * 10e-12 / 1023},
        {1, "Datapoint", "", 0, 1023},
        {0, "Datapoint", "", 0, 1023},
        {3, "Normalized Time", "", -512 * 10e-12 / 1023, 511 * 10e-12 / 1023},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Settings().x_axis_selected[0][kContentField] = c.kind;
        Recreate(0, true, false, false);
        const CDataAxisTimeFrequency& axis = content.GetFirstSampleAxis(0);
        EXPECT_EQ(axis.title, c.title);
        EXPECT_EQ(axis.unit_str, c.unit);
        const auto [low, high] = Range(axis);
        // The tolerance follows the length of the axis, because the same check serves ranges of
        // 1e-11 s and of 1023 points.
        EXPECT_NEAR(low, c.low, 1e-9 * std::fabs(c.high - c.low));
        EXPECT_NEAR(high, c.high, 1e-9 * std::fabs(c.high - c.low));
    }
    // A normalisation width of 100 fs turns the window into multiples of it.
    content.m_dNormalization = 100e-15;
    // The last case of the table left the normalised axis (kind 3) selected, and this check
    // depends on it.
    Recreate(0, true, false, false);
    // The last sample lies at 511 * 10 ps / 1023, which is about 49.95 widths of 100 fs.
    EXPECT_NEAR(Range(content.GetFirstSampleAxis(0)).second, 511 * 100.0 / 1023, 1e-9);
}

TEST_F(MainViewContentTest, SpectralAxesByKind) {
    Settings().content_id[1] = kContentSpectrum;
    const double f0 = kSpeedOfLight / 1060e-9;
    // The step is slightly below 100 GHz, about 99.9 GHz, because the window of 10 ps covers n - 1
    // steps and not n.
    const double df = 1.0 / 10e-12 * 1023 / 1024;  // 1 / (n dt)
    // Kind 2 shows absolute frequencies around the carrier, kind 3 the same grid as offsets from
    // it.
    const struct {
        int kind;
        const char* title;
        double low, high;
    } cases[] = {
        {1, "Datapoint", 0, 1023},
        {2, "Frequency", f0 - 512 * df, f0 + 511 * df},
        {3, "Frequency", -512 * df, 511 * df},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Settings().x_axis_selected[1][kContentSpectrum] = c.kind;
        Recreate(1, true, false, false);
        const auto [low, high] = Range(content.GetFirstSampleAxis(1));
        EXPECT_EQ(content.GetFirstSampleAxis(1).title, c.title);
        EXPECT_NEAR(low, c.low, 1e-6 * std::fabs(c.high - c.low));
        EXPECT_NEAR(high, c.high, 1e-6 * std::fabs(c.high - c.low));
    }

    // Wavelengths between given limits in nm; the spectrum plot then shows all of its samples.
    Settings().x_axis_selected[1][kContentSpectrum] = 5;
    Settings().auto_scale_x_axis[1] = false;
    Settings().x_axis_start[1] = 1000;
    Settings().x_axis_stop[1] = 1100;
    // Starts from a partial selection, so the checks at the end can tell that Recreate widened it
    // to the whole grid.
    content.GetSpectrumSelector(1).Reset(kN);
    content.GetSpectrumSelector(1).Select(10, 20);
    Recreate(1, true, false, false);
    const auto [low, high] = Range(content.GetFirstSampleAxis(1));
    EXPECT_EQ(content.GetFirstSampleAxis(1).title, "Wavelength");
    EXPECT_EQ(content.GetFirstSampleAxis(1).unit_str, "m");
    EXPECT_NEAR(low, 1e-6, 1e-15);
    EXPECT_NEAR(high, 1.1e-6, 1e-15);
    EXPECT_EQ(content.GetSpectrumSelector(1).GetFirstSelected(), 0);
    EXPECT_EQ(content.GetSpectrumSelector(1).GetLastSelected(), kN - 1);
}

TEST_F(MainViewContentTest, SpectrumOnALinearWavelengthGrid) {
    Settings().content_id[1] = kContentSpectrum;
    Settings().x_axis_selected[1][kContentSpectrum] = 5;
    Settings().auto_scale_x_axis[1] = true;
    Recreate(1, true, false, false);
    const CDataAxisTimeFrequency& axis = content.GetFirstSampleAxis(1);
    const auto [low, high] = Range(axis);
    // The automatic range runs from the grid's highest frequency to its lowest.
    EXPECT_LT(low, 1060e-9);
    EXPECT_GT(high, 1060e-9);

    // The resampled amplitude peaks where the axis shows 1060 nm, and the spectrum keeps its mode.
    const CDataArrayComplex& amplitude = content.m_resampledAmplitude;
    ASSERT_EQ(amplitude.GetSize(), kN);
    int peak = 0;
    for (int i = 1; i < kN; ++i)
        if (amplitude.GetReal(i) > amplitude.GetReal(peak)) peak = i;
    // Turns the index into a wavelength with both ends of the axis counted as samples, hence kN -
    // 1.
    const double peakWavelength = low + (high - low) * peak / (kN - 1);
    // The maximum can fall between two points of the new grid, so about two samples of deviation
    // are allowed.
    EXPECT_NEAR(peakWavelength, 1060e-9, 2.0 * (high - low) / kN);
    // The resampling must leave the caller's spectrum in frequency mode, as it is passed in again
    // at the next recreation.
    EXPECT_EQ(spectrum.sample_axis.current_option, CDataAxisTimeFrequency::modeFrequency);
}

TEST_F(MainViewContentTest, TraceValueAxis) {
    Settings().content_id[0] = kContentField;
    Recreate(0, true, false, false);
    EXPECT_EQ(content.GetFirstValueAxis(0).unit_str, "W");
    EXPECT_NEAR(Range(content.GetFirstValueAxis(0)).second, 1.0, 1e-9);

    // dBm of a 1 W peak: 30 dBm at the top, 20 dB below it at the bottom.
    Settings().scale_log[0] = true;
    Settings().scale_dyn_range[0] = 20.0;
    // 1 W is 1000 mW, and 10 * log10(1000) = 30 dBm; the dynamic range of 20 dB puts the bottom at
    // 10 dBm.
    Recreate(0, true, false, false);
    EXPECT_EQ(content.GetFirstValueAxis(0).unit_str, "dBm");
    EXPECT_NEAR(Range(content.GetFirstValueAxis(0)).first, 10.0, 1e-9);
    EXPECT_NEAR(Range(content.GetFirstValueAxis(0)).second, 30.0, 1e-9);
    // Relative to the peak the top is 0 dB, so the same dynamic range now ends at -20 dB.
    Settings().y_normalized_scale[0] = true;
    Recreate(0, true, false, false);
    EXPECT_EQ(content.GetFirstValueAxis(0).unit_str, "dB");
    EXPECT_NEAR(Range(content.GetFirstValueAxis(0)).first, -20.0, 1e-9);

    // A grid without a time step.
    field.sample_axis.SetTimeWindow(kN, 0.0, kSpeedOfLight / 1060e-9);
    // A window of length 0 makes the time step 0, and power as energy per step has no value. The
    // axis falls back to 0 to 1, even though the logarithmic and normalised settings are still on.
    Recreate(0, true, false, false);
    EXPECT_EQ(content.GetFirstValueAxis(0).unit_str, "a.u. (dwell zero)");
    EXPECT_EQ(Range(content.GetFirstValueAxis(0)), std::make_pair(0.0, 1.0));
}

TEST_F(MainViewContentTest, SpectrumValueAxisKeepsAFiniteFloor) {
    Settings().content_id[1] = kContentSpectrum;
    Settings().x_axis_selected[1][kContentSpectrum] = 2;
    Settings().scale_log[1] = true;
    Settings().scale_dyn_range[1] = 30.0;
    // A density so small that 10 log10(1000 S) is below 0 dBm.
    spectrum.Scale(1e-6);
    // The maxima have to be refreshed after scaling, because the value axis is derived from them.
    spectrum.UpdateStatistics();
    Recreate(1, true, false, false);
    const CDataAxis& axis = content.GetFirstValueAxis(1);
    const auto [low, high] = Range(axis);
    EXPECT_EQ(axis.unit_str, "dBm");
    EXPECT_LT(high, 0.0);
    EXPECT_TRUE(std::isfinite(low));
    // The bottom is counted down from the top, so a negative top still leaves exactly the dynamic
    // range between the limits.
    EXPECT_NEAR(high - low, 30.0, 1e-9);
}

// On the wavelength grid the panel draws the resampled intensity relative to its own peak: the value
// axis says so instead of naming the spectral density of the frequency grid.
TEST_F(MainViewContentTest, SpectrumValueAxisFollowsTheWavelengthGrid) {
    struct Case {
        int kind;
        bool log;
        bool normalized;
        const char* unit;
        double low, high;
    };
    // The factor 1e24 turns s² into ps², to match the unit "W ps^2" of the axis.
    const double density =
        spectrum.max_abs * spectrum.max_abs * 1e24 / std::fabs(spectrum.sample_axis.GetFrequencyStep());
    const double dBm = 10.0 * std::log10(1000.0 * density);
    // The first case returns at the end to show that nothing of the wavelength grid sticks to the
    // frequency grid. Manual limits of 0.25 and 0.75 are set throughout but count only for the
    // linear normalised scale; the logarithmic one keeps -30 to 0 dB.
    for (const Case& c :
         {Case{2, false, false, "W ps^2", 0.0, density}, Case{5, false, false, "a.u.", 0.0, 1.0},
          Case{2, true, false, "dBm", dBm - 30.0, dBm}, Case{5, true, false, "dB", -30.0, 0.0},
          Case{5, true, true, "dB", -30.0, 0.0}, Case{5, false, true, "a.u.", 0.25, 0.75},
          Case{2, false, false, "W ps^2", 0.0, density}}) {
        Settings().content_id[1] = kContentSpectrum;
        Settings().x_axis_selected[1][kContentSpectrum] = c.kind;
        Settings().scale_log[1] = c.log;
        Settings().y_normalized_scale[1] = c.normalized;
        Settings().scale_dyn_range[1] = 30.0;
        Settings().scale_min[1] = 0.25;
        Settings().scale_max[1] = 0.75;
        Recreate(1, true, false, false);
        const CDataAxis& axis = content.GetFirstValueAxis(1);
        EXPECT_EQ(axis.title, "Power") << c.kind << c.log << c.normalized;
        EXPECT_EQ(axis.unit_str, c.unit) << c.kind << c.log << c.normalized;
        const auto [low, high] = Range(axis);
        // Where the upper limit is 0 dB this tolerance is 0 as well, so -30 and 0 have to be met
        // exactly.
        EXPECT_NEAR(low, c.low, 1e-9 * std::fabs(c.high)) << c.kind << c.log << c.normalized;
        EXPECT_NEAR(high, c.high, 1e-9 * std::fabs(c.high)) << c.kind << c.log << c.normalized;
    }
}

TEST_F(MainViewContentTest, MapPanelsAskForTheirMapsOnce) {
    Settings().number_of_views = 4;
    // Panels 1 and 2 hold the two propagation maps, panel 0 a curve. The 9 in panel 3 lies outside
    // the content table.
    Settings().content_id = {kContentField, kContentTemporalPropagation, kContentSpectralPropagation, 9};
    Recreate(-1, true, false, true);
    // Curves and spectrograms do not need the maps, so the document must not be asked for them.
    EXPECT_TRUE(doc.calls.empty());
    Recreate(-1, false, true, false);
    // A single request serves both map panels.
    EXPECT_EQ(doc.calls, (std::vector<std::string>{"010"}));
    // Frames all at one distance: the row axis has no length to show.
    EXPECT_EQ(content.GetSecondValueAxis(1).unit_str, "a.u.");
    EXPECT_EQ(Range(content.GetSecondValueAxis(1)), std::make_pair(0.0, 1.0));
    // The frames run from 0.5 m to 2.5 m. The axis counts from the first frame, so its upper end
    // is 2.5 - 0.5 = 2.0 m.
    doc.MapPositions.resize(3);
    doc.MapPositions[0].AddStep(0.5, 1);
    doc.MapPositions[2].AddStep(2.5, 1);
    Recreate(2, false, true, false);
    EXPECT_EQ(content.GetSecondValueAxis(2).title, "Distance");
    EXPECT_EQ(content.GetSecondValueAxis(2).unit_str, "m");
    EXPECT_NEAR(Range(content.GetSecondValueAxis(2)).second, 2.0, 1e-12);

    // Panels beyond the four and contents outside the table change nothing.
    doc.calls.clear();
    Recreate(5, true, true, true);
    Recreate(3, true, true, true);
    EXPECT_TRUE(doc.calls.empty());
}

}  // namespace
}  // namespace lumivo::testing
