// Statistics over the frames of a propagation file, each against a case with a known answer, and the
// commands around them: what they ask, copy, report and change in the document.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <new>
#include <string>
#include <vector>

#include "CLumivoDoc.h"
#include "ChildProcess.h"
#include "CommonUtilities.h"
#include "DocumentTestSupport.h"
#include "EvaluationTestSupport.h"
#include "PropagationFileCommands.h"
#include "PropagationFileStatistics.h"
#include "PropagationFrameStream.h"

using namespace lumivo;
using namespace lumivo::test;
using lumivo::testing::CRecordingLinkedDocument;
using lumivo::testing::SetFlags;

namespace {

class PropagationFileStatisticsTest : public ::testing::TestWithParam<const char*> {
protected:
    // Writes the frames and opens the file for reading.
    CPropagationFile& Open(const std::vector<CDataArrayComplex>& frames, const std::string& name = "frames") {
        const std::string path = folder.File(name + GetParam());
        EXPECT_TRUE(WritePropagationFile(path, frames));
        m_file.SetFileName(path);
        EXPECT_TRUE(m_file.OpenForReading());
        return m_file;
    }
    std::string Path(const std::string& name) const { return folder.File(name + GetParam()); }

    CScratchFolder folder;

private:
    CPropagationFile m_file;
};

// Frames of a pulse whose energy grows with k and whose spectral phase turns with k.
std::vector<CDataArrayComplex> Drifting(int count, int n = 32) {
    std::vector<CDataArrayComplex> frames;
    for (int k = 0; k < count; ++k) frames.push_back(test::Pulse(n, 1e-3 * (1.0 + 0.1 * k), 0.3 * k));
    return frames;
}

TEST_P(PropagationFileStatisticsTest, RfSpectrumPadsToAPowerOfTwoOnTheRepetitionRate) {
    struct Case {
        int frames;
        double rate;
        int m;
        double step;
    } cases[] = {{100, 0.0, 128, 8e7 / 128}, {64, 5e7, 64, 5e7 / 64}, {3, -1.0, 4, 2e7}};
    for (const Case& c : cases) {
        std::vector<CDataArrayComplex> frames = Drifting(c.frames, 16);
        for (CDataArrayComplex& f : frames) f.repetition_rate = c.rate;
        CDataArrayComplex rf;
        ASSERT_TRUE(RadioFrequencySpectrum(Open(frames, "rf" + std::to_string(c.frames)), rf));
        ASSERT_EQ(rf.GetSize(), c.m);
        EXPECT_DOUBLE_EQ(rf.sample_axis.GetFrequencyStep(), c.step);
        EXPECT_EQ(rf.GetReal(c.m / 2), 0.0);  // the carrier is 0 dB
    }
    // Equal energies: the zero-frequency bin of the padded series against its known neighbours.
    std::vector<CDataArrayComplex> flat(3, test::Pulse(16));
    CDataArrayComplex rf;
    ASSERT_TRUE(RadioFrequencySpectrum(Open(flat, "flat"), rf));
    // |sum e^{-2πi k j/4}| over k = 0..2 is 3 at j = 0 and 1 at j = 1, 2, 3.
    EXPECT_NEAR(rf.GetReal(1), 10.0 * std::log10(1.0 / 9.0), 1e-9);
}

TEST_P(PropagationFileStatisticsTest, CoherenceOfIdenticalFramesIsOneAndOfOneFrameUndefined) {
    CDataArrayComplex g12;
    ASSERT_TRUE(SpectralCoherence(Open({test::Pulse(32), test::Pulse(32), test::Pulse(32)}), g12));
    ASSERT_EQ(g12.GetSize(), 32);
    for (int i = 0; i < 32; ++i) EXPECT_NEAR(g12.GetReal(i), 1.0, 1e-12) << i;
    // A phase that turns by the same step from frame to frame keeps the coherence; one that turns back
    // halves the sum of the two pairs' products to cos of the step.
    std::vector<CDataArrayComplex> turning(3, test::Pulse(32));
    turning[1].RotatePhase(1.0);
    turning[2].RotatePhase(2.0);
    ASSERT_TRUE(SpectralCoherence(Open(turning, "turning"), g12));
    EXPECT_NEAR(g12.GetReal(16), 1.0, 1e-12);
    turning[2].RotatePhase(-2.0);
    ASSERT_TRUE(SpectralCoherence(Open(turning, "back"), g12));
    EXPECT_NEAR(g12.GetReal(16), std::cos(1.0), 1e-12);
    ASSERT_TRUE(SpectralCoherence(Open({test::Pulse(32)}, "one"), g12));
    EXPECT_TRUE(std::isnan(g12.GetReal(16)));
}

TEST_P(PropagationFileStatisticsTest, AveragesOfFieldsAndOfSpectralAmplitudes) {
    const CDataArrayComplex a = test::Pulse(32, 1e-3, 1.5);
    CDataArrayComplex opposite = a;
    opposite.Scale(-1.0);
    CDataArrayComplex mean;
    // Fields of opposite sign cancel in the coherent mean; their spectral amplitudes do not.
    ASSERT_TRUE(AverageField(Open({a, opposite}), mean));
    mean.UpdateStatistics();
    EXPECT_LT(mean.power_sum, 1e-20 * a.power_sum);
    ASSERT_TRUE(AverageSpectralAmplitude(Open({a, opposite}, "spectral"), mean));
    mean.UpdateStatistics();
    EXPECT_NEAR(mean.power_sum, a.power_sum, 1e-12 * a.power_sum);
    // Phase 0 and the halves swapped: a transform-limited pulse centred on the window.
    int peak = 0;
    for (int i = 0; i < 32; ++i)
        if (mean.GetIntensity(i) > mean.GetIntensity(peak)) peak = i;
    EXPECT_EQ(peak, 16);
    ASSERT_TRUE(AverageField(Open({a, a}, "same"), mean));
    for (int i = 0; i < 32; ++i) EXPECT_NEAR(std::abs(mean.GetPhase(i) - a.GetPhase(i)), 0.0, 1e-9) << i;
}

TEST_P(PropagationFileStatisticsTest, LastFieldsChange) {
    // Frames with the energies 1, 2, 3, 4, 5 (flat): the last against the two before, (1/5 + 2/5) / 2.
    std::vector<CDataArrayComplex> frames;
    for (int k = 1; k <= 5; ++k) frames.push_back(LevelField(8, [k](int) { return k; }));
    struct Case {
        int count;
        double change;
    } cases[] = {{2, 0.3}, {3, (0.2 + 0.4 + 0.6) / 3}, {4, 0.0}, {0, 0.0}};
    for (const Case& c : cases) EXPECT_NEAR(LastFieldsChange(Open(frames), c.count), c.change, 1e-12) << c.count;
}

TEST_P(PropagationFileStatisticsTest, IntensityExtremesPerSample) {
    CDataArrayComplex extremes;
    ASSERT_TRUE(IntensityExtremes(Open({LevelField(4, [](int i) { return i; }), LevelField(4, [](int i) { return 3 - i; })}),
                                  false, extremes));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(extremes.GetReal(i) * 1e12, std::max(i, 3 - i), 1e-9);
        EXPECT_NEAR(extremes.GetImag(i) * 1e12, std::min(i, 3 - i), 1e-9);
    }
}

