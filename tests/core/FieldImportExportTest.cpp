#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CDataArrayComplex.h"
#include "FieldArchive.h"
#include "IoTestSupport.h"
#include "NumberText.h"

using namespace lumivo;
using namespace lumivo::test;

namespace {

class FieldImport : public DecimalCommaTest {
protected:
    std::string WriteText(const std::string& text, const std::string& name = "data.txt") {
        const std::string path = m_folder.File(name);
        WriteWholeFile(path, text);
        return path;
    }

    CScratchFolder m_folder;
};

// A pulse file whose window is 7 ps (dt = 1 ps for 8 samples): two boundary lines and filler lines
// with negative intensity count as data lines but leave no trace; t = (k − 0.5) ps lands on sample k.
std::string PulseFile(const std::string& points) {
    return "0 -1\n7e-12 -1\n3e-12 -1\n3e-12 -1\n" + points + "7e-12 -1\n";
}

std::vector<double> RealParts(const CDataArrayComplex& a) {
    std::vector<double> re;
    for (int k = 0; k < a.GetSize(); ++k) re.push_back(a.GetReal(k));
    return re;
}

// A field of n samples on a grid around 1550 nm, its axis in wavelength mode, ready for the spectrum
// loaders; lambdaNm[i] is the wavelength of sample i in nm.
CDataArrayComplex SpectrumGrid(int n, std::vector<double>& lambdaNm) {
    CDataArrayComplex field(n);
    field.Clear();
    field.sample_axis.SetTimeWindow(n, 2e-12, 299792458.0 / 1550e-9);
    field.sample_axis.SwitchToWavelength();
    lambdaNm.clear();
    for (int i = 0; i < n; ++i) lambdaNm.push_back(field.sample_axis.GetValue(i) * 1e9);
    return field;
}

}  // namespace

// ---- Pulse loader

TEST_F(FieldImport, PulseFilesAreSizedToThePowerOfTwoThatHoldsTheirLines) {
    for (const auto& [lines, size] : {std::pair{1000, 1024}, std::pair{1024, 1024}, std::pair{1025, 2048}}) {
        std::string text;
        for (int k = 0; k < lines; ++k) text += FormatC("%.17g\t%g\n", k * 1e-15, 1.0);
        CDataArrayComplex field;
        ASSERT_TRUE(field.LoadAsciiPulse(WriteText(text)));
        EXPECT_EQ(field.GetSize(), size) << lines;
        EXPECT_EQ(field.sample_axis.current_option, CDataAxisTimeFrequency::modeTime);
        EXPECT_NEAR(field.sample_axis.time_intervall, (lines - 1) * 1e-15, 1e-25);
    }
}

TEST_F(FieldImport, PulsePointsAreRootsOfTheIntensityWithLinearFillBetween) {
    CDataArrayComplex field;
    ASSERT_TRUE(field.LoadAsciiPulse(WriteText(PulseFile("0.5e-12 1\n5.5e-12 36\n"))));
    ASSERT_EQ(field.GetSize(), 8);
    // Samples 1 and 6 get sqrt(1) and sqrt(36); the four between them lie on the line.
    EXPECT_EQ(RealParts(field), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 0}));
    for (int k = 0; k < 8; ++k) EXPECT_EQ(field.GetImag(k), 0.0);

    // A header line, commas and blanks as separators, CR LF line ends and a missing final line
    // break give the same samples.
    CDataArrayComplex same;
    ASSERT_TRUE(same.LoadAsciiPulse(
        WriteText("time,intensity\r\n" + PulseFile("0.5e-12, 1\r\n5.5e-12  36\r\n") + "7e-12 -1")));
    EXPECT_EQ(RealParts(same), RealParts(field));
}

