// Rules of the lumped-element dialogs: the copied gain profile, the reflectivity limits of the
// saturable absorber, the Jones presets and the loop mirror's output ports.
#include <gtest/gtest.h>

#include "DialogRulesTestSupport.h"
#include "ElementSetup.h"
#include "GainProfileCopy.h"
#include "JonesPresets.h"
#include "LoopMirrorPorts.h"
#include "RecordingUi.h"
#include "ReflectivityLimits.h"

namespace lumivo {
namespace {

// Four independent rule sets behind the element dialogs are called directly with plain values, so
// no dialog has to be opened. The gain profile is compared with a reference curve built by
// ComputeSpectralShape, and its clipboard text is caught by a recording user interface. The
// reflectivity and output port rules change their arguments in place, so those tests work on
// copies of the table values. The Jones presets are compared element by element.
TEST(GainProfileCopyTest, RatioZeroIsTheFirstPeakTimesTheGainAndConstIsTheGain) {
    const CDataArrayComplex grid = test::MakeGaussianField(512, 2e-12, 1060e-9);
    // The first three numbers describe the first peak and return as arguments of
    // ComputeSpectralShape below; the next three describe the second peak. The last is the ratio,
    // and 0 takes the second peak out.
    CGainPeaks peaks{4, 1060.0, 20.0, 2, 1030.0, 10.0, 0.0};
    const CDataArrayComplex profile = BuildGainProfile(grid, peaks, 2.5);
    // Copying the grid gives the reference the same sample axis as the profile, so the two can be
    // compared index by index.
    CDataArrayComplex first(grid);
    first.Clear();
    ComputeSpectralShape(first, 4, 1060.0, 20.0, 1.0);
    ASSERT_EQ(profile.GetSize(), 512);
    double peak = 0.0;
    for (int i = 0; i < 512; ++i) {
        EXPECT_NEAR(profile.GetReal(i), 2.5 * first.GetReal(i), 1e-12);
        peak = std::max(peak, profile.GetReal(i));
    }
    EXPECT_NEAR(peak, 2.5, 0.01);

    // A second peak half as high changes the shape; the sum is normalised again.
    peaks.ratio = 0.5;
    const CDataArrayComplex two = BuildGainProfile(grid, peaks, 1.0);
    double maxTwo = 0.0;
    for (int i = 0; i < 512; ++i) maxTwo = std::max(maxTwo, two.GetReal(i));
    // The largest sample itself is scaled to the gain, which allows a far tighter tolerance than
    // the 0.01 above.
    EXPECT_NEAR(maxTwo, 1.0, 1e-12);

    // Shape 0 for both peaks gives a flat profile: each sample equals the gain.
    peaks = CGainPeaks{0, 1060.0, 20.0, 0, 1060.0, 20.0, 0.0};
    const CDataArrayComplex flat = BuildGainProfile(grid, peaks, 7.0);
    for (int i = 0; i < 512; ++i) EXPECT_DOUBLE_EQ(flat.GetReal(i), 7.0);
}

TEST(GainProfileCopyTest, CopyPutsWavelengthRealAndImaginaryPartOnTheClipboard) {
    // Created before the copy, because it collects the clipboard text and the message checked
    // below.
    test::CRecordingUi ui;
    const CDataArrayComplex grid = test::MakeGaussianField(8, 1e-12, 1060e-9);
    CopyGainProfileToClipboard(grid, CGainPeaks{0, 1060.0, 20.0, 0, 1060.0, 20.0, 0.0}, 3.0);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    const std::string& text = ui.clipboard[0];
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
    // The middle sample lies at the centre wavelength.
    EXPECT_NE(text.find("1060\t3\t0\r\n"), std::string::npos) << text;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "3 column(s) copied to clipboard containing [x,real,imag].");
}

TEST(ReflectivityLimitsTest, EditedValueStaysWithinItsRangeAndThePairsSum) {
    struct Case {
        double edited, other, expected;
    };
    const double nan = std::nan("");
    // The edited value may use what the other leaves of 100: 30 beside 80 becomes 20, and 250
    // beside 30 becomes 70. With 150 on the other side the remainder is negative and the result is
    // 0, as it is for -5 and for NaN.
    for (const Case& c : {Case{30, 80, 20}, Case{20, 70, 20}, Case{-5, 30, 0}, Case{250, 0, 100},
                          Case{250, 30, 70}, Case{nan, 30, 0}, Case{10, 150, 0}, Case{100, 100, 0}}) {
        double x = c.edited;
        LimitReflectivity(x, c.other);
        EXPECT_EQ(x, c.expected) << c.edited << " beside " << c.other;
    }
}

TEST(JonesPresetsTest, MatricesOfThePresets) {
    using C = std::complex<double>;
    const double a = 1 / std::sqrt(2.0);
    struct Case {
        JonesPreset preset;
        C j11, j22;
    };
    // Only the phase between the two axes matters for the plates: -i and i are half a turn apart,
    // while (1 - i)/√2 and (1 + i)/√2 stand at -45° and 45°, a quarter turn apart.
    for (const Case& c :
         {Case{JonesPreset::XPolarizer, C(1, 0), C(0, 0)}, Case{JonesPreset::YPolarizer, C(0, 0), C(1, 0)},
          Case{JonesPreset::HalfWavePlate, C(0, -1), C(0, 1)},
          Case{JonesPreset::QuarterWavePlate, C(a, -a), C(a, a)}}) {
        const CJonesMatrix m = JonesPresetMatrix(c.preset);
        EXPECT_NEAR(std::abs(m.j11 - c.j11), 0.0, 1e-15);
        EXPECT_NEAR(std::abs(m.j22 - c.j22), 0.0, 1e-15);
        EXPECT_EQ(m.j12, C(0, 0));
        EXPECT_EQ(m.j21, C(0, 0));
    }
    // The plates are lossless: |J11|² = |J22|² = 1.
    EXPECT_NEAR(std::norm(JonesPresetMatrix(JonesPreset::QuarterWavePlate).j11), 1.0, 1e-15);
}

TEST(LoopMirrorPortsTest, AtLeastOnePortAndWithoutASecondFieldExactlyOne) {
    struct Case {
        int clicked, other;
        bool secondField;
        int clickedAfter, otherAfter;
    };
    // Without a second field, clicking the port that is off takes over from the other one: 0/1
    // becomes 1/0. With a second field the other port keeps its state, so 0/1 becomes 1/1, and the
    // only active port cannot be switched off: 1/0 stays 1/0.
    for (const Case& c : {Case{0, 1, false, 1, 0}, Case{1, 0, false, 1, 0}, Case{1, 1, false, 0, 0},
                          Case{0, 1, true, 1, 1}, Case{1, 1, true, 0, 1}, Case{1, 0, true, 1, 0}}) {
        int clicked = c.clicked;
        int other = c.other;
        ClickOutputPort(clicked, other, c.secondField);
        EXPECT_EQ(clicked, c.clickedAfter) << c.clicked << c.other << c.secondField;
        EXPECT_EQ(other, c.otherAfter) << c.clicked << c.other << c.secondField;
    }
}

}  // namespace
}  // namespace lumivo
