// Evaluations of a parameter variation's point files, on a synthetic ".pvf" result file and point files:
// sums and coherences with known answers, and the messages of the common start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CArchive.h"
#include "CLumivoDoc.h"
#include "CommonUtilities.h"
#include "EvaluationTestSupport.h"
#include "NumberText.h"
#include "ParameterVariationEvaluations.h"
#include "PropagationFileCommands.h"

using namespace lumivo;
using namespace lumivo::test;

namespace {

// A result file as the older variation wrote it; with points2 a two-dimensional one.
void WritePvf(const std::string& path, int points, int twoDimensional = 0, const std::string& tag = "PVF.0001") {
    CFileStream stream;
    ASSERT_TRUE(stream.Open(path, CFileStream::Mode::Write));
    CArchive ar(stream, CArchive::store);
    ar.WriteString(tag);
    // The braces fix each value's type at 32 bits. The order and the widths of these writes are
    // the file's layout, so neither may change without the reader.
    ar << int32_t{twoDimensional} << int32_t{17} << int32_t{3};
    for (int i = 0; i < 3; ++i) ar.WriteByte(1);
    ar << 0.0 << 1.0 << int32_t{points} << int32_t{0};
    // The second axis has its block only in a two-dimensional file; in a one-dimensional one the
    // closing zero follows the first axis directly.
    if (twoDimensional) {
        ar << int32_t{5} << int32_t{0} << 0.0 << 1.0 << int32_t{4} << int32_t{0};
    }
    ar << int32_t{0};
    // Flushed while the stream is still open: ar is declared after stream and is therefore
    // destroyed before it.
    ar.Flush();
}

// Write makes the point files that the evaluations read. The tests call an evaluation on them
// directly, or run its command, which starts from a ".pvf" file named in ui.paths and needs the
// point files beside it under the same base name.
class PvEvaluationTest : public ::testing::Test {
protected:
    // The choice is not kept in the document, so a new document does not bring it back; it is set
    // again for each test.
    PvEvaluationTest() { SetDecimalPointChoice(true); }

    // Point files of `frames` frames: point j's frame k is the pulse of amplitude amplitude(j, k).
    CPointFiles Write(int points, int frames, const std::function<double(int, int)>& amplitude, int n = 16) {
        CPointFiles files;
        files.base = folder.File("variation");
        files.points = points;
        // Points count from 1 and frames from 0, so amplitude functions use j as it is but k + 1
        // to keep frame 0 from being empty.
        for (int j = 1; j <= points; ++j) {
            std::vector<CDataArrayComplex> fields;
            for (int k = 0; k < frames; ++k) fields.push_back(Pulse(n, amplitude(j, k)));
            EXPECT_TRUE(WritePropagationFile(files.PointFile(j), fields));
        }
        // Comes after the writing because it takes the frame and sample counts from the files.
        files.Probe();
        return files;
    }

    // Takes the field by value, so the transform leaves the caller's field as it was.
    static double SpectralIntensity(CDataArrayComplex field, int i) {
        field.TimeToFrequency(false);
        return field.GetIntensity(i);
    }

