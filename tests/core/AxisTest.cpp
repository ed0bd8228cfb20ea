/*
 * Checks how an axis turns sample numbers into display values and back, first for the plain axis
 * and then for the time/frequency one. The latter keeps one grid and several display modes: a
 * switch copies the stored options of a mode into the live fields, so edits to the options show up
 * only after a switch or a load. Later tests follow that state through saving, assignment and the
 * archive, where some fields deliberately stay with the target. Most grid tests share one
 * eight-sample axis whose numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "CArchive.h"
#include "CDataAxis.h"
#include "CDataAxisTimeFrequency.h"
#include "PhysicalConstants.h"

using namespace lumivo;

namespace {

// n = 8, T = 7 ps: dt = 1 ps, df = 125 GHz; time shown in ps.
CDataAxisTimeFrequency EightSampleAxis(double f0) {
    // The step is T / (n - 1) = 7 ps / 7 = 1 ps, and the frequency step is 1 / (n · dt) = 1 / 8 ps
    // = 125 GHz.
    CDataAxisTimeFrequency axis;
    axis.SetTimeWindow(8, 7e-12, f0);
    // This goes into the stored options, not the live fields, so a test must call SwitchToTime
    // before dMin and dMax read in picoseconds.
    axis.options[CDataAxisTimeFrequency::modeTime].pow = -12;
    return axis;
}

}  // namespace

TEST(DataAxis, Defaults) {
    CDataAxis a;
    EXPECT_EQ(a.title, "none");
    EXPECT_EQ(a.unit_str, "");
    EXPECT_EQ(a.datapoints, 256);
    EXPECT_EQ(a.decimal, 2);
    EXPECT_EQ(a.MajorTicks, 1.0);
    EXPECT_EQ(a.MinorTicks, 1.0);
    EXPECT_EQ(a.dMin, 0.0);
    EXPECT_EQ(a.dMax, 0.0);
    EXPECT_EQ(a.pow, 0);
    EXPECT_EQ(a.show_title, 1);
    EXPECT_EQ(a.show_unit, 1);
    EXPECT_EQ(a.reverse, 0);
    EXPECT_FALSE(a.bIgnorePow);

    // The modes differ in their starting decimals: 0 (time) and 1 (frequency) begin with two, 2
    // (wavelength) and 3 with none.
    CDataAxisTimeFrequency tf;
    EXPECT_EQ(tf.current_option, 0);
    EXPECT_EQ(tf.time_intervall, 1.0);
    EXPECT_EQ(tf.freq_intervall, 1.0);
    EXPECT_EQ(tf.FrequencyNull, 0.0);
    EXPECT_EQ(tf.options[0].decimal, 2);
    EXPECT_EQ(tf.options[1].decimal, 2);
    EXPECT_EQ(tf.options[2].decimal, 0);
    EXPECT_EQ(tf.options[3].decimal, 0);
    EXPECT_EQ(tf.options[1].MajorTicks, 0.0);
    EXPECT_EQ(tf.options[2].title, "");
}

TEST(DataAxis, SetKeepsFlagsAndAssignmentKeepsIgnorePow) {
    CDataAxis a;
    a.show_title = 0;
    a.bIgnorePow = true;
    // Set has no argument for show_title or bIgnorePow, so both values given beforehand must
    // survive the call. The last argument is reverse.
    a.Set(10, -1.0, 2.0, "t", "s", -12, 3, 0.5, 0.1, 1);
    EXPECT_EQ(a.datapoints, 10);
    EXPECT_EQ(a.title, "t");
    EXPECT_EQ(a.unit_str, "s");
    EXPECT_EQ(a.GetPow(), -12);
    EXPECT_EQ(a.decimal, 3);
    EXPECT_EQ(a.reverse, 1);
    EXPECT_EQ(a.show_title, 0);
    EXPECT_TRUE(a.bIgnorePow);

    // Declared first and assigned afterwards, so that operator= runs; "CDataAxis b = a" would test
    // the copy constructor instead.
    CDataAxis b;
    b = a;
    EXPECT_EQ(b.title, "t");
    EXPECT_EQ(b.show_title, 0);
    EXPECT_EQ(b.dMax, 2.0);
    EXPECT_FALSE(b.bIgnorePow);
}

TEST(DataAxis, IndexOfNonFiniteValuesSaturates) {
    CDataAxis a;
    // Eleven points over 0 to 10 give a step of 1, so an index equals its value before rounding.
    a.Set(11, 0.0, 10.0, "", "", 0, 0, 1.0, 1.0, 0);
    // Converting NaN or an out-of-range double to int is undefined in C++, so these cases need
    // results of their own: 0 for NaN, the nearest int limit for the rest.
    EXPECT_EQ(a.GetIndexTruncated(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(a.GetIndexRounded(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(a.GetIndexTruncated(1e300), INT_MAX);
    EXPECT_EQ(a.GetIndexRounded(-std::numeric_limits<double>::infinity()), INT_MIN);
    // Finite values: truncation toward zero, rounding half away from zero.
    EXPECT_EQ(a.GetIndexTruncated(3.9), 3);
    EXPECT_EQ(a.GetIndexTruncated(-0.9), 0);
    EXPECT_EQ(a.GetIndexRounded(2.5), 3);
    // Tells rounding away from zero apart from floor(x + 0.5), which would give -2 here.
    EXPECT_EQ(a.GetIndexRounded(-2.5), -3);
    EXPECT_EQ(a.GetIndexRounded(0.49), 0);
}

TEST(TimeFrequencyAxis, EightSampleGrid) {
    const double f0 = 193.0e12;
    CDataAxisTimeFrequency axis = EightSampleAxis(f0);
    axis.SwitchToTime();
    EXPECT_EQ(axis.current_option, 0);
    // With pow at -12 the live range is in picoseconds, while GetValue below still returns
    // seconds: sample 0 is -4 on the display and -4e-12 as a value.
    EXPECT_NEAR(axis.dMin, -4.0, 1e-12);
    EXPECT_NEAR(axis.dMax, 3.0, 1e-12);
    // The switch also writes the range it computed back into the options of the mode.
    EXPECT_EQ(axis.options[0].dMin, axis.dMin);
    EXPECT_NEAR(axis.GetTimeStep(), 1e-12, 1e-24);
    EXPECT_NEAR(axis.GetFrequencyStep(), 125e9, 1e-3);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(axis.GetValue(i), (i - 4) * 1e-12, 1e-24) << i;
    // Sample n/2 sits at time 0 and at the centre frequency.
    EXPECT_EQ(axis.GetValue(4), 0.0);

    axis.SwitchToFrequency();
    EXPECT_EQ(axis.current_option, 1);
    // Four steps of 125 GHz lie below the centre and three above. Doubles near 1.93e14 are 0.03125
    // apart, so this tolerance accepts only the identical number.
    EXPECT_NEAR(axis.dMin, f0 - 500e9, 1e-2);
    EXPECT_NEAR(axis.dMax, f0 + 375e9, 1e-2);
    EXPECT_NEAR(axis.GetValue(4), f0, 1e-2);
    // The flag selects absolute frequencies; with false the centre is left out and only the
    // offset, 3 · 125 GHz, remains.
    EXPECT_NEAR(axis.GetFrequencyMin(true), f0 - 500e9, 1e-2);
    EXPECT_NEAR(axis.GetFrequencyMax(false), 375e9, 1e-3);

    axis.SwitchToIndex();
    // Index mode turns the power of ten off so that values are plain sample numbers; the switch
    // back to time has to turn it on again.
    EXPECT_TRUE(axis.bIgnorePow);
    EXPECT_EQ(axis.dMin, 0.0);
    EXPECT_EQ(axis.dMax, 7.0);
    EXPECT_EQ(axis.GetValue(5), 5.0);
    axis.SwitchToTime();
    EXPECT_FALSE(axis.bIgnorePow);
}

TEST(TimeFrequencyAxis, WindowOperations) {
    CDataAxisTimeFrequency axis;
    const double dt = axis.SetTimeWindow(8, 7e-12, 1e14);
    EXPECT_NEAR(dt, 1e-12, 1e-24);
    // After SetTimeWindow this spans the seven steps from first to last sample, 7 · 125 GHz = 875
    // GHz.
    EXPECT_NEAR(axis.freq_intervall, 7.0 / 1e-12 / 8.0, 1e-3);

    const double F = 2e12;
    axis.SetFrequencyWindow(8, F, 2e14);
    // Here the given window counts as eight steps, so the step is 2 THz / 8 = 250 GHz and
    // freq_intervall keeps the full 2 THz. The time window follows as seven steps of 1 / F, 3.5
    // ps.
    EXPECT_DOUBLE_EQ(axis.GetFrequencyStep(), F / 8);
    EXPECT_DOUBLE_EQ(axis.time_intervall, 7.0 / F);
    EXPECT_EQ(axis.freq_intervall, F);
    EXPECT_EQ(axis.GetFrequencyNull(), 2e14);
    EXPECT_DOUBLE_EQ(axis.GetCenterWavelength(), kSpeedOfLight / 2e14);
}

// Wavelengths come from c / f for each sample instead of from a line between dMin and dMax. With
// 250 GHz between samples 0, 2 and 4 the two ways differ by about 2.6 pm, above the 1 pm the test
// asks for.
TEST(TimeFrequencyAxis, WavelengthModeUsesExactGridFrequencies) {
    const double f0 = 193.0e12;
    CDataAxisTimeFrequency axis = EightSampleAxis(f0);
    axis.SwitchToWavelength();
    // Sample 0 has the lowest frequency and so the longest wavelength, which makes the range run
    // downwards.
    EXPECT_GT(axis.dMin, axis.dMax);
    const double dt = axis.GetTimeStep();
    EXPECT_DOUBLE_EQ(axis.GetValue(0), kSpeedOfLight / (f0 - 1.0 / (2 * dt)));
    EXPECT_DOUBLE_EQ(axis.GetValue(4), kSpeedOfLight / f0);
    // The grid is not linear in wavelength: sample 2 is not the midpoint of samples 0 and 4.
    EXPECT_GT(std::fabs(axis.GetValue(2) - 0.5 * (axis.GetValue(0) + axis.GetValue(4))), 1e-12);
    // Reading values must leave both the mode and the reversed range as they were; the same is
    // checked after GetIndex.
    EXPECT_EQ(axis.current_option, 2);
    EXPECT_GT(axis.dMin, axis.dMax);

    // GetIndex maps wavelengths back through the frequency grid.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(axis.GetIndex(axis.GetValue(i), true), i) << i;
    EXPECT_EQ(axis.current_option, 2);
}

TEST(TimeFrequencyAxis, IndexRoundingAndTruncation) {
    CDataAxisTimeFrequency axis = EightSampleAxis(0.0);
    axis.SwitchToTime();
    const double dt = 1e-12;
    const double first = -4 * dt;
    EXPECT_EQ(axis.GetIndex(first + 2.5 * dt, true), 3);  // midway: the higher sample
    EXPECT_EQ(axis.GetIndex(first - 0.7 * dt, true), -1);
    // Truncation goes toward zero, so positions up to one step before the first sample also give
    // 0, while rounding gives -1 from the same place.
    EXPECT_EQ(axis.GetIndex(first - 0.7 * dt, false), 0);
    EXPECT_EQ(axis.GetIndex(first - 0.99 * dt, false), 0);
    EXPECT_EQ(axis.GetIndex(first + 6.9 * dt, false), 6);
    EXPECT_EQ(axis.GetIndex(first + 20 * dt, true), 20);  // not limited to the grid
}

TEST(TimeFrequencyAxis, SnapWavelength) {
    const double f0 = 193.0e12;
    CDataAxisTimeFrequency axis = EightSampleAxis(f0);
    axis.SwitchToTime();
    // The expected wavelengths come from a copy, so that axis itself is still in time mode when
    // SnapWavelength is called.
    CDataAxisTimeFrequency reference = axis;
    reference.SwitchToWavelength();
    const double longest = reference.GetValue(0);
    const double shortest = reference.GetValue(7);
    const double third = reference.GetValue(3);

    EXPECT_DOUBLE_EQ(axis.SnapWavelength(third * 1.0000001), third);
    // 10 m and 1 nm lie far outside the grid and end at its first and last sample, unlike
    // GetIndex, which runs past the ends.
    EXPECT_DOUBLE_EQ(axis.SnapWavelength(10.0), longest);
    EXPECT_DOUBLE_EQ(axis.SnapWavelength(1e-9), shortest);
    // Only the mode number comes back; the display stays that of the wavelength mode.
    EXPECT_EQ(axis.current_option, 0);
    EXPECT_GT(axis.dMin, axis.dMax);
}

TEST(TimeFrequencyAxis, SavedOptionsApplyAtTheNextSwitch) {
    CDataAxisTimeFrequency axis = EightSampleAxis(193e12);
    axis.SwitchToFrequency();
    axis.pow = 12;
    axis.MajorTicks = 0.2;
    axis.MinorTicks = 0.05;
    axis.title = "Frequency";
    axis.unit_str = "Hz";
    axis.decimal = 5;
    // Without this the two switches below would reload the old options of mode 1 and lose the
    // edits.
    axis.SaveOptions(1);
    axis.SwitchToTime();
    axis.SwitchToFrequency();
    EXPECT_EQ(axis.pow, 12);
    EXPECT_EQ(axis.MajorTicks, 0.2);
    EXPECT_EQ(axis.title, "Frequency");
    EXPECT_EQ(axis.unit_str, "Hz");
    EXPECT_EQ(axis.decimal, 2);  // decimals are not saved
    EXPECT_NEAR(axis.dMin, 193.0 - 0.5, 1e-9);

    axis.SetFrequencyOptions(0.1, 1.0, 9, 1, "f", "Hz");
    EXPECT_EQ(axis.current_option, 1);
    EXPECT_EQ(axis.pow, 12);  // display unchanged until the next switch
    // LoadOptions copies the options without working out the range again: at pow 9 a fresh range
    // would start at 192500, not 192.5.
    axis.LoadOptions(1);
    EXPECT_EQ(axis.pow, 9);
    EXPECT_EQ(axis.reverse, 1);
    EXPECT_NEAR(axis.dMin, 193.0 - 0.5, 1e-9);  // the range last stored for the mode
}

TEST(TimeFrequencyAxis, AssignmentKeepsTargetModeNumber) {
    CDataAxisTimeFrequency source = EightSampleAxis(193e12);
    source.SwitchToFrequency();
    source.options[3].title = "index";
    CDataAxisTimeFrequency target;
    target.SwitchToTime();
    target.bIgnorePow = true;
    // The display range follows the source while the mode number stays, so the target reports mode
    // 0 with a frequency range. Of the options, those of mode 3 are left out.
    target = source;
    EXPECT_EQ(target.current_option, 0);
    EXPECT_EQ(target.dMin, source.dMin);
    EXPECT_EQ(target.FrequencyNull, source.FrequencyNull);
    EXPECT_EQ(target.time_intervall, source.time_intervall);
    EXPECT_EQ(target.options[0].pow, -12);
    EXPECT_EQ(target.options[3].title, "");
    EXPECT_TRUE(target.bIgnorePow);
}

TEST(TimeFrequencyAxis, ArchiveFormLayoutAndRoundTrip) {
    CDataAxisTimeFrequency axis = EightSampleAxis(2e14);
    axis.options[1].title = "Frequency";
    axis.options[1].unit_str = "Hz";
    axis.options[2].pow = -9;
    axis.SwitchToFrequency();
    axis.show_unit = 0;

    CMemoryStream stream;
    {
        // The inner block destroys the archive before the bytes are read.
        CArchive ar(stream, CArchive::store);
        axis.Store(ar);
    }
    const std::string& bytes = stream.Data();
    // 228 bytes of numbers; strings: "Frequency" and "Hz" twice each (4 + 2·chars), four empty (4).
    EXPECT_EQ(bytes.size(), 228u + 2 * (4 + 18) + 2 * (4 + 4) + 4 * 4);

    // Field order after the title (4 + 18 bytes): current_option, datapoints, decimal, dMax, dMin, f0.
    auto intAt = [&](size_t pos) {
        // The offsets are not multiples of the type's size, so memcpy is used instead of a pointer
        // cast.
        int32_t v;
        std::memcpy(&v, bytes.data() + pos, 4);
        return v;
    };
    auto doubleAt = [&](size_t pos) {
        double v;
        std::memcpy(&v, bytes.data() + pos, 8);
        return v;
    };
    EXPECT_EQ(intAt(22), 1);
    EXPECT_EQ(intAt(26), 8);
    EXPECT_EQ(intAt(30), 2);
    EXPECT_EQ(doubleAt(34), axis.dMax);
    EXPECT_EQ(doubleAt(42), axis.dMin);
    EXPECT_EQ(doubleAt(50), 2e14);
    EXPECT_EQ(intAt(74), 8);  // datapoints again
    // After time_intervall: pow, reverse, show_title, show_unit, unit string, centre wavelength.
    EXPECT_EQ(intAt(94), 0);
    EXPECT_EQ(intAt(106), 0);
    EXPECT_EQ(doubleAt(110 + 4 + 4), kSpeedOfLight / 2e14);

    CDataAxisTimeFrequency loaded;
    // Neither of these is in the archive; the marks show that Load leaves them alone.
    loaded.options[3].title = "kept";
    loaded.bIgnorePow = true;
    CMemoryStream in(bytes);
    CArchive ar(in, CArchive::load);
    loaded.Load(ar);
    EXPECT_EQ(ar.BytesRemaining(), 0u);
    EXPECT_EQ(loaded.current_option, 1);
    EXPECT_EQ(loaded.title, "Frequency");
    EXPECT_EQ(loaded.unit_str, "Hz");
    EXPECT_EQ(loaded.dMin, axis.dMin);
    EXPECT_EQ(loaded.dMax, axis.dMax);
    EXPECT_EQ(loaded.datapoints, 8);
    EXPECT_EQ(loaded.FrequencyNull, 2e14);
    EXPECT_EQ(loaded.time_intervall, axis.time_intervall);
    EXPECT_EQ(loaded.freq_intervall, axis.freq_intervall);
    EXPECT_EQ(loaded.show_unit, 0);
    EXPECT_EQ(loaded.options[0].pow, -12);
    EXPECT_EQ(loaded.options[1].unit_str, "Hz");
    EXPECT_EQ(loaded.options[2].pow, -9);
    EXPECT_EQ(loaded.options[2].decimal, 0);
    EXPECT_EQ(loaded.options[3].title, "kept");
    EXPECT_TRUE(loaded.bIgnorePow);
}

TEST(TimeFrequencyAxis, ArchiveCutShortThrowsAndKeepsAxis) {
    CDataAxisTimeFrequency axis = EightSampleAxis(2e14);
    axis.SwitchToTime();
    CMemoryStream stream;
    {
        CArchive ar(stream, CArchive::store);
        axis.Store(ar);
    }
    CDataAxisTimeFrequency target;
    // The cut comes after datapoints and the centre frequency, so Load has already read good
    // values when it fails and must not have stored them in the axis.
    CMemoryStream in(stream.Data().substr(0, 100));
    CArchive ar(in, CArchive::load);
    try {
        target.Load(ar);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
    EXPECT_EQ(target.datapoints, 256);
    EXPECT_EQ(target.title, "none");
    EXPECT_EQ(target.FrequencyNull, 0.0);
}