TEST_F(FieldImport, PulseLinesOfAnyLengthAreReadWhole) {
    // The time 0.5 ps written with 300 leading zeros: read in pieces, the tail would be a time of
    // 5e288 s.
    const std::string longTime = "0." + std::string(300, '0') + "5e+288";
    CDataArrayComplex field;
    ASSERT_TRUE(field.LoadAsciiPulse(WriteText(PulseFile(longTime + " 1\n5.5e-12 36\n"))));
    EXPECT_EQ(RealParts(field), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(FieldImport, PulseFilesWithoutAUsableWindowAreRefused) {
    const std::string cases[] = {
        "",                                  // no data line
        "time intensity\nabc def\n",         // none either
        "1e-12 4\n",                         // one line: window 0
        "1e-12 4\n1e-12 5\n1e-12 6\n",       // all times equal
        "0 1\ninf 2\n",                      // a time that is not finite
        "0 1\nnan 2\n",                      // nor is NaN
        "-1.7e308 1\n1.7e308 2\n",           // a window that overflows
        "0 1\n1e999 2\n1e-12 3\n1e-12 3\n",  // out of range: not a data line, the rest has a window
    };
    for (size_t c = 0; c < std::size(cases); ++c) {
        CDataArrayComplex field(2);
        field.SetValue(0, 7.0, 8.0);
        field.SetValue(1, 9.0, 10.0);
        const bool loaded = field.LoadAsciiPulse(WriteText(cases[c]));
        if (c + 1 == std::size(cases)) {
            EXPECT_TRUE(loaded);
            continue;
        }
        EXPECT_FALSE(loaded) << c;
        ASSERT_EQ(field.GetSize(), 2) << c;
        EXPECT_EQ(field.GetReal(0), 7.0) << c;
        EXPECT_EQ(field.GetImag(1), 10.0) << c;
    }
    CDataArrayComplex field;
    EXPECT_FALSE(field.LoadAsciiPulse(m_folder.File("missing.txt")));
    EXPECT_FALSE(field.LoadAsciiPulse(m_folder.Path()));

    // A NaN time between good lines is no data line: it lands on no sample.
    ASSERT_TRUE(field.LoadAsciiPulse(WriteText("0 1\nnan 2\n1e-12 1\n")));
    for (int k = 0; k < field.GetSize(); ++k) EXPECT_NE(field.GetReal(k), std::sqrt(2.0)) << k;
}

// ---- Spectrum loaders

TEST_F(FieldImport, SpectrumFillsTheBackgroundAndInterpolatesBetweenPoints) {
    std::vector<double> nm;
    CDataArrayComplex field = SpectrumGrid(16, nm);
    const std::string text = "wavelength value\n" + FormatC("%.17g\t2\n", nm[3]) + "0 5\n" +
                             FormatC("%.17g,7\n", nm[8]) + FormatC("%.17g\n", nm[12]);  // no value: skipped
    ASSERT_TRUE(field.LoadAsciiSpectrum(WriteText(text)));
    std::vector<double> expected(16, 2.0);
    for (int j = 4; j <= 8; ++j) expected[j] = j - 1.0;
    EXPECT_EQ(RealParts(field), expected);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(field.GetImag(k), 0.0);
}

TEST_F(FieldImport, SpectrumWithPhaseSkipsPointsOffTheGridAndCarriesThePhase) {
    std::vector<double> nm;
    CDataArrayComplex field = SpectrumGrid(16, nm);
    for (int k = 0; k < 16; ++k) field.SetValue(k, -1.0, -1.0);
    const std::string text = FormatC("%.17g 2 0.5\n", nm[3]) + "99999 9 9\n" + FormatC("%.17g 5\n", nm[6]) +
                             FormatC("%.17g 9 1.5\n", nm[10]);
    ASSERT_TRUE(field.LoadAsciiSpectrumWithPhase(WriteText(text)));
    const double re[16] = {-1, -1, -1, 2, 3, 4, 5, 6, 7, 8, 9, -1, -1, -1, -1, -1};
    const double im[16] = {-1, -1, -1, 0.5, 0.5, 0.5, 0.5, 0.75, 1.0, 1.25, 1.5, -1, -1, -1, -1, -1};
    for (int k = 0; k < 16; ++k) {
        EXPECT_DOUBLE_EQ(field.GetReal(k), re[k]) << k;
        EXPECT_DOUBLE_EQ(field.GetImag(k), im[k]) << k;
    }
}

TEST_F(FieldImport, SpectrumLoadersRefuseADegenerateGridAndSkipWavelengthsWithoutAFrequency) {
    const std::string path = WriteText("1550 1\nnan 3\ninf 4\n1e-320 5\n");
    for (bool withPhase : {false, true}) {
        CDataArrayComplex degenerate(8);
        degenerate.Clear();
        degenerate.sample_axis.SetTimeWindow(8, 0.0, 2e14);
        EXPECT_FALSE(withPhase ? degenerate.LoadAsciiSpectrumWithPhase(path)
                               : degenerate.LoadAsciiSpectrum(path));
        EXPECT_EQ(RealParts(degenerate), std::vector<double>(8, 0.0));

        std::vector<double> nm;
        CDataArrayComplex field = SpectrumGrid(16, nm);
        ASSERT_TRUE(withPhase ? field.LoadAsciiSpectrumWithPhase(path) : field.LoadAsciiSpectrum(path));
        // 1550 nm lies on the grid; the lines that give no finite frequency change nothing.
        const int centre = field.sample_axis.GetIndex(1550e-9, true);
        for (int k = 0; k < 16; ++k) {
            const double expected = !withPhase ? 1.0 : k == centre ? 1.0 : 0.0;
            EXPECT_EQ(field.GetReal(k), expected) << k;
        }
    }
    CDataArrayComplex field(4);
    EXPECT_FALSE(field.LoadAsciiSpectrum(m_folder.File("missing.txt")));
    EXPECT_FALSE(field.LoadAsciiSpectrumWithPhase(m_folder.File("missing.txt")));
}

// What the spectrum loader tells a caller that explains a file that gave nothing; samples that no
// line reaches keep their values.
TEST_F(FieldImport, SpectrumLoaderReportsWhatTheFileHeld) {
    std::vector<double> nm;
    SpectrumGrid(16, nm);  // about 1510 to 1590 nm
    struct Case {
        const char* name;
        std::string text;
        bool loaded;
        bool notText;
        bool anyValue;
        bool onGrid;
    };
    const Case cases[] = {
        {"words", "wavelength value\nnm a.u.\n", false, false, false, false},
        {"long line", "1550 1\n" + std::string(100000, '7') + "\n", false, true, false, false},
        {"negative", "-1550 1\n-1540 2\n", true, false, true, false},
        {"outside", "1060 1\n", true, false, true, false},
        {"beyond both edges", "1060 1\n3000 2\n", true, false, true, false},
        {"beyond an edge, then on the grid", "1060 1\n" + FormatC("%.17g 2\n", nm[5]), true, false, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataArrayComplex field = SpectrumGrid(16, nm);
        for (int k = 0; k < 16; ++k) field.SetValue(k, 3.0, 0.0);
        SpectrumLoadReport met;
        met.onGrid = !c.onGrid;
        EXPECT_EQ(field.LoadAsciiSpectrum(WriteText(c.text), &met), c.loaded);
        EXPECT_EQ(met.openError, 0);
        EXPECT_EQ(met.notText, c.notText);
        EXPECT_EQ(met.anyValue, c.anyValue);
        EXPECT_EQ(met.onGrid, c.onGrid);
        if (!c.onGrid) {
            EXPECT_EQ(RealParts(field), std::vector<double>(16, 3.0));
        }
    }
    CDataArrayComplex field = SpectrumGrid(16, nm);
    SpectrumLoadReport met;
    EXPECT_FALSE(field.LoadAsciiSpectrum(m_folder.File("missing.txt"), &met));
    EXPECT_EQ(met.openError, ENOENT);
    EXPECT_FALSE(field.LoadAsciiSpectrum(m_folder.Path(), &met));
    EXPECT_EQ(met.openError, EISDIR);
}

TEST_F(FieldImport, TextThatIsNoDataFileIsARefusedRead) {
    // A line without end (what /dev/zero gives), and files whose lines give no value: the loaders say
    // false and leave the field as it was.
    const std::string endless = WriteText(std::string(200000, '\0'), "zeros.bin");
    const std::string longLine = WriteText("1550 1\n" + std::string(100000, '7') + "\n1551 2\n", "long.txt");
    const std::string noValues = WriteText("wavelength value\n0 5\nabc\n", "none.txt");
    for (const std::string& path : {endless, longLine, noValues}) {
        SCOPED_TRACE(path);
        std::vector<double> nm;
        CDataArrayComplex field = SpectrumGrid(16, nm);
        for (int k = 0; k < 16; ++k) field.SetValue(k, 3.0, -3.0);
        EXPECT_FALSE(field.LoadAsciiSpectrum(path));
        EXPECT_FALSE(field.LoadAsciiSpectrumWithPhase(path));
        EXPECT_EQ(RealParts(field), std::vector<double>(16, 3.0));
        EXPECT_EQ(field.GetImag(5), -3.0);
        CDataArrayComplex pulse(2);
        EXPECT_FALSE(pulse.LoadAsciiPulse(path));
        EXPECT_EQ(pulse.GetSize(), 2);
    }
    // The pulse loader refuses the long line even where enough good lines surround it.
    const std::string longPulse =
        WriteText(PulseFile("0.5e-12 1\n" + std::string(100000, '1') + "\n5.5e-12 36\n"));
    CDataArrayComplex pulse;
    EXPECT_FALSE(pulse.LoadAsciiPulse(longPulse));
}

// ---- Clipboard

TEST_F(FieldImport, ClipboardRowsFollowTheColumnChoices) {
    CRecordingUi ui;
    CDataArrayComplex field(3);
    field.SetValue(0, 1.5e-12, 0.0);
    field.SetValue(1, 0.0, -2.0);
    field.SetValue(2, 0.25, 1e300);

    // Raw and compact, no x column; decimal comma on.
    field.CopyToClipboard(4, false, false, 0, 0, true, true, false, true, true, "?", false);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    EXPECT_EQ(ui.clipboard[0], "1,5e-12\t0\r\n0\t-2\r\n0,25\t1e+300\r\n");
    ASSERT_EQ(ui.messages.size(), 1u);
    // The box counts and names the two columns written, without an x column.
    EXPECT_EQ(ui.messages[0], "2 column(s) copied to clipboard containing [real,imag].");
    EXPECT_EQ(ui.styles[0], kMbOk | kMbIconInformation);

    // Raw, not compact, sample numbers as x, the first column only: an exact 0 is "--".
    field.CopyToClipboard(9, false, false, 0, 0, true, false, true, true, false, "re", false);
    EXPECT_EQ(ui.clipboard[1], "0\t\t1.5e-12\r\n1\t\t--\r\n2\t\t0.25\r\n");
    EXPECT_EQ(ui.messages[1], "2 column(s) copied to clipboard containing [re].");

    // Bounds: a negative first row counts as 0, rows in the wrong order are exchanged, the last is
    // limited to n − 1; quiet and an empty label show nothing.
    field.CopyToClipboard(9, false, false, 5, -1, true, true, true, false, true, "?", true);
    EXPECT_EQ(ui.clipboard[2], "0\t0\r\n1\t-2\r\n2\t1e+300\r\n");
    field.CopyToClipboard(9, false, false, 2, 1, true, true, true, false, false, "", false);
    EXPECT_EQ(ui.clipboard[3], "1\t\r\n2\t\r\n");
    EXPECT_EQ(ui.messages.size(), 2u);

    // Given x values; with the wavelength kind a raw row whose x is not a positive wavelength is left out.
    const double x[2] = {1.5, -1.0};
    field.CopyToClipboard(2, false, false, 0, 0, true, true, true, true, false, "?", true, x, 2);
    EXPECT_EQ(ui.clipboard[4], "1.5\t1.5e-12\r\n");
    field.CopyToClipboard(7, false, false, 0, 0, true, true, true, true, false, "?", true, x, 2);
    EXPECT_EQ(ui.clipboard[5], "1.5\t1.5e-12\r\n-1\t0\r\n0\t0.25\r\n");

    // Values that are not finite read "inf", "-inf" or "nan", whatever the sign of a NaN.
    field.SetValue(0, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::quiet_NaN());
    field.SetValue(1, -std::numeric_limits<double>::infinity(), 0.5);
    field.CopyToClipboard(9, false, false, 0, 1, true, true, true, true, true, "?", true);
    EXPECT_EQ(ui.clipboard[6], "0\tinf\tnan\r\n1\t-inf\t0.5\r\n");

    // A zero is "0" whatever its sign.
    field.SetValue(0, -0.0, -0.0);
    field.CopyToClipboard(4, false, false, 0, 0, true, true, true, true, true, "?", true);
    EXPECT_EQ(ui.clipboard[7].substr(0, 5), "0\t0\r\n");
}

TEST_F(FieldImport, ClipboardMagnitudesArePowerPerSampleAndPhaseIsUnwrapped) {
    CRecordingUi ui;
    // Four samples 1 ps apart, each carrying 4 pJ, with a phase rising by 2 rad per sample.
    CDataArrayComplex field(4);
    for (int k = 0; k < 4; ++k) field.SetPolar(k, 2e-6, 2.0 * k);
    field.sample_axis.SetTimeWindow(4, 3e-12, 2e14);
    field.sample_axis.options[0].pow = -12;
    field.UpdateStatistics();  // the phase is unwrapped against the cached peak
    field.CopyToClipboard(0, false, true, 0, 0, false, false, true, true, true, "?", false);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    const std::string text = ui.clipboard[0];
    size_t start = 0;
    for (int k = 0; k < 4; ++k) {
        const size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string row = text.substr(start, end - start);
        start = end + 2;
        size_t used = 0;
        const double t = ParseDoubleC(row, &used);
        size_t used2 = 0;
        const double power = ParseDoubleC(row.substr(used + 1), &used2);
        const double phase = ParseDoubleC(row.substr(used + 1 + used2 + 1));
        EXPECT_NEAR(t, k - 2.0, 1e-12);           // time in ps, sample n/2 at 0
        EXPECT_NEAR(power, 4e-12 / 1e-12, 1e-9);  // energy per sample over dt: 4 W
        EXPECT_NEAR(phase, 2.0 * k, 1e-9);        // no jumps of 2π
    }
    EXPECT_EQ(ui.messages[0], "3 column(s) copied to clipboard containing [x,re^2+im^2,phase].");
    EXPECT_EQ(field.sample_axis.current_option, CDataAxisTimeFrequency::modeTime);

    field.CopyToClipboard(4, true, false, 1, 1, false, false, true, true, false, "?", false);
    EXPECT_EQ(ui.clipboard[1], "1\r\n");  // normalized modulus
    EXPECT_EQ(ui.messages[1], "1 column(s) copied to clipboard containing [sqrt(re^2+im^2)].");

    CDataArrayComplex empty;
    empty.CopyToClipboard(4, false, false, 0, 0, true, true, true, true, true, "?", true);
    EXPECT_EQ(ui.clipboard[2], "");
}

// ---- Archive form of a field

TEST_F(FieldImport, ArchiveFormOfAFieldIsCentreFrequencyRateAndSamples) {
    CDataArrayComplex field(3);
    for (int k = 0; k < 3; ++k) field.SetValue(k, k + 1.0, -(k + 1.0));
    field.sample_axis.SetTimeWindow(3, 2e-12, 1.5e14);
    field.repetition_rate = 4e7;

    CMemoryStream stream;
    CArchive out(stream, CArchive::store);
    WriteFieldToArchive(out, field);
    const double expected[8] = {1.5e14, 4e7, 1, -1, 2, -2, 3, -3};
    ASSERT_EQ(stream.Data().size(), 16u * (3 + 1));
    EXPECT_EQ(std::memcmp(stream.Data().data(), expected, sizeof expected), 0);

    CDataArrayComplex read(3);
    read.sample_axis.SetTimeWindow(3, 5e-12, 0.0);
    CMemoryStream in(stream.Data());
    CArchive load(in, CArchive::load);
    ReadFieldFromArchive(load, read);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(read.GetImag(k), -(k + 1.0));
    EXPECT_EQ(read.repetition_rate, 4e7);
    EXPECT_EQ(read.sample_axis.FrequencyNull, 1.5e14);
    EXPECT_EQ(read.sample_axis.time_intervall, 5e-12);  // the reader's own window stays

    for (size_t cut = 0; cut < stream.Data().size(); cut += 8) {
        CDataArrayComplex kept(3);
        kept.Clear();
        CMemoryStream shortStream(stream.Data().substr(0, cut));
        CArchive shortLoad(shortStream, CArchive::load);
        EXPECT_THROW(ReadFieldFromArchive(shortLoad, kept), CArchiveException);
        EXPECT_EQ(kept.repetition_rate, 1e8);
        EXPECT_EQ(kept.GetReal(0), 0.0);
    }
}

// ---- Field pair of older projects

namespace {

CDataArrayComplex PairField(int n, double scale) {
    CDataArrayComplex f(n);
    for (int k = 0; k < n; ++k) f.SetValue(k, scale * (k + 1), -scale);
    f.sample_axis.SetTimeWindow(n, 1e-12 * scale, 1e14 * scale);
    f.sample_axis.SwitchToFrequency();
    f.repetition_rate = 1e7 * scale;
    return f;
}

std::string TaggedPair(const std::string& tag, int32_t value, CDataArrayComplex& a, CDataArrayComplex& b) {
    CMemoryStream stream;
    CArchive ar(stream, CArchive::store);
    ar.WriteString(tag);
    ar << value << int32_t{a.GetSize()};
    for (CDataArrayComplex* f : {&a, &b}) {
        f->sample_axis.Store(ar);
        WriteFieldToArchive(ar, *f);
    }
    return stream.Data();
}

std::string UntaggedPair(int32_t value, CDataArrayComplex& a, CDataArrayComplex& b) {
    CMemoryStream stream;
    CArchive ar(stream, CArchive::store);
    ar << value;
    for (CDataArrayComplex* f : {&a, &b}) {
        ar << int32_t{f->GetSize()};
        ar.Write(f->GetSamples(), static_cast<size_t>(f->GetSize()) * 16);
        f->sample_axis.Store(ar);
    }
    return stream.Data();
}

void ExpectSameField(const CDataArrayComplex& read, const CDataArrayComplex& written) {
    ASSERT_EQ(read.GetSize(), written.GetSize());
    for (int k = 0; k < read.GetSize(); ++k) {
        EXPECT_EQ(read.GetReal(k), written.GetReal(k));
        EXPECT_EQ(read.GetImag(k), written.GetImag(k));
    }
    EXPECT_EQ(read.sample_axis.current_option, written.sample_axis.current_option);
    EXPECT_EQ(read.sample_axis.FrequencyNull, written.sample_axis.FrequencyNull);
    EXPECT_EQ(read.sample_axis.time_intervall, written.sample_axis.time_intervall);
    EXPECT_EQ(read.sample_axis.dMin, written.sample_axis.dMin);
}

}  // namespace

TEST_F(FieldImport, FieldPairsOfOlderProjectsReadInBothLayouts) {
    CDataArrayComplex a = PairField(4, 1.0), b = PairField(4, 2.0);
    int32_t value = 0;
    std::string version, folder;
    CDataArrayComplex f1(2), f2(8);

    CMemoryStream tagged(TaggedPair("QOX.0002", 1, a, b));
    CArchive taggedLoad(tagged, CArchive::load);
    EXPECT_FALSE(
        SerializeFieldPair(taggedLoad, "/data/projects/run.lpj", value, &f1, &f2, false, version, folder));
    EXPECT_EQ(version, "QOX.0002");
    EXPECT_EQ(folder, "/data/projects/");
    EXPECT_EQ(value, 1);
    ExpectSameField(f1, a);
    ExpectSameField(f2, b);
    EXPECT_EQ(f2.repetition_rate, 2e7);

    CDataArrayComplex c = PairField(2, 3.0);
    CMemoryStream untagged(UntaggedPair(0, c, a));
    CArchive untaggedLoad(untagged, CArchive::load);
    EXPECT_TRUE(SerializeFieldPair(untaggedLoad, "run.lpj", value, &f1, &f2, true, version, folder));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(folder, "./");
    ExpectSameField(f1, c);
    ExpectSameField(f2, a);
}

TEST_F(FieldImport, FieldPairWithAnotherTagOrWithoutFieldsReadsNothingMore) {
    CDataArrayComplex a = PairField(4, 1.0), b = PairField(4, 2.0);
    const std::string bytes = TaggedPair("QOX.0003", 1, a, b);
    int32_t value = 5;
    std::string version, folder;
    CDataArrayComplex f1 = PairField(2, 5.0), f2 = PairField(2, 6.0);
    CMemoryStream stream(bytes);
    CArchive load(stream, CArchive::load);
    EXPECT_TRUE(SerializeFieldPair(load, "/x/y.lpj", value, &f1, &f2, false, version, folder));
    EXPECT_EQ(version, "QOX.0003");
    EXPECT_EQ(value, 5);
    ExpectSameField(f1, PairField(2, 5.0));
    ExpectSameField(f2, PairField(2, 6.0));

    CMemoryStream again(bytes);
    CArchive loadAgain(again, CArchive::load);
    EXPECT_TRUE(SerializeFieldPair(loadAgain, "/x/y.lpj", value, &f1, nullptr, false, version, folder));
    EXPECT_EQ(again.GetPosition(), 0u);
}

TEST_F(FieldImport, BrokenFieldPairsFailCleanlyWithEverythingUnchanged) {
    CDataArrayComplex a = PairField(4, 1.0), b = PairField(4, 2.0);
    struct Case {
        std::string bytes;
        bool untagged;
    };
    std::vector<Case> broken;
    const std::string tagged = TaggedPair("QOX.0001", 1, a, b);
    const std::string untagged = UntaggedPair(1, a, b);
    for (size_t cut = 0; cut < tagged.size(); cut += 7) broken.push_back({tagged.substr(0, cut), false});
    for (size_t cut = 0; cut < untagged.size(); cut += 7) broken.push_back({untagged.substr(0, cut), true});
    // Huge counts: the first field's count in the untagged layout and the shared n of the tagged one
    // (after the 20-byte tag and the value).
    for (int32_t huge : {0x7fffffff, 0x10000000}) {
        Case u{untagged, true};
        std::memcpy(u.bytes.data() + 4, &huge, 4);
        broken.push_back(u);
        Case t{tagged, false};
        std::memcpy(t.bytes.data() + 24, &huge, 4);
        broken.push_back(t);
    }
    // Axes with values the program never writes, or a count other than the axis's.
    const std::function<void(CDataAxisTimeFrequency&)> damages[] = {
        [](CDataAxisTimeFrequency& x) { x.pow = INT32_MIN; },
        [](CDataAxisTimeFrequency& x) { x.datapoints = INT32_MIN; },
        [](CDataAxisTimeFrequency& x) { x.datapoints = 5; },
        [](CDataAxisTimeFrequency& x) { x.options[2].pow = INT32_MAX; },
    };
    for (const auto& damage : damages) {
        CDataArrayComplex bad = b;
        damage(bad.sample_axis);
        broken.push_back({TaggedPair("QOX.0002", 1, a, bad), false});
        broken.push_back({UntaggedPair(1, bad, a), true});
    }
    for (size_t i = 0; i < broken.size(); ++i) {
        int32_t value = 9;
        std::string version = "before", folder;
        CDataArrayComplex f1 = PairField(2, 5.0), f2 = PairField(2, 6.0);
        CMemoryStream stream(broken[i].bytes);
        CArchive load(stream, CArchive::load);
        EXPECT_THROW(
            SerializeFieldPair(load, "/p/q.lpj", value, &f1, &f2, broken[i].untagged, version, folder),
            CArchiveException)
            << i;
        EXPECT_EQ(value, 9) << i;
        EXPECT_EQ(version, "before") << i;
        ExpectSameField(f1, PairField(2, 5.0));
        ExpectSameField(f2, PairField(2, 6.0));
    }
}