    CScratchFolder folder;
    CEvaluationUi ui;
    CFakeEvaluationHost host;
    CLumivoDoc doc;
};

TEST_F(PvEvaluationTest, TwoPointsSumTheirSpectraAndIdenticalPointsAreCoherent) {
    const CPointFiles files = Write(2, 3, [](int j, int k) { return 1e-3 * j * (k + 1); });
    EXPECT_EQ(files.frames, 3);
    EXPECT_EQ(files.samples, 16);
    CMapBuffer spectra;
    ASSERT_TRUE(SpectrumMatrix(files, spectra));
    ASSERT_EQ(spectra.m_width, 16);
    ASSERT_EQ(spectra.m_height, 3);
    for (int k = 0; k < 3; ++k) {
        // Point 2 has twice the amplitude of point 1 and so four times its intensity. In frame 2
        // the amplitudes are 3e-3 and 6e-3, and the sum is five times the spectral intensity of
        // the 3e-3 pulse.
        const double expected = SpectralIntensity(Pulse(16, 1e-3 * (k + 1)), 8) * (1 + 4);  // divided by P − 1 = 1
        EXPECT_NEAR(spectra.At(8, k), expected, 1e-12 * expected) << k;
    }
    CMapBuffer coherence;
    ASSERT_TRUE(CoherenceMatrix(files, coherence));
    // The two points differ only by a real factor of 2, which changes no phase, so the coherence
    // is 1 in every column although the amplitudes differ.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(coherence.At(i, 1), 1.0, 1e-12) << i;
    // Equal points: no variance of the energies, 10 ln 0.
    const std::vector<double> rin = AverageRin(Write(3, 2, [](int, int k) { return 1e-3 * (k + 1); }));
    ASSERT_EQ(rin.size(), 2u);
    // Minus infinity needs a variance of exactly 0; a tiny rounding remainder would give a large
    // negative but finite number.
    EXPECT_TRUE(std::isinf(rin[0]) && rin[0] < 0);
}

TEST_F(PvEvaluationTest, RinIsTenNaturalLogarithmsOfTheRelativeVariance) {
    // Energies 1, 4 (amplitudes 1, 2): mean 2.5, variance 4.5 with divisor 1.
    const std::vector<double> rin = AverageRin(Write(2, 1, [](int j, int) { return 1e-3 * j; }));
    ASSERT_EQ(rin.size(), 1u);
    // The deviations from the mean are -1.5 and 1.5, their squares add up to 4.5, and 4.5 / 6.25 =
    // 0.72 gives about -3.285. The pulse's scale of 1e-3 cancels in the ratio.
    EXPECT_NEAR(rin[0], 10.0 * std::log(4.5 / 6.25), 1e-9);
}

TEST_F(PvEvaluationTest, APointOfAnotherSampleCountIsLeftOutAndAMissingFrameRepeats) {
    CPointFiles files = Write(3, 2, [](int j, int k) { return 1e-3 * j * (k + 1); });
    // Replaced after Write has probed the files, so files still expects 16 samples and 2 frames
    // while point 2 now has 32 samples.
    ASSERT_TRUE(WritePropagationFile(files.PointFile(2), {Pulse(32), Pulse(32)}));
    // Point 3 holds only frame 0: its frame 1 is its frame 0 again.
    ASSERT_TRUE(WritePropagationFile(files.PointFile(3), {Pulse(16, 3e-3)}));
    CMapBuffer spectra;
    ASSERT_TRUE(SpectrumMatrix(files, spectra));
    // Point 1 gives its frame 1, of amplitude 1e-3 * 1 * 2 = 2e-3, and point 3 its repeated frame
    // 0 of 3e-3. The sum stands undivided because the divisor counts the points used, 2 - 1 = 1;
    // counting all three would halve it.
    const double expected = SpectralIntensity(Pulse(16, 2e-3), 8) + SpectralIntensity(Pulse(16, 3e-3), 8);
    EXPECT_NEAR(spectra.At(8, 1), expected, 1e-12 * expected);
}

TEST_F(PvEvaluationTest, TheCommonStartRefusesWhatItCannotEvaluate) {
    // Both point files exist, so the refusals below come from the result file and not from missing
    // points.
    Write(2, 2, [](int, int) { return 1e-3; });
    struct Case {
        std::string file;
        int points, twoDimensional;
        std::string tag;
        std::string message;
    } cases[] = {
        {"variation.pvx", 2, 0, "PVF.0001", "Choose a pvf file for evaluation."},
        {"variation.pvf", 2, 1, "PVF.0001", "Only 1D parameter variations allowed."},
        {"variation.pvf", 2, 0, "PVF.0002", "pvf file version not correct."},
        {"variation.pvf", 1, 0, "PVF.0001", "The variation has 1 point(s); at least 2 are needed for this evaluation."},
    };
    // Every case has a single defect and is otherwise valid, so the expected message does not
    // depend on the order in which the start makes its checks.
    for (const Case& c : cases) {
        WritePvf(folder.File(c.file), c.points, c.twoDimensional, c.tag);
        ui.messages.clear();
        ui.paths = {folder.File(c.file)};
        OnSpectrumMatrix(doc);
        // The whole list is compared: a refusal gives one message, with no second one from an
        // evaluation that went on.
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message}) << c.message;
        EXPECT_TRUE(ui.clipboard.empty());
    }
    ui.paths = {folder.File("none.pvf")};
    OnAverageRin(doc);
    EXPECT_EQ(ui.messages.back(), "pvf file not found.");
    // A single byte is too short to hold even the tag, so reading ends inside the header.
    test::WriteWholeFile(folder.File("short.pvf"), std::string("\x08", 1));
    ui.paths = {folder.File("short.pvf")};
    OnCoherenceMatrix(doc);
    EXPECT_EQ(ui.messages.back(), "pvf file ends inside its header.");
}

TEST_F(PvEvaluationTest, CommandsCopyAndReport) {
    Write(2, 3, [](int j, int k) { return 1e-3 * j * (k + 1); });
    WritePvf(folder.File("variation.pvf"), 2);
    ui.paths = {folder.File("variation.pvf")};
    OnCoherenceMatrix(doc);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    // Three lines (frames) of 16 tab-separated values.
    const std::string& text = ui.clipboard[0];
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    // Sixteen values in a line have 15 tabs between them, so a trailing tab would fail here.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 3 * 15);
    EXPECT_EQ(ui.messages.back(), "Matrix [cols=16,rows=3] copied to clipboard.\n Column axis is in frequency units "
                                  "as in processed fields.\n Row axis is the propagation axis.");
    EXPECT_EQ(doc.LastEvaluationFile, folder.File("variation.pvf"));

    ui.paths = {folder.File("variation.pvf")};
    OnAverageRin(doc);
    ASSERT_EQ(ui.clipboard.size(), 2u);
    // The first x is the number 0, written without decimals and followed by the tab before its rin
    // value.
    EXPECT_EQ(ui.clipboard[1].substr(0, 2), "0\t");
    EXPECT_EQ(ui.messages.back().substr(0, 40), "Array [x,rin] with 3 datapoints copied t");
    // The message comes also after Cancel in the copy set-up.
    host.confirmCopy = false;
    ui.paths = {folder.File("variation.pvf")};
    OnSpectrumMatrix(doc);
    // Still the two texts of the commands before: this one copied nothing.
    EXPECT_EQ(ui.clipboard.size(), 2u);
    EXPECT_EQ(ui.messages.back().substr(0, 23), "Matrix [cols=16,rows=3]");
}

}  // namespace