// The binary form is read and transformed by reader threads ahead of the sums, the XML form in order on
// the calling thread: the numbers are the same to the bit.
TEST(PropagationFileStreamTest, ReadersAheadGiveTheSameNumbersAndStopWhenAsked) {
    CScratchFolder folder;
    const std::vector<CDataArrayComplex> frames = Drifting(24, 64);
    std::vector<CPropagationFile> files(2);
    for (int f = 0; f < 2; ++f) {
        const std::string path = folder.File(f == 0 ? "run.bpf" : "run.bpfx");
        ASSERT_TRUE(WritePropagationFile(path, frames));
        files[f].SetFileName(path);
        ASSERT_TRUE(files[f].OpenForReading());
    }
    CDataArrayComplex a, b;
    const auto same = [&](const char* what) {
        ASSERT_EQ(a.GetSize(), b.GetSize()) << what;
        for (int i = 0; i < a.GetSize(); ++i) {
            EXPECT_EQ(a.GetReal(i), b.GetReal(i)) << what << " " << i;
            EXPECT_EQ(a.GetImag(i), b.GetImag(i)) << what << " " << i;
        }
    };
    ASSERT_TRUE(AverageSpectralAmplitude(files[0], a) && AverageSpectralAmplitude(files[1], b));
    same("average");
    ASSERT_TRUE(SpectralCoherence(files[0], a) && SpectralCoherence(files[1], b));
    same("coherence");
    ASSERT_TRUE(IntensityExtremes(files[0], true, a) && IntensityExtremes(files[1], true, b));
    same("extremes");
    // A use that stops early ends the readers too; frames come in order.
    std::vector<int> seen;
    const int handed = ForEachFrame(
        files[0], false,
        [&seen](CStreamedFrame& frame) {
            seen.push_back(frame.index);
            return frame.index < 9;
        },
        [](CStreamedFrame& frame) { frame.first.TimeToFrequency(false); });
    EXPECT_EQ(handed, 10);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(PropagationFileStreamTest, AFrameThatRunsOutOfMemoryIsLeftOut) {
    // Frame 3's preparation finds no memory, on a reader thread (binary form) or on the calling thread
    // (XML form); run in a child process, since an exception that left a thread would end it.
    CScratchFolder folder;
    const std::vector<CDataArrayComplex> frames = Drifting(12, 16);
    for (const char* name : {"run.bpf", "run.bpfx"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.File(name);
        ASSERT_TRUE(WritePropagationFile(path, frames));
        const ChildResult result = RunInChild([&path] {
            CPropagationFile file;
            file.SetFileName(path);
            if (!file.OpenForReading()) return false;
            std::vector<int> seen;
            const FrameUse use = [&seen](CStreamedFrame& frame) {
                seen.push_back(frame.index);
                return true;
            };
            const FramePreparation prepare = [](CStreamedFrame& frame) {
                if (frame.index == 3) throw std::bad_alloc();
            };
            return ForEachFrame(file, false, use, prepare) == 11 &&
                   seen == std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11};
        });
        EXPECT_TRUE(result.exited) << result.Describe();
        EXPECT_TRUE(result.readResult) << result.Describe();
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, PropagationFileStatisticsTest, ::testing::Values(".bpfx", ".bpf"),
                         [](const auto& info) { return std::string(info.param + 1); });

class StatisticsCommandsTest : public ::testing::Test {
protected:
    StatisticsCommandsTest() { SetDecimalPointChoice(true); }
    ~StatisticsCommandsTest() override { SetDecimalPointChoice(true); }

    CScratchFolder folder;
    CEvaluationUi ui;
    CFakeEvaluationHost host;
    CRecordingLinkedDocument linked;
    CLumivoDoc& doc = linked.document;
};

TEST_F(StatisticsCommandsTest, RmsLineReportsZeroWhenTheFileIsTooShort) {
    const std::string path = folder.File("eleven.bpf");
    ASSERT_TRUE(WritePropagationFile(path, Drifting(11)));
    doc.LastEvaluationFile = "before";
    ui.paths = {path};
    OnLastFieldsChange(doc);
    EXPECT_EQ(ui.output, (std::vector<std::string>{"last 10 fields average rms to last field: 0"}));
    // The file is not remembered; the count is, in the document's record.
    EXPECT_EQ(doc.LastEvaluationFile, "before");
    host.rmsCount = 3;
    ui.paths = {path};
    OnLastFieldsChange(doc);
    EXPECT_EQ(doc.RMSChangeSettings.count, 3);
    EXPECT_EQ(ui.output.back().substr(0, 38), "last 3 fields average rms to last fiel");
    EXPECT_NE(ui.output.back(), "last 3 fields average rms to last field: 0");
}

TEST_F(StatisticsCommandsTest, MinMaxOfTimeWritesTheTimeAxisWithDecimalCommas) {
    const std::string path = folder.File("minmax.bpfx");
    ASSERT_TRUE(WritePropagationFile(path, {LevelField(4, [](int i) { return 1.5 + i; }), LevelField(4, [](int) { return 1.0; })}));
    ui.answer = kIdNo;
    ui.paths = {path};
    OnIntensityExtremes(doc);
    ASSERT_EQ(ui.clipboard.size(), 1u);
    // Samples at -2, -1, 0, 1 ps (in s); maxima 1.5, 2.5, ... and minima 1, in J per sample (1e-12 J).
    EXPECT_EQ(ui.clipboard[0].substr(0, 44), "-2e-12\t\t1,5e-12\t1e-12\r\n-1e-12\t\t2,5e-12\t1e-12");
    EXPECT_EQ(ui.messages.front(), "Use spectral instead of temporal information ?");
    // Cancel at the question asks for no file.
    ui.answer = kIdCancel;
    OnIntensityExtremes(doc);
    EXPECT_EQ(ui.dialogStarts.size(), 1u);
}

TEST_F(StatisticsCommandsTest, AveragesReplaceTheFirstFieldUndoably) {
    const std::string path = folder.File("average.bpf");
    ASSERT_TRUE(WritePropagationFile(path, Drifting(4)));
    const CDataArrayComplex before = LevelField(32, [](int) { return 2.0; });
    doc.CurrentData.FirstField = before;
    ui.paths = {path};
    OnAverageSpectralAmplitude(doc);
    ASSERT_EQ(linked.document.requests.size(), 1u);
    EXPECT_EQ(SetFlags(linked.document.requests[0]),
              "bNewField bParameterSet bMeasure bStatistics bRedraw bResetFieldRanges bPrepareParameterSet");
    EXPECT_NE(doc.CurrentData.FirstField.GetReal(3), before.GetReal(3));
    ui.paths = {path};
    OnAverageField(doc);
    EXPECT_EQ(SetFlags(linked.document.requests.back()), "bNewField bMeasure bRedraw");
    EXPECT_EQ(doc.UndoStack.size(), 2u);
    doc.OnUndo();
    doc.OnUndo();
    EXPECT_EQ(doc.CurrentData.FirstField.GetReal(3), before.GetReal(3));
    // A file that cannot be read changes no field but leaves the undo step it took first.
    ui.paths = {folder.File("missing.bpf")};
    OnAverageField(doc);
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    EXPECT_EQ(doc.CurrentData.FirstField.GetReal(3), before.GetReal(3));
}

TEST_F(StatisticsCommandsTest, CopiesAskTheCopySetUpAndKeepItsChoice) {
    const std::string path = folder.File("copy.bpf");
    ASSERT_TRUE(WritePropagationFile(path, Drifting(4)));
    host.dot = false;
    ui.paths = {path, path};
    OnFileCoherence(doc);
    OnRadioFrequencySpectrum(doc);
    EXPECT_EQ(host.decimalQuestions, 2);
    EXPECT_FALSE(GetDecimalPointChoice());
    ASSERT_EQ(ui.clipboard.size(), 2u);
    EXPECT_NE(ui.clipboard[1].find(','), std::string::npos);
    EXPECT_EQ(ui.messages.back(),
              "2 column(s) copied to clipboard containing [\n RF spectrum [frequency,intensity], with frequency in "
              "Hz taken from rep rate, intensity is in dB.].");
    // Cancel in the copy set-up copies nothing.
    host.confirmCopy = false;
    ui.paths = {path};
    OnFileCoherence(doc);
    EXPECT_EQ(ui.clipboard.size(), 2u);
    EXPECT_EQ(doc.LastEvaluationFile, path);
}

}  // namespace
